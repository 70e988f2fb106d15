// What the ads cost the game: an interstitial trigger within its period
// beside the clock read and compare it comes down to, and the idle ad
// network's share of a frame of the home scene (its frame-start hook, and a
// whole frame with the network beside one without).

#include "advertising/Advertising.h"
#include "advertising/ConfigController.h"
#include "advertising/simulated/SimulatedAds.h"
#include "framework/CUtils.h"
#include "game/state/prefs/CPlayerPrefs.h"
#include "scenes/Scenes.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include "support/Figures.h"
#include "tests/support/GameTestWorld.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr double TRIGGER_TARGET_US = 2.0;
// The idle network's whole share of a frame is its frame-start hook.
constexpr double IDLE_SHARE_OF_FRAME_TARGET = 0.02;
constexpr int AD_PERIOD = 90;

// A world whose last interstitial was shown a moment ago.
class PacedWorld final : public GameTestWorld {
public:
    PacedWorld()
    {
        Vantorel::InstallAdvertising();
        world().CreateObject("Config").AddComponent<Vantorel::ConfigController>().config.adPeriod = AD_PERIOD;
        Vantorel::CUtils::SetActionTime("show_ads");
    }
};

void BM_InterstitialTriggerWithinPeriod(benchmark::State& state)
{
    PacedWorld paced;
    for (auto _ : state) {
        Vantorel::CUtils::ShowInterstitialAd();
    }
    if (Vantorel::CPlayerPrefs::GetDouble("show_ads_time", 0.0) != GameTestWorld::StartSeconds()) {
        state.SkipWithError("the trigger did more than look");
    }
}
BENCHMARK(BM_InterstitialTriggerWithinPeriod);

// The primitive: read the clock, compare with a stamp in hand.
void BM_ClockReadAndCompare(benchmark::State& state)
{
    PacedWorld paced;
    const double stamp = Vantorel::CUtils::GetCurrentTime();
    for (auto _ : state) {
        const bool due = Vantorel::CUtils::GetCurrentTime() - stamp >= AD_PERIOD;
        benchmark::DoNotOptimize(due);
    }
}
BENCHMARK(BM_ClockReadAndCompare);

// The home scene, started and settled, with or without the ad network; with
// it, every ad has loaded and none shows, so the network has nothing to do.
class HomeWithAds final : public GameTestWorld {
public:
    explicit HomeWithAds(bool network)
    {
        if (network) {
            world().Install<Vantorel::AdsFacility>(std::make_unique<Vantorel::SimulatedAds>(world(), Vantorel::AdsSettings{}));
        }
        Vantorel::InstallAdvertising();
        scenes::RegisterScenes(world());
        world().LoadSceneNow(scenes::HOME_SCENE);
        Advance(2.0);
    }
};

void FrameOfHome(benchmark::State& state, bool network)
{
    HomeWithAds home(network);
    for (auto _ : state) {
        home.Frame();
    }
}

void BM_HomeFrameWithIdleAds(benchmark::State& state)
{
    FrameOfHome(state, true);
}
BENCHMARK(BM_HomeFrameWithIdleAds)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HomeFrameWithoutAds(benchmark::State& state)
{
    FrameOfHome(state, false);
}
BENCHMARK(BM_HomeFrameWithoutAds)->Repetitions(5)->ReportAggregatesOnly(true);

// The network's own work in a frame when nothing loads or shows.
void BM_IdleNetworkFrameStart(benchmark::State& state)
{
    HomeWithAds home(true);
    auto& network = *home.world().TryGet<Vantorel::AdsFacility>();
    for (auto _ : state) {
        network.BeginFrame(1.0 / 60);
    }
    benchmark::DoNotOptimize(network);
}
BENCHMARK(BM_IdleNetworkFrameStart);

} // namespace

int main(int argc, char** argv)
{
    engine::PlatformLog().SetEchoToStderr(false);
    return bench::RunAndSummarise(argc, argv, [](const bench::FigureReporter& figures) {
        bench::PrintRatio(figures, "Interstitial trigger within its period", "BM_InterstitialTriggerWithinPeriod",
                          "BM_ClockReadAndCompare", 0.0, TRIGGER_TARGET_US);
        const double hook = figures.Nanoseconds("BM_IdleNetworkFrameStart");
        const double frame = figures.Nanoseconds("BM_HomeFrameWithoutAds");
        if (hook > 0 && frame > 0) {
            std::printf("Idle ad network's frame start: %.1f ns against a %.1f ns home frame; share %.2f %% "
                        "(target <= %.0f %%: %s)\n",
                        hook, frame, 100.0 * hook / frame, 100.0 * IDLE_SHARE_OF_FRAME_TARGET,
                        bench::Verdict(hook / frame <= IDLE_SHARE_OF_FRAME_TARGET));
        }
        bench::PrintRatio(figures, "Home frame with the ad network idle", "BM_HomeFrameWithIdleAds",
                          "BM_HomeFrameWithoutAds", 0.0, 0.0);
    });
}
