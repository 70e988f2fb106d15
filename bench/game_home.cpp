// The home scene's hot paths on the real scene: the layout save (with the
// store flush a pause does) and load of a full grid, and a buy press from the
// release of the touch to the refreshed price label. Each checks that it did
// the work its name says: a save that wrote its layout, a load that put every
// plane back.

#include "scenes/Scenes.h"

#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/field/Plane.h"
#include "game/state/prefs/CPlayerPrefs.h"
#include "game/state/CurrencyController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include "support/HomeBench.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The largest grid the level rewards build: 4 places and 8 rewards.
constexpr int FULL_GRID = 12;

class HomeBench final : public bench::HomeBenchWorld {
public:
    explicit HomeBench(int places) : HomeBenchWorld(places) {}

    void FillGrid()
    {
        int level = 1;
        for (auto* place : home->parkingManager->places) {
            home->SpawnAPlane(level++ % 16, place, false);
        }
    }
    [[nodiscard]] int PlanesOnGrid() const
    {
        int planes = 0;
        for (auto* place : home->parkingManager->places) {
            planes += place->GetPlane() != nullptr ? 1 : 0;
        }
        return planes;
    }
    // The plane on the first place becomes one of the other level, so that
    // the next save has a new layout to write (the frame that removes the
    // old one writes the layout without it).
    void ChangeFirstPlane(bool higher)
    {
        auto* first = home->parkingManager->places.front();
        for (auto* child : first->Object().Children()) {
            world().Destroy(*child);
        }
        Frame();
        home->SpawnAPlane(higher ? 2 : 1, first, false);
    }
    void ClearGrid()
    {
        for (auto* place : home->parkingManager->places) {
            for (auto* child : place->Object().Children()) {
                world().Destroy(*child);
            }
        }
        Frame();
    }
};

void SaveGameAndFlush(benchmark::State& state)
{
    HomeBench bench(FULL_GRID);
    bench.FillGrid();
    bool higher = false;
    for (auto _ : state) {
        state.PauseTiming();
        bench.ChangeFirstPlane(higher = !higher);
        state.ResumeTiming();
        bench.home->SaveGame();
        if (bench.prefs().PendingCount() == 0) {
            state.SkipWithError("the save wrote no layout, so the flush had nothing to write");
            break;
        }
        if (!bench.prefs().Flush()) {
            state.SkipWithError("the flush failed");
            break;
        }
    }
    state.SetLabel("target <= 300 us per save and flush, 12 planes");
}
BENCHMARK(SaveGameAndFlush)->Unit(benchmark::kMicrosecond);

void LoadGame(benchmark::State& state)
{
    HomeBench bench(FULL_GRID);
    bench.FillGrid();
    bench.home->SaveGame();
    const std::string layout = Vantorel::CPlayerPrefs::GetString(Vantorel::HomeController::SAVE_KEY);
    bench.ClearGrid();
    engine::PlatformLog().Clear();
    for (auto _ : state) {
        bench.home->LoadGame();
        state.PauseTiming();
        if (bench.PlanesOnGrid() != FULL_GRID) {
            state.SkipWithError(("the load put back " + std::to_string(bench.PlanesOnGrid()) + " of "
                + std::to_string(FULL_GRID) + " planes").c_str());
            break;
        }
        // The frame that clears the grid saves the empty layout over the full one.
        bench.ClearGrid();
        Vantorel::CPlayerPrefs::SetString(Vantorel::HomeController::SAVE_KEY, layout);
        state.ResumeTiming();
    }
    for (const auto& line : engine::PlatformLog().Lines()) {
        if (line.starts_with("Skipped")) {
            state.SkipWithError("the saved layout did not load whole");
            break;
        }
    }
    state.SetLabel("target <= 300 us per load, 12 planes");
}
BENCHMARK(LoadGame)->Unit(benchmark::kMicrosecond);

void BuyClick(benchmark::State& state)
{
    HomeBench bench(4);
    auto* rect = bench.world().Find("BuyButton")->GetComponent<engine::RectTransform>();
    engine::Vec2 centre;
    if (!bench.world().Get<engine::UiSystem>().ScreenCenterOf(*rect, centre)) {
        state.SkipWithError("the buy button is not on screen");
        return;
    }
    auto& input = bench.world().GetInput();
    const engine::Text& label = *bench.home->buyPrice;
    for (auto _ : state) {
        // The press itself changes nothing; the buy happens when the finger lifts.
        state.PauseTiming();
        // Every press needs the same start: a free place, 5000 coins and no stored price. Without
        // the delete, the price would climb from round to round and the label would not end on 53.
        bench.ClearGrid();
        Vantorel::CurrencyController::SetBalance(0, 5000.0f);
        Vantorel::CPlayerPrefs::DeleteKey("plane_price_0");
        input.PointerDown(centre);
        bench.Frame();
        state.ResumeTiming();

        input.PointerUp(centre);
        bench.Frame();
        benchmark::DoNotOptimize(label.text.data());
    }
    // Only the label left by the last round is compared, after the timing, so the check adds
    // nothing to the figure.
    if (label.text != "53") {
        state.SkipWithError(("the label shows " + label.text + " after a buy").c_str());
    }
    state.SetLabel("target <= 100 us from lifting the finger to the price label (one frame)");
}
BENCHMARK(BuyClick)->Unit(benchmark::kMicrosecond);

} // namespace

// The targets here stand in the labels alone; no summary compares them with the figures.
BENCHMARK_MAIN();
