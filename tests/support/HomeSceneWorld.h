#pragma once

#include "support/GameTestWorld.h"

#include "scenes/Scenes.h"

#include "game/field/HomeController.h"

#include "advertising/Advertising.h"
#include "framework/toast/Toast.h"

#include "engine/core/Camera.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The real home scene on the installation that `Base` makes (a
// GameTestWorld or one built on it), played the way a finger does: every
// press, tap and drag goes through engine::Input at the screen point of a UI
// element or a world position. Seed the store, then LoadHome().
template <class Base = GameTestWorld>
class HomeSceneWorld : public Base {
public:
    template <class... Args>
    explicit HomeSceneWorld(Args&&... args) : Base(std::forward<Args>(args)...)
    {
        Vantorel::InstallAdvertising();
        scenes::RegisterScenes(this->world());
        toastLog = Vantorel::Toast::onShown.Subscribe([this](const std::string& text) { toasts.push_back(text); });
    }

    // Build (or rebuild) the home scene from what the store holds now and run
    // its first frame (the start steps).
    void LoadHome()
    {
        this->world().LoadSceneNow(scenes::HOME_SCENE);
        this->Frame();
    }

    [[nodiscard]] Vantorel::HomeController& Home() const
    {
        EXPECT_NE(Vantorel::HomeController::instance, nullptr);
        return *Vantorel::HomeController::instance;
    }
    [[nodiscard]] engine::GameObject& Named(std::string_view name)
    {
        engine::GameObject* found = this->world().Find(name, true);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Where a world point is seen on the screen.
    [[nodiscard]] engine::Vec2 Screen(engine::Vec3 point)
    {
        return engine::Camera::Main(this->world())->WorldToScreen(point);
    }

    // Press and release a UI element where it is drawn.
    void Press(std::string_view name)
    {
        auto* rect = Named(name).template GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << name;
        engine::Vec2 point;
        ASSERT_TRUE(this->world().template Get<engine::UiSystem>().ScreenCenterOf(*rect, point)) << name;
        TouchAt(point);
    }
    // Press and release the world at a point (a plane, a box) without moving.
    void Tap(engine::Vec3 worldPoint)
    {
        ASSERT_NE(engine::Camera::Main(this->world()), nullptr);
        TouchAt(Screen(worldPoint));
    }
    void TouchAt(engine::Vec2 screen)
    {
        this->world().GetInput().PointerDown(screen);
        this->Frame();
        this->world().GetInput().PointerUp(screen);
        this->Frame();
    }
    // Press at `from`, drag to `to` over two frames (a first small step
    // starts the drag), and hold it there.
    void DragTo(engine::Vec3 from, engine::Vec3 to)
    {
        auto& input = this->world().GetInput();
        input.PointerDown(Screen(from));
        this->Frame();
        input.PointerMove(Screen(from + engine::Vec3{0.05f, 0.05f}));
        this->Frame();
        input.PointerMove(Screen(to));
        this->Frame();
    }
    // Let go at a world point.
    void Lift(engine::Vec3 at)
    {
        this->world().GetInput().PointerUp(Screen(at));
        this->Frame();
    }

    // Every toast asked for so far, also those still waiting behind the shown one.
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
