// The flight side of the home scene on the real scene: one frame with every
// place full and every runway slot flying, and the pay of one lap from the
// finish-line trigger to the stored, announced and flushed balance.

#include "scenes/Scenes.h"

#include "game/field/FlyPlane.h"
#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/field/Plane.h"
#include "game/field/RunSlotManager.h"
#include "game/state/CurrencyController.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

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

void LapPayment(benchmark::State& state)
{
    FlightBench bench;
    auto* finish = bench.world().Find("FinishGoal")->GetComponent<engine::Collider2D>();
    auto* copy = bench.world().FindComponent<Vantorel::FlyPlane>();
    if (finish == nullptr || copy == nullptr) {
        state.SkipWithError("no finish line or no flying copy");
        return;
    }
    int paid = 0;
    const float before = Vantorel::CurrencyController::GetBalance(0);
    for (auto _ : state) {
        copy->getStart = true;
        copy->OnTriggerEnter2D(*finish);
        ++paid;
        if (paid % 64 == 0) {
            // Let the coin bursts of the last laps finish and go.
            state.PauseTiming();
            copy->getStart = false;
            bench.Advance(1.0);
            state.ResumeTiming();
        }
    }
    if (Vantorel::CurrencyController::GetBalance(0) <= before) {
        state.SkipWithError("the laps paid nothing");
    }
    state.SetLabel("trigger, credit, store flush, balance event, goal and coin effect");
}
BENCHMARK(LapPayment)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
