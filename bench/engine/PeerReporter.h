#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The console table, plus the time per iteration of each benchmark kept by name, so that main()
// can print a figure beside the peer it compares with. With repetitions the median counts.
class PeerReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && (run.run_type != Run::RT_Iteration || run.iterations == 0)) continue;
            m_seconds[median ? run.run_name.str() : run.benchmark_name()] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
    // Seconds per iteration of a benchmark, 0 when it did not run.
    double seconds(const std::string& name) const {
        auto it = m_seconds.find(name);
        return it == m_seconds.end() ? 0.0 : it->second;
    }
    // One line: the figure in ms, its peer in ms, and their ratio.
    void printBeside(const char* what, const std::string& name, const char* peerWhat, const std::string& peer) const {
        const double a = seconds(name) * 1e3, b = seconds(peer) * 1e3;
        if (a <= 0 || b <= 0) return;
        std::printf("%s: %.3f ms | peer, %s: %.3f ms | ratio %.2fx\n", what, a, peerWhat, b, a / b);
    }

private:
    std::map<std::string, double> m_seconds;
};
