#pragma once

#include "AdsTestWorld.h"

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
class AdsHomeTest : public ::testing::Test, protected AdsTestWorld {
protected:
    explicit AdsHomeTest(Vantorel::AdsSettings settings = {}) : AdsTestWorld(std::move(settings))
    {
        Vantorel::InstallAdvertising();
        scenes::RegisterScenes(world());
        toastLog = Vantorel::Toast::onShown.Subscribe([this](const std::string& text) { toasts.push_back(text); });
    }

    // Build the scene and run its first frame (the ad controller asks for its ads).
    void Load()
    {
        world().LoadSceneNow(scenes::HOME_SCENE);
        Frame();
    }

    [[nodiscard]] static Vantorel::AdmobController& Ads() { return *Vantorel::AdmobController::instance; }
    [[nodiscard]] static Vantorel::GameConfig& Config() { return Vantorel::ConfigController::Config(); }

    [[nodiscard]] engine::GameObject& Named(std::string_view name)
    {
        engine::GameObject* found = world().Find(name, true);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // Press and release a UI element of the game where it is drawn.
    void Press(std::string_view name)
    {
        auto* rect = Named(name).GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << name;
        engine::Vec2 point;
        ASSERT_TRUE(world().Get<engine::UiSystem>().ScreenCenterOf(*rect, point)) << name;
        world().GetInput().PointerDown(point);
        Frame();
        world().GetInput().PointerUp(point);
        Frame();
    }

    bool CloseAd() { return PressAd(Vantorel::house_pages::CLOSE_BUTTON); }

    [[nodiscard]] std::size_t RequestCount(Vantorel::AdKind kind) const
    {
        const auto& requests = const_cast<AdsHomeTest*>(this)->ads().Requests();
        return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(),
                                                      [kind](const auto& r) { return r.kind == kind; }));
    }

    // How often a log line was written.
    [[nodiscard]] static long Logged(std::string_view line)
    {
        const auto& lines = engine::PlatformLog().Lines();
        return std::count(lines.begin(), lines.end(), line);
    }

    // Every toast asked for so far, also those waiting behind the shown one.
    [[nodiscard]] std::vector<std::string> Toasts()
    {
        for (auto* toast = Vantorel::Toast::instance; toast != nullptr && toast->IsShowing();) {
            toast->CompleteHiding();
        }
        return toasts;
    }

    std::vector<std::string> toasts;

private:
    engine::Subscription toastLog;
};
