#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the usual console table and keeps, per benchmark name, the time per iteration and the
// items per second, so that main() can print each figure beside its peer. With repetitions the
// median stands for the benchmark.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && (run.run_type != Run::RT_Iteration || run.iterations == 0)) continue;
            Figures& f = m_figures[median ? run.run_name.str() : run.benchmark_name()];
            f.seconds_per_iteration = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            auto items = run.counters.find("items_per_second");
            f.items_per_second = items == run.counters.end() ? 0.0 : static_cast<double>(items->second);
        }
    }
    // Items per second of a benchmark, 0 when it did not run.
    double rate(const std::string& name) const {
        auto it = m_figures.find(name);
        return it == m_figures.end() ? 0.0 : it->second.items_per_second;
    }
    // Seconds per iteration of a benchmark, 0 when it did not run.
    double seconds(const std::string& name) const {
        auto it = m_figures.find(name);
        return it == m_figures.end() ? 0.0 : it->second.seconds_per_iteration;
    }

private:
    struct Figures {
        double seconds_per_iteration = 0;
        double items_per_second = 0;
    };
    std::map<std::string, Figures> m_figures;
};
