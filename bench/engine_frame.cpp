// One headless frame of 1000 idle objects, beside the bare cost of calling a
// virtual method on 1000 heap objects, so the frame loop's overhead shows.
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int OBJECTS = 1000;
constexpr double TARGET_MICROSECONDS = 50.0;

class Counter final : public engine::Behaviour<Counter> {
public:
    void Update() override { ++count; }
    long count = 0;
};

void FrameOfIdleObjects(benchmark::State& state)
{
    engine::World world;
    for (int i = 0; i < OBJECTS; ++i) {
        world.CreateObject("object").AddComponent<Counter>();
    }
    world.Frame(1.0 / 60.0); // starts run once
    for (auto _ : state) {
        world.Frame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * OBJECTS);
}
BENCHMARK(FrameOfIdleObjects);

struct Tickable {
    virtual ~Tickable() = default;
    virtual void Tick() = 0;
};
struct Ticker final : Tickable {
    void Tick() override { ++count; }
    long count = 0;
};

void BareVirtualLoop(benchmark::State& state)
{
    std::vector<std::unique_ptr<Tickable>> items;
    for (int i = 0; i < OBJECTS; ++i) {
        items.push_back(std::make_unique<Ticker>());
    }
    for (auto _ : state) {
        for (auto& item : items) {
            item->Tick();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * OBJECTS);
}
BENCHMARK(BareVirtualLoop);

// Prints as usual and keeps each benchmark's time per iteration for the summary.
class Recorder final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs) {
            // With repetitions the mean stands for the benchmark; otherwise the single run.
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            const std::string& name = run.run_name.function_name;
            if (run.error_occurred || (!mean && (run.run_type != Run::RT_Iteration || means.contains(name)))) {
                continue;
            }
            if (mean) {
                means.insert(name);
            }
            nanoseconds[name] = run.GetAdjustedRealTime() * ToNanoseconds(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds;

private:
    std::set<std::string> means;
    static double ToNanoseconds(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        case benchmark::kNanosecond:
            break;
        }
        return 1.0;
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    const auto frame = recorder.nanoseconds.find("FrameOfIdleObjects");
    const auto bare = recorder.nanoseconds.find("BareVirtualLoop");
    if (frame == recorder.nanoseconds.end() || bare == recorder.nanoseconds.end() || bare->second <= 0.0) {
        return 0; // filtered out: nothing to compare
    }
    const double frameMicroseconds = frame->second / 1000.0;
    std::printf("frame of %d idle objects: %.2f us (target <= %.0f us: %s); bare virtual loop: %.2f us; ratio %.1fx\n",
                OBJECTS, frameMicroseconds, TARGET_MICROSECONDS,
                frameMicroseconds <= TARGET_MICROSECONDS ? "met" : "MISSED", bare->second / 1000.0,
                frame->second / bare->second);
    return 0;
}
