#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/StoreFlusher.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

// A fresh installation for one test: an empty preference store in its own
// temp folder, bound to CPlayerPrefs with the cipher on, and a world whose
// manual clock reads 2026-06-01 12:00:00 local time and follows game time.
// The engine's flush schedule keeps the store on disk, as in the app.
// Use it as a member or as a second base of a gtest fixture:
//   class ShopTest : public ::testing::Test, protected GameTestWorld {};
// Header-only on purpose: engine-only test programs link no game code.
class GameTestWorld {
public:
    static constexpr const char* START_TIME = "2026-06-01 12:00:00";
    static constexpr int FPS = 60;

    GameTestWorld() : dataDir(MakeTempDir())
    {
        engine::PlatformLog().SetEchoToStderr(false);
        engine::PlatformLog().Clear();
        OpenStore();
        Vantorel::CPlayerPrefs::useRijndael(true);
        gameWorld = std::make_unique<engine::World>();
        auto manual = std::make_unique<engine::ManualClock>(StartSeconds(), true);
        manualClock = manual.get();
        gameWorld->SetClock(std::move(manual));
        gameWorld->Get<engine::StoreFlusher>().Attach(store.get());
    }

    GameTestWorld(const GameTestWorld&) = delete;
    GameTestWorld& operator=(const GameTestWorld&) = delete;

    virtual ~GameTestWorld()
    {
        // Components may still write preferences while they are destroyed.
        gameWorld.reset();
        Vantorel::CPlayerPrefs::Bind(nullptr);
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    [[nodiscard]] engine::World& world() { return *gameWorld; }
    [[nodiscard]] engine::ManualClock& clock() { return *manualClock; }
    [[nodiscard]] engine::PrefStore& prefs() { return *store; }
    [[nodiscard]] const std::filesystem::path& dataFolder() const { return dataDir; }

    // Calendar seconds of START_TIME.
    [[nodiscard]] static double StartSeconds() { return *engine::ParseLocalDateTime(START_TIME); }

    // Run frames at 60 fps for about `seconds` of game time (the clock follows).
    int Advance(double seconds) { return gameWorld->Advance(seconds, FPS); }
    // Run exactly one frame of 1/60 s.
    void Frame() { gameWorld->Frame(1.0 / FPS); }

    // A restart for persistence: flush, close and reopen the store file.
    void Reopen()
    {
        (void)store->Flush();
        Vantorel::CPlayerPrefs::Bind(nullptr);
        store.reset();
        OpenStore();
    }

private:
    static std::filesystem::path MakeTempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyfleet-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temp folder for the test store");
        }
        return pattern;
    }

    void OpenStore()
    {
        store = engine::PrefStore::Open(dataDir / "prefs.db");
        Vantorel::CPlayerPrefs::Bind(store.get());
        if (gameWorld) {
            gameWorld->Get<engine::StoreFlusher>().Attach(store.get());
        }
    }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::PrefStore> store;
    std::unique_ptr<engine::World> gameWorld;
    engine::ManualClock* manualClock = nullptr;
};
