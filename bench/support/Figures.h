#pragma once

// What every benchmark program prints after Google Benchmark's table: each
// figure beside its target, and beside the raw primitive it is built on with
// the ratio of the two.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Keeps each benchmark's real time per iteration in nanoseconds (the median
// when repetitions are asked for) and its counters.
class FigureReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const double ns = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[name] = ns;
            } else if (run.run_type == Run::RT_Iteration) {
                lastRuns[name] = ns;
                for (const auto& [counter, value] : run.counters) {
                    counters[name + "/" + counter] = value.value;
                }
            }
        }
    }

    // Real time per iteration of a benchmark; 0 when it did not run.
    [[nodiscard]] double Nanoseconds(const std::string& name) const
    {
        if (const auto it = medians.find(name); it != medians.end()) {
            return it->second;
        }
        const auto it = lastRuns.find(name);
        return it != lastRuns.end() ? it->second : 0.0;
    }

    // A counter a benchmark set (state.counters["name"]); 0 when absent.
    [[nodiscard]] double Counter(const std::string& benchmarkName, const std::string& counter) const
    {
        const auto it = counters.find(benchmarkName + "/" + counter);
        return it != counters.end() ? it->second : 0.0;
    }

private:
    std::map<std::string, double> medians;
    std::map<std::string, double> lastRuns;
    std::map<std::string, double> counters;
};

inline const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

// "<what>: 12.3 us (target <= 100 us: met)"
inline void PrintTarget(const char* what, double value, double target, const char* unit)
{
    std::printf("%s: %.3f %s (target <= %.1f %s: %s)\n", what, value, unit, target, unit, Verdict(value <= target));
}

// The figure, its raw primitive, their ratio and the targets (a target <= 0 is none).
inline void PrintRatio(const FigureReporter& reporter, const char* what, const std::string& built,
                       const std::string& raw, double ratioTarget, double microsecondsTarget)
{
    const double builtNs = reporter.Nanoseconds(built);
    const double rawNs = reporter.Nanoseconds(raw);
    if (builtNs <= 0 || rawNs <= 0) {
        std::printf("%s: not measured\n", what);
        return;
    }
    const double ratio = builtNs / rawNs;
    std::printf("%s: %.3f us against %.3f us raw; ratio %.2f", what, builtNs / 1000, rawNs / 1000, ratio);
    if (ratioTarget > 0) {
        std::printf(" (target <= %.1f: %s)", ratioTarget, Verdict(ratio <= ratioTarget));
    }
    if (microsecondsTarget > 0) {
        std::printf("; time target <= %.1f us: %s", microsecondsTarget, Verdict(builtNs / 1000 <= microsecondsTarget));
    }
    std::printf("\n");
}

// Run the benchmarks, then print the summary lines.
inline int RunAndSummarise(int argc, char** argv, const std::function<void(const FigureReporter&)>& summary)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    summary(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
