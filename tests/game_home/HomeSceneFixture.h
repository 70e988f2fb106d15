#pragma once

#include "scenes/Scenes.h"

#include "game/field/GiftBox.h"
#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/field/Plane.h"
#include "game/state/CurrencyController.h"

#include "advertising/Advertising.h"
#include "advertising/ConfigController.h"
#include "framework/toast/Toast.h"

#include "engine/core/Camera.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace hometest {

using Vantorel::HomeController;
using Vantorel::ParkingPlace;

// The real home scene on a fresh installation, driven as a finger would:
// presses on UI elements by name, taps on world points. Prepare the store
// first, then Load().
class HomeSceneTest : public ::testing::Test, protected GameTestWorld {
protected:
    HomeSceneTest()
    {
        Vantorel::InstallAdvertising();
        scenes::RegisterScenes(world());
        toastLog = Vantorel::Toast::onShown.Subscribe([this](const std::string& text) { toasts.push_back(text); });
    }

    // Build and wake the scene, then run its first frame (the start steps).
    void Load()
    {
        world().LoadSceneNow(scenes::HOME_SCENE);
        Frame();
    }

    [[nodiscard]] HomeController& Home() const
    {
        EXPECT_NE(HomeController::instance, nullptr);
        return *HomeController::instance;
    }
    [[nodiscard]] Vantorel::ParkingManager& Grid() const { return *Home().parkingManager; }
    [[nodiscard]] ParkingPlace& Place(int index) const { return *Grid().GetPlace(index); }
    [[nodiscard]] engine::GameObject& Named(std::string_view name)
    {
        engine::GameObject* found = world().Find(name, true);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // Press and release a UI element where it is drawn.
    void Press(std::string_view name)
    {
        auto* rect = Named(name).GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << name;
        engine::Vec2 point;
        ASSERT_TRUE(world().Get<engine::UiSystem>().ScreenCenterOf(*rect, point)) << name;
        TouchAt(point);
    }
    // Tap the world at a point (a plane, a box).
    void Tap(engine::Vec3 worldPoint)
    {
        auto* camera = engine::Camera::Main(world());
        ASSERT_NE(camera, nullptr);
        TouchAt(camera->WorldToScreen(worldPoint));
    }
    void TouchAt(engine::Vec2 screen)
    {
        world().GetInput().PointerDown(screen);
        Frame();
        world().GetInput().PointerUp(screen);
        Frame();
    }

    // Every toast asked for so far, also those still waiting behind the shown one.
    [[nodiscard]] std::vector<std::string> Toasts()
    {
        for (auto* toast = Vantorel::Toast::instance; toast != nullptr && toast->IsShowing();) {
            toast->CompleteHiding();
        }
        return toasts;
    }

    static void SetCoins(float coins) { Vantorel::CurrencyController::SetBalance(0, coins); }
    static float Coins() { return Vantorel::CurrencyController::GetBalance(0); }

    // What a place shows: 0 for nothing, the plane level, or -(level) of a box's plane.
    [[nodiscard]] static int Holds(const ParkingPlace& place)
    {
        if (const auto* plane = place.GetPlane()) {
            return plane->level;
        }
        if (const auto* box = place.GetBox()) {
            return -(box->planeIndex + 1);
        }
        return 0;
    }
    [[nodiscard]] std::vector<int> Layout() const
    {
        std::vector<int> layout;
        for (const auto* place : Grid().places) {
            layout.push_back(Holds(*place));
        }
        return layout;
    }
    // Live planes standing on a place (a second child counts too).
    [[nodiscard]] static int PlanesOn(const ParkingPlace& place)
    {
        const auto& children = place.Object().Children();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [](const engine::GameObject* child) {
            return !child->IsDestroyed() && child->GetComponent<Vantorel::Plane>() != nullptr;
        }));
    }

    // Log lines that begin with a prefix.
    [[nodiscard]] static std::vector<std::string> LogLines(std::string_view prefix)
    {
        std::vector<std::string> found;
        for (const auto& line : engine::PlatformLog().Lines()) {
            if (line.starts_with(prefix)) {
                found.push_back(line);
            }
        }
        return found;
    }

    std::vector<std::string> toasts;

private:
    engine::Subscription toastLog;
};

} // namespace hometest
