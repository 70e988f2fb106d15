#pragma once

#include "game/field/HomeController.h"
#include "game/field/RunSlotManager.h"
#include "game/state/CurrencyController.h"
#include "game/state/Utils.h"

#include "advertising/ConfigController.h"
#include "framework/CUtils.h"
#include "framework/toast/Toast.h"

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace paneltest {

// A bare home screen for one panel at a time: a home controller with a
// runway whose earning per second the test sets, the configuration, a toast, and helpers that
// build the texts and pictures a panel points at. Every toast is recorded.
class PanelWorld : public ::testing::Test, protected GameTestWorld {
protected:
    PanelWorld()
    {
        auto& toastObject = world().CreateObject("Toast");
        toastObject.AddComponent<engine::RectTransform>();
        toastObject.AddComponent<Vantorel::Toast>();
        toastLog = Vantorel::Toast::onShown.Subscribe([this](const std::string& text) { toasts.push_back(text); });

        config = &world().CreateObject("Config").AddComponent<Vantorel::ConfigController>();
        runway = &world().CreateObject("Runway").AddComponent<Vantorel::RunSlotManager>();
        auto& controller = world().CreateObject("HomeController");
        controller.SetActive(false); // wired first, woken below
        home = &controller.AddComponent<Vantorel::HomeController>();
        home->slotManager = runway;
    }

    // Wake the controller and run the scene's first frame.
    void Start()
    {
        home->Object().SetActive(true);
        Frame();
    }

    // A coin written and flushed with this frame, as a lap's pay would be.
    void FlushWithALap()
    {
        SetBalance(0, Balance(0) + 1.0f);
        Frame();
    }

    // The planes flying now earn this much per second.
    void SetFlyingEarning(int perSecond) { runway->earningPerSec = perSecond; }

    [[nodiscard]] engine::GameObject& Panel(const std::string& name)
    {
        auto& object = world().CreateObject(name);
        object.AddComponent<engine::RectTransform>();
        return object;
    }
    [[nodiscard]] engine::Text& TextOn(engine::GameObject& parent, const std::string& name)
    {
        auto& object = world().CreateObject(name, &parent);
        object.AddComponent<engine::RectTransform>();
        return object.AddComponent<engine::Text>();
    }

    // The boost ends this many seconds from now (in the past when negative).
    static void BoostEndsIn(double seconds)
    {
        Vantorel::CUtils::SetActionTime(Vantorel::Utils::SPEED_X2_ACTION, Vantorel::CUtils::GetCurrentTime() + seconds);
    }
    static void SetBalance(int currency, float value) { Vantorel::CurrencyController::SetBalance(currency, value); }
    [[nodiscard]] static float Balance(int currency) { return Vantorel::CurrencyController::GetBalance(currency); }

    Vantorel::ConfigController* config = nullptr;
    Vantorel::HomeController* home = nullptr;
    Vantorel::RunSlotManager* runway = nullptr;
    std::vector<std::string> toasts;

private:
    engine::Subscription toastLog;
};

} // namespace paneltest
