// The flight side of the home scene on the real scene: one frame with every
// place full and every runway slot flying, and the pay of one lap from the
// finish-line trigger to the stored, announced and flushed balance, with
// and without the achievements that count laps and the pool of coin bursts.

#include "scenes/Scenes.h"

#include "game/field/FlyPlane.h"
#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/field/Plane.h"
#include "game/field/RunSlotManager.h"
#include "game/progression/AchievementsController.h"
#include "game/progression/SkyfleetAchievements.h"
#include "game/state/CurrencyController.h"

#include "engine/core/World.h"
#include "engine/persist/PrefStore.h"
#include "engine/physics/Collider2D.h"

#include "support/Figures.h"
#include "support/HomeBench.h"

#include <benchmark/benchmark.h>

namespace {

// The largest field the level rewards build: 4 + 8 places, 2 + 8 slots.
constexpr int FULL_GRID = 12;
constexpr int FULL_RUNWAY = 10;

class FlightBench final : public bench::HomeBenchWorld {
public:
    FlightBench() : HomeBenchWorld(FULL_GRID, FULL_RUNWAY, true) { FillGridAndRunway(); }
};

void FullFieldFrame(benchmark::State& state)
{
    FlightBench bench;
    if (bench.home->slotManager->numRun != FULL_RUNWAY) {
        state.SkipWithError("the runway is not full");
        return;
    }
    for (auto _ : state) {
        bench.Frame();
    }
    state.counters["flying"] = static_cast<double>(bench.world().FindComponents<Vantorel::FlyPlane>().size());
    state.SetLabel("target <= 100 us per frame, 12 places full, 10 flying");
}
BENCHMARK(FullFieldFrame)->Unit(benchmark::kMicrosecond);

constexpr double LAP_RATIO_TARGET = 1.2;

// Which lap goals count the laps paid: a game past its first hundred laps
// counts towards the long goal alone; in the first hundred both count.
enum class LapGoals { None, Long, Both };

// Lap goals reached stop counting; these are started again (between
// measurements) so that every lap is counted and its records written.
void RestartLapGoals(LapGoals goals)
{
    for (auto& goal : Vantorel::AchievementsController::instance->Achievements()->achievements) {
        if (goal.type != Vantorel::SkyfleetAchievements::EventType(Vantorel::PlayEvent::Lap)) {
            continue;
        }
        const bool longest = goal.id == "laps_10000";
        const bool counting = goals == LapGoals::Both || longest;
        goal.currentStep = counting ? 0 : goal.totalStep;
        goal.isUnlocked = !counting;
    }
}

// One lap paid per iteration; every 64 laps the bursts of the last ones end
// (untimed), so that a pool has them back for the next laps.
void PayLaps(benchmark::State& state, LapGoals goals, bool pooled)
{
    FlightBench bench;
    const bool counted = goals != LapGoals::None;
    // Without either, the scene as it was before laps were counted and bursts pooled.
    if (!counted) {
        if (auto* keeper = Vantorel::AchievementsController::instance) {
            bench.world().Destroy(keeper->Object());
        }
        bench.Frame();
    }
    if (!pooled) {
        bench.home->coinPool = nullptr;
    }
    auto* finish = bench.world().Find("FinishGoal")->GetComponent<engine::Collider2D>();
    auto* copy = bench.world().FindComponent<Vantorel::FlyPlane>();
    if (finish == nullptr || copy == nullptr) {
        state.SkipWithError("no finish line or no flying copy");
        return;
    }
    if ((counted && Vantorel::AchievementsController::instance == nullptr) ||
        (pooled && bench.home->coinPool == nullptr)) {
        state.SkipWithError("the scene keeps no achievements or no pool of bursts");
        return;
    }
    if (counted) {
        RestartLapGoals(goals);
    }
    int paid = 0;
    const float before = Vantorel::CurrencyController::GetBalance(0);
    engine::PrefStore& store = bench.prefs();
    for (auto _ : state) {
        copy->getStart = true;
        copy->OnTriggerEnter2D(*finish);
        // The flush the lap asks for, which the end of its frame makes.
        if (!store.FlushRequested() || !store.HasPending()) {
            state.SkipWithError("the lap left nothing to flush");
            break;
        }
        if (!store.Flush()) {
            state.SkipWithError("the flush failed");
            break;
        }
        ++paid;
        if (paid % 64 == 0) {
            state.PauseTiming();
            copy->getStart = false;
            bench.Advance(1.0);
            if (counted) {
                RestartLapGoals(goals);
            }
            state.ResumeTiming();
        }
    }
    if (Vantorel::CurrencyController::GetBalance(0) <= before) {
        state.SkipWithError("the laps paid nothing");
    }
    if (counted) {
        const auto* laps = Vantorel::AchievementsController::instance->Achievements()->GetAchievement("laps_10000");
        if (laps == nullptr || laps->currentStep == 0) {
            state.SkipWithError("the laps were not counted");
        }
    }
}

// One lap benchmark per row; the figures below compare them by name.
struct LapCase {
    const char* name;
    LapGoals goals;
    bool pooled;
    const char* label;
};
constexpr LapCase LAP_CASES[] = {
    {"LapPaymentBare", LapGoals::None, false, "trigger, credit, store flush, balance event, goal and a new coin effect"},
    {"LapPayment", LapGoals::Long, true, "the same, the lap counted towards its goal and the burst from the pool"},
    {"LapPaymentOfTheFirstHundred", LapGoals::Both, true, "the same, both lap goals counting"},
    {"LapPaymentPooled", LapGoals::None, true, "not counted, the burst from the pool"},
};

} // namespace

int main(int argc, char** argv)
{
    for (const LapCase& lap : LAP_CASES) {
        benchmark::RegisterBenchmark(lap.name, [lap](benchmark::State& state) {
            PayLaps(state, lap.goals, lap.pooled);
            state.SetLabel(lap.label);
        })->Unit(benchmark::kMicrosecond);
    }
    return bench::RunAndSummarise(argc, argv, [](const bench::FigureReporter& figures) {
        bench::PrintRatio(figures, "lap payment with achievements and pooled bursts", "LapPayment", "LapPaymentBare",
                          LAP_RATIO_TARGET, 0);
        bench::PrintRatio(figures, "the same in the first hundred laps (two goals written)",
                          "LapPaymentOfTheFirstHundred", "LapPaymentBare", 0, 0);
        bench::PrintRatio(figures, "lap payment with the burst pooled alone", "LapPaymentPooled", "LapPaymentBare", 0, 0);
    });
}
