#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The console table, plus each benchmark's time per iteration kept by name, so that main() can
// print a figure beside the peer it compares with. With repetitions the median counts.
class ScriptPeerReporter : public benchmark::ConsoleReporter {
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
    // One line: the figure and its peer in `unit` (seconds times `scale`), their ratio, and the
    // target ratio when there is one (> 0).
    void printBeside(const char* what, const std::string& name, const char* peerWhat, const std::string& peer,
                     const char* unit, double scale, double targetRatio = 0) const {
        const double a = seconds(name) * scale, b = seconds(peer) * scale;
        if (a <= 0 || b <= 0) return;
        std::printf("%s: %.3f %s | peer, %s: %.3f %s | ratio %.2fx", what, a, unit, peerWhat, b, unit, a / b);
        if (targetRatio > 0) std::printf(" (target at most %.1fx: %s)", targetRatio, a / b <= targetRatio ? "met" : "missed");
        std::printf("\n");
    }

private:
    std::map<std::string, double> m_seconds;
};
