/*
 * Joins the simulated ad world to the home scene and gives the ad tests short ways to reach the
 * controller, its settings, the request list and the log. Tests derive from it and load the scene
 * themselves.
 */
#pragma once

#include "AdsTestWorld.h"

#include "support/HomeSceneWorld.h"

#include "advertising/Advertising.h"
#include "advertising/AdmobController.h"
#include "advertising/ConfigController.h"
#include "advertising/simulated/HousePages.h"
#include "framework/toast/Toast.h"
#include "scenes/Scenes.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// The real home scene with the simulated ad network, pressed as a finger would.
class AdsHomeTest : public ::testing::Test, protected HomeSceneWorld<AdsTestWorld> {
protected:
    explicit AdsHomeTest(Vantorel::AdsSettings settings = {}) : HomeSceneWorld<AdsTestWorld>(std::move(settings)) {}

    // The game's ad controller, not to be confused with ads(), the simulated network behind it.
    // Valid only once a loaded scene has set the instance.
    [[nodiscard]] static Vantorel::AdmobController& Ads() { return *Vantorel::AdmobController::instance; }
    [[nodiscard]] static Vantorel::GameConfig& Config() { return Vantorel::ConfigController::Config(); }

    bool CloseAd() { return PressAd(Vantorel::house_pages::CLOSE_BUTTON); }

    [[nodiscard]] std::size_t RequestCount(Vantorel::AdKind kind) const
    {
        // Failed requests count too, so tests compare with a count taken earlier.
        const auto& requests = const_cast<AdsHomeTest*>(this)->ads().Requests();
        return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(),
                                                      [kind](const auto& r) { return r.kind == kind; }));
    }

    // How often a log line was written.
    [[nodiscard]] static long Logged(std::string_view line)
    {
        // Whole lines are compared, and only those since the log was last cleared.
        const auto& lines = engine::PlatformLog().Lines();
        return std::count(lines.begin(), lines.end(), line);
    }
};
