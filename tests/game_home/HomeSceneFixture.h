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

#include "support/HomeSceneWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace hometest {

using Vantorel::HomeController;
using Vantorel::ParkingPlace;

// The real home scene on a fresh installation, driven as a finger would.
// Prepare the store first, then LoadHome().
class HomeSceneTest : public ::testing::Test, protected HomeSceneWorld<> {
protected:
    [[nodiscard]] Vantorel::ParkingManager& Grid() const { return *Home().parkingManager; }
    [[nodiscard]] ParkingPlace& Place(int index) const { return *Grid().GetPlace(index); }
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
};

} // namespace hometest
