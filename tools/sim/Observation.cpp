#include "tools/sim/Observation.h"

#include "tools/driver/StateDump.h"

#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/field/Plane.h"
#include "game/field/RunSlotManager.h"
#include "game/progression/Const.h"
#include "game/state/CurrencyController.h"
#include "game/state/Utils.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace skyfleet::sim {

namespace {
constexpr int COIN = 0;
constexpr int SPEED_COIN = 1;
constexpr int RUBY = 2;
} // namespace

bool Observation::CanPress(const std::string& name) const
{
    return std::find(pressable.begin(), pressable.end(), name) != pressable.end();
}

int Observation::EmptyPlaces() const
{
    return static_cast<int>(
        std::count_if(places.begin(), places.end(), [](const PlaceView& p) { return p.level == 0 && !p.box; }));
}

Observation Observe(engine::World& world)
{
    using Vantorel::Utils;
    Observation seen;
    seen.coins = Vantorel::CurrencyController::GetBalance(COIN);
    seen.speedCoins = Vantorel::CurrencyController::GetBalance(SPEED_COIN);
    seen.rubies = Vantorel::CurrencyController::GetBalance(RUBY);
    seen.playerLevel = Utils::GetPlayerLevel();
    seen.bestPlane = Utils::GetUnlockedPlaneLevel();
    seen.airline = Utils::GetUnlockedAirlineLevel();
    seen.slots = Utils::GetNumOfSlot();
    seen.buyPrice = Utils::GetPrice(Utils::GetCurrentPlaneIndex());

    const auto* home = Vantorel::HomeController::instance;
    seen.inHome = home != nullptr;
    if (home != nullptr && home->parkingManager != nullptr) {
        for (const auto* place : home->parkingManager->places) {
            PlaceView view;
            if (place != nullptr) {
                if (const auto* plane = place->GetPlane()) {
                    view.level = plane->level;
                    view.flying = plane->flying;
                }
                view.box = place->GetBox() != nullptr || (view.level == 0 && !place->IsEmpty());
            }
            seen.places.push_back(view);
        }
    }
    if (home != nullptr && home->slotManager != nullptr) {
        seen.flying = home->slotManager->numRun;
        const double boost = Utils::IsSpeedX2() ? 2.0 : 1.0;
        seen.earningPerSecond = home->slotManager->EarningPerSec() *
                                static_cast<double>(Vantorel::Const::AirlineMultiplier(seen.airline)) * boost;
    }
    // Only a panel changes what can be pressed; the home screen's own buttons
    // are always there.
    seen.panelOpen = home == nullptr || home->IsDialogShowed();
    if (!seen.panelOpen) {
        return seen;
    }
    for (auto* button : world.FindComponents<engine::Button>()) {
        if (button->interactable && PressPoint(world, *button)) {
            seen.pressable.push_back(button->Object().Name());
        }
    }
    return seen;
}

} // namespace skyfleet::sim
