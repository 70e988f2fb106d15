/*
 * Sets up and tears down one run of the game in a fixed order. The constructor opens and binds the
 * store before it makes the world, then adds the clock, the ads and the scenes; Start loads the
 * first scene. Quit ends the world first and flushes the store last, so what components save while
 * quitting is still written.
 */
#include "session/GameSession.h"

#include "advertising/Advertising.h"
#include "advertising/simulated/SimulatedAds.h"
#include "game/state/prefs/CPlayerPrefs.h"
#include "game/state/prefs/StoreCheck.h"
#include "scenes/Scenes.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/persist/CipherSettings.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/StoreFlusher.h"

#include <system_error>
#include <utility>

namespace skyfleet {

GameSession::GameSession(SessionOptions opts) : options(std::move(opts))
{
    std::error_code ignored;
    std::filesystem::create_directories(options.dataDir, ignored);
    engine::PlatformLog().SetFile((options.dataDir / "skyfleet.log").string());
    // The cipher settings are in place before the store is opened.
    engine::SetCipherSettings(engine::LoadEngineSettings(options.dataDir));
    store = engine::PrefStore::Open(options.dataDir / PREFS_FILE);
    Vantorel::CPlayerPrefs::Bind(store.get());
    Vantorel::StoreCheck::Run();
    Vantorel::InstallAdvertising();

    world = std::make_unique<engine::World>();
    world->Get<engine::StoreFlusher>().Attach(store.get());
    if (options.clockStart) {
        auto clock = std::make_unique<engine::ManualClock>(*options.clockStart, true);
        // The raw pointer is taken before ownership moves to the world, so it is good only while
        // the world lives.
        manualClock = clock.get();
        world->SetClock(std::move(clock));
    }
    InstallAds();
    scenes::RegisterScenes(*world);
}

void GameSession::InstallAds()
{
    auto settings = Vantorel::LoadAdsSettings(options.dataDir);
    auto network = std::make_unique<Vantorel::SimulatedAds>(*world, std::move(settings));
    // Applied after the settings from the data folder, so a value given in the options wins.
    if (options.adsFill) {
        network->SetFillRate(*options.adsFill);
    }
    if (options.adsLoadSeconds) {
        network->SetLoadSeconds(*options.adsLoadSeconds);
    }
    ads = network.get();
    world->Install<Vantorel::AdsFacility>(std::move(network));
}

GameSession::~GameSession()
{
    Quit();
    // Another session may have bound its own store since; that binding must be left alone.
    if (Vantorel::CPlayerPrefs::Store() == store.get()) {
        Vantorel::CPlayerPrefs::Bind(nullptr);
    }
}

void GameSession::Start()
{
    if (world) {
        world->LoadSceneNow(options.startScene);
    }
}

double GameSession::ClockReading() const
{
    return world ? world->GetClock().NowLocalSeconds() : options.clockStart.value_or(0.0);
}

void GameSession::Quit()
{
    // Makes a second call harmless, as when the destructor follows an explicit Quit.
    if (!world) {
        return;
    }
    world->Quit();
    // Read while the clock still exists, since it goes with the world.
    const double reading = world->GetClock().NowLocalSeconds();
    world.reset();
    // Both pointed into the world just destroyed.
    manualClock = nullptr;
    ads = nullptr;
    if (options.clockStart) {
        // A run started at 1000 and moved on by 60 leaves 1060 here, which ClockReading then
        // returns.
        options.clockStart = reading;
    }
    // The store stays open (and bound) so that what was saved can still be
    // read; the next session opens the file anew.
    if (store && !store->Flush()) {
        engine::LogLine("The preference store could not be written on quit");
    }
}

} // namespace skyfleet
