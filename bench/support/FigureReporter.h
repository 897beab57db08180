#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The console table, plus each benchmark's time per iteration, items per second and counters kept
// by name, so that main() can print a figure beside the peer it compares with. With repetitions the
// median stands for the benchmark (a busy machine disturbs it least).
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && (run.run_type != Run::RT_Iteration || run.iterations == 0)) continue;
            // Keyed by function and arguments: repetition and time settings are not part of the name.
            std::string key = run.run_name.function_name;
            if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
            Figures& f = m_figures[key];
            f.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            auto items = run.counters.find("items_per_second");
            f.itemsPerSecond = items == run.counters.end() ? 0.0 : static_cast<double>(items->second);
            for (const auto& [counterName, value] : run.counters) f.counters[counterName] = static_cast<double>(value);
        }
    }
    // Seconds per iteration of a benchmark, 0 when it did not run.
    double seconds(const std::string& name) const {
        auto it = m_figures.find(name);
        return it == m_figures.end() ? 0.0 : it->second.seconds;
    }
    // Items per second of a benchmark, 0 when it did not run or counts no items.
    double rate(const std::string& name) const {
        auto it = m_figures.find(name);
        return it == m_figures.end() ? 0.0 : it->second.itemsPerSecond;
    }
    // A user counter of a benchmark (as reported, after its averaging), 0 when it did not run.
    double counter(const std::string& name, const std::string& counterName) const {
        auto it = m_figures.find(name);
        if (it == m_figures.end()) return 0.0;
        auto c = it->second.counters.find(counterName);
        return c == it->second.counters.end() ? 0.0 : c->second;
    }
    // One line: the figure and its peer in `unit` (seconds times `scale`), their ratio, and the
    // target ratio when there is one (> 0).
    void printBeside(const char* what, const std::string& name, const char* peerWhat, const std::string& peer,
                     const char* unit = "ms", double scale = 1e3, double targetRatio = 0) const {
        const double a = seconds(name) * scale, b = seconds(peer) * scale;
        if (a <= 0 || b <= 0) return;
        std::printf("%s: %.3f %s | peer, %s: %.3f %s | ratio %.2fx", what, a, unit, peerWhat, b, unit, a / b);
        if (targetRatio > 0) std::printf(" (target at most %.2fx: %s)", targetRatio, a / b <= targetRatio ? "met" : "missed");
        std::printf("\n");
    }

    // One line for a part of a figure's work that is no peer (it leaves out work the figure
    // does): both in `unit` and the part's share of the figure.
    void printShare(const char* what, const std::string& name, const char* partWhat, const std::string& part,
                    const char* unit = "ms", double scale = 1e3) const {
        const double a = seconds(name) * scale, b = seconds(part) * scale;
        if (a <= 0 || b <= 0) return;
        std::printf("%s: %.3f %s | of which %s: %.3f %s (%.0f %% of it)\n", what, a, unit, partWhat, b, unit, 100 * b / a);
    }

private:
    struct Figures {
        double seconds = 0;
        double itemsPerSecond = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Figures> m_figures;
};
