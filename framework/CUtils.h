#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace Vantorel {

// The framework's static helpers: wall-clock action clocks, scene changes
// and store links, the interstitial request, and the screen test.
class CUtils final {
public:
    CUtils() = delete;

    // --- wall clock and action clocks (seconds since 1970, local calendar) ---
    // The device's local date and time as seconds since 1970-01-01 00:00:00.
    [[nodiscard]] static double GetCurrentTime();
    // The same span in days, with fraction.
    [[nodiscard]] static double GetCurrentTimeInDays();
    // The same span in milliseconds.
    [[nodiscard]] static double GetCurrentTimeInMills();
    // The stored time of the action; 0 when never stored.
    [[nodiscard]] static double GetActionTime(const std::string& action);
    // Whether the action was ever stamped (its 0 then means "never", not 1970).
    [[nodiscard]] static bool HasActionTime(const std::string& action);
    // Stamp the action with the current time.
    static void SetActionTime(const std::string& action);
    // Stamp the action with the given time (may lie in the future).
    static void SetActionTime(const std::string& action, double time);
    // Seconds since the stored time; 0 when never stored. A stamp in the
    // future (a clock set back) is moved to now and gives 0, here and in
    // IsActionAvailable; an end time such as the boost's is read with
    // GetActionTime, never through these two.
    [[nodiscard]] static double GetActionDeltaTime(const std::string& action);
    // At least `time` whole seconds passed since the action was stamped. With
    // no stamp: true when availableFirstTime, else stamp now and answer false.
    [[nodiscard]] static bool IsActionAvailable(const std::string& action, int time, bool availableFirstTime = false);

    // --- scenes and store links ---
    // Change to the scene with that build index, through the screen fader when asked.
    static void LoadScene(int sceneIndex, bool useScreenFader);
    // Load the active scene again.
    static void ReloadScene(bool useScreenFader);
    // Open the store page of this game (the package id hook; empty without one).
    static void OpenStore();
    // Open the store page of another package id.
    static void OpenStore(const std::string& id);
    // Open the store's page of a developer and the apps it publishes.
    static void OpenDeveloperPage(const std::string& developerId);
    // Open this game's store page and remember that the player was sent to rate it.
    static void RateGame();
    // Remember that the player was sent to rate the game.
    static void SetRateGame();
    // Whether the player was sent to rate the game.
    [[nodiscard]] static bool IsGameRated();
    // Read, add one, store and return the entry counter of a scene.
    static int IncreaseNumofEnterScene(const std::string& sceneName);
    // The entry counter of a scene (0 before the first entry).
    [[nodiscard]] static int GetNumofEnterScene(const std::string& sceneName);
    // Store the entry counter of a scene.
    static void SetNumofEnterScene(const std::string& sceneName, int value);

    // --- ads ---
    // Show an interstitial when its spacing rule allows (through the ad hook;
    // nothing without one).
    static void ShowInterstitialAd();
    // Show the banner.
    static void ShowBannerAd();
    // Hide the banner, when there is one.
    static void CloseBannerAd();

    // --- packaged resources ---
    // The text of a resource packaged with the game (a path inside the assets
    // folder, such as "data/achievements.json"); nullopt when there is none.
    // Absolute paths and paths that climb out of the assets folder are refused.
    [[nodiscard]] static std::optional<std::string> ReadFileContent(const std::string& filePath);

    // --- screen ---
    // Outside the design area (of UICamera::instance) by more than padding.
    [[nodiscard]] static bool IsOutOfScreen(engine::Vec3 position, float padding = 0.0f);
};

} // namespace Vantorel
