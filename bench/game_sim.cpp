// Headless play as fast as the simulator plays it: an hour and a day of game
// time by the greedy bot from a fresh start, and an hour with two and with ten
// planes flying, each as a ratio to real time.

#include "tools/sim/Simulator.h"

#include "game/field/HomeController.h"
#include "game/state/Utils.h"
#include "game/state/prefs/CPlayerPrefs.h"
#include "session/DataFiles.h"
#include "session/GameSession.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include "support/Figures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

constexpr double HOUR = 3600.0;

// A data folder whose saved layout has `flying` level-5 planes in the air.
class FlyingField final {
public:
    explicit FlyingField(int flying)
    {
        // In memory, as the simulator's own folder is.
        const std::filesystem::path shm("/dev/shm");
        std::error_code ignored;
        const auto base = std::filesystem::is_directory(shm, ignored) ? shm : std::filesystem::temp_directory_path();
        std::string pattern = (base / "skyfleet-bench-sim-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        folder = pattern;
        skyfleet::SessionOptions options;
        options.dataDir = folder;
        options.clockStart = engine::ParseLocalDateTime("2026-01-01 08:00:00");
        options.adsFill = 0.0;
        // The title scene: the home scene would save its own (empty) layout
        // over this one when the session quits.
        options.startScene = 0;
        skyfleet::GameSession session(options);
        session.Start();
        using Vantorel::Utils;
        Utils::SetNumOfSlot(flying);
        Utils::SetNumOfPlaces(std::max(4, flying));
        Utils::SetUnlockedPlaneLevel(5);
        std::ostringstream layout;
        layout << R"({"listPlanes":[)";
        for (int i = 0; i < flying; ++i) {
            layout << (i > 0 ? "," : "") << R"({"level":5,"flying":true,"parkingIndex":)" << i << '}';
        }
        layout << R"(],"listBoxes":[]})";
        Vantorel::CPlayerPrefs::SetString(Vantorel::HomeController::SAVE_KEY, layout.str());
        session.Quit();
    }
    FlyingField(const FlyingField&) = delete;
    FlyingField& operator=(const FlyingField&) = delete;
    ~FlyingField()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
};

// Simulated hours per iteration; the counters are game time over real time
// and the seconds one run took.
void Play(benchmark::State& state, const char* strategy, int flying, double hours = 1.0)
{
    engine::PlatformLog().SetEchoToStderr(false);
    std::optional<FlyingField> field;
    skyfleet::sim::SimOptions options;
    options.strategy = strategy;
    options.hours = hours;
    options.progress = false;
    double wall = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (flying > 0) {
            field.emplace(flying);
            options.dataDir = field->folder;
        }
        std::ostringstream err;
        state.ResumeTiming();
        const auto result = skyfleet::sim::RunSimulation(options, err);
        if (!result) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        // A field where nothing flies would time an empty frame.
        if (flying > 0 && (result->rows.empty() || result->rows.back().earningPerSecond <= 0.0)) {
            state.SkipWithError("the planes of the field did not fly");
            return;
        }
        wall += result->wallSeconds;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["x_real_time"] = wall > 0.0 ? hours * HOUR * runs / wall : 0.0;
    state.counters["seconds"] = runs > 0.0 ? wall / runs : 0.0;
}

void GreedyFirstHour(benchmark::State& state) { Play(state, "greedy", 0); }
void TwoPlanesFlying(benchmark::State& state) { Play(state, "idle", 2); }
void TenPlanesFlying(benchmark::State& state) { Play(state, "idle", 10); }
// What `skyfleet sim --hours 24` plays.
void GreedyDay(benchmark::State& state) { Play(state, "greedy", 0, 24.0); }
BENCHMARK(GreedyFirstHour)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GreedyDay)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(TwoPlanesFlying)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TenPlanesFlying)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunAndSummarise(argc, argv, [](const bench::FigureReporter& reporter) {
        struct Figure {
            const char* name;
            const char* what;
            double target;
        };
        for (const Figure f : {Figure{"GreedyFirstHour", "greedy bot, first hour", 0.0},
                               Figure{"TwoPlanesFlying", "an hour with two planes flying", 20000.0},
                               Figure{"TenPlanesFlying", "an hour with ten planes flying", 10000.0}}) {
            const double ratio = reporter.Counter(f.name, "x_real_time");
            std::printf("%s: %.0fx real time (%.0f ms of play an hour)", f.what, ratio, ratio > 0 ? HOUR * 1000 / ratio : 0.0);
            if (f.target > 0) {
                std::printf(" (target >= %.0fx: %s)", f.target, bench::Verdict(ratio >= f.target));
            }
            std::printf("\n");
        }
        const double day = reporter.Counter("GreedyDay", "seconds");
        std::printf("greedy bot, a day (skyfleet sim --hours 24): %.1f s (target < 10 s: %s)\n", day,
                    bench::Verdict(day > 0.0 && day < 10.0));
    });
}
