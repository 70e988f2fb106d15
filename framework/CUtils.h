#pragma once

#include "engine/core/Math.h"

#include <string>

namespace Vantorel {

// The framework's static helpers: wall-clock action clocks, scene changes
// and store links, the interstitial request, and the screen test.
class CUtils final {
public:
    CUtils() = delete;

    // --- wall clock and action clocks (seconds since 1970, local calendar) ---
    [[nodiscard]] static double GetCurrentTime();
    [[nodiscard]] static double GetCurrentTimeInDays();
    [[nodiscard]] static double GetCurrentTimeInMills();
    // The stored time of the action; 0 when never stored.
    [[nodiscard]] static double GetActionTime(const std::string& action);
    static void SetActionTime(const std::string& action);
    static void SetActionTime(const std::string& action, double time);
    // Seconds since the stored time; 0 when never stored.
    [[nodiscard]] static double GetActionDeltaTime(const std::string& action);
    // At least `time` whole seconds passed since the action was stamped. With
    // no stamp: true when availableFirstTime, else stamp now and answer false.
    [[nodiscard]] static bool IsActionAvailable(const std::string& action, int time, bool availableFirstTime = false);

    // --- scenes and store links ---
    static void LoadScene(int sceneIndex, bool useScreenFader);
    static void ReloadScene(bool useScreenFader);
    static void OpenStore();
    static void OpenStore(const std::string& id);
    static void RateGame();
    static void SetRateGame();
    [[nodiscard]] static bool IsGameRated();
    // Read, add one, store and return the entry counter of a scene.
    static int IncreaseNumofEnterScene(const std::string& sceneName);
    [[nodiscard]] static int GetNumofEnterScene(const std::string& sceneName);
    static void SetNumofEnterScene(const std::string& sceneName, int value);

    // --- ads ---
    // Show an interstitial when its spacing rule allows.
    static void ShowInterstitialAd();

    // --- screen ---
    // Outside the design area (of UICamera::instance) by more than padding.
    [[nodiscard]] static bool IsOutOfScreen(engine::Vec3 position, float padding = 0.0f);
};

} // namespace Vantorel
