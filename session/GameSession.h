#pragma once

#include <filesystem>
#include <memory>
#include <optional>

namespace engine {
class ManualClock;
class PrefStore;
class World;
}

namespace Vantorel {
class SimulatedAds;
}

namespace skyfleet {

// The preference store's file in a data folder.
inline constexpr const char* PREFS_FILE = "prefs.db";

// The exit status of a program refused because another holds its data folder.
inline constexpr int EXIT_DATA_DIR_IN_USE = 5;

struct SessionOptions final {
    std::filesystem::path dataDir;
    // Start the device clock at this local reading and move it by hand (tests,
    // scripts); without it the machine's clock is used.
    std::optional<double> clockStart;
    int startScene = 1;
    // The ad network's fill rate and load time for this run, over ads.json.
    std::optional<double> adsFill;
    std::optional<double> adsLoadSeconds;
};

// One run of the app on a data folder: the settings, the preference store,
// the world with every scene registered, the ad network and the clock. A restart is a new
// session on the same folder, as a new process would be.
class GameSession final {
public:
    explicit GameSession(SessionOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Load the start scene.
    void Start();
    // The app quits: components hear it, the world ends and the store is
    // flushed (it stays readable until the session goes).
    void Quit();
    // The app has not quit yet.
    [[nodiscard]] bool Running() const { return world != nullptr; }

    // The running world; only while Running().
    [[nodiscard]] engine::World& World() const { return *world; }
    // The simulated ad network of this run; only while Running().
    [[nodiscard]] Vantorel::SimulatedAds& Ads() const { return *ads; }
    // The preference store of the data folder.
    [[nodiscard]] engine::PrefStore& Store() const { return *store; }
    // The hand-moved clock, or nullptr when the machine's clock runs.
    [[nodiscard]] engine::ManualClock* Clock() const { return manualClock; }
    // The clock reading now (to start a later session where this one ended).
    [[nodiscard]] double ClockReading() const;
    // The options, with the clock start moved to where a quit left it.
    [[nodiscard]] const SessionOptions& Options() const { return options; }

private:
    void InstallAds();

    SessionOptions options;
    std::unique_ptr<engine::PrefStore> store;
    std::unique_ptr<engine::World> world;
    engine::ManualClock* manualClock = nullptr;
    Vantorel::SimulatedAds* ads = nullptr;
};

} // namespace skyfleet
