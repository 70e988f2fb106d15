/*
 * Turns the running world into one flat Observation that a strategy can decide from, and answers
 * small questions about it. Observe() copies balances, levels and prices first, then what hangs on
 * the home scene, and the list of pressable buttons last, because that list is read only once
 * panelOpen is known to be true. The member functions work on the copied fields alone, so their
 * answers describe the moment of the copy and go stale as soon as a command runs.
 */
#include "tools/sim/Observation.h"

#include "tools/driver/StateDump.h"

#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/field/Plane.h"
#include "game/field/RunSlotManager.h"
#include "game/progression/AchievementsController.h"
#include "game/progression/Const.h"
#include "game/progression/ExchangeSpeedDialog.h"
#include "game/progression/OfflineEarning.h"
#include "game/progression/SkyfleetAchievements.h"
#include "game/progression/SpeedX2Dialog.h"
#include "game/state/CurrencyController.h"
#include "game/state/Utils.h"

#include "framework/dialog/DialogController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace skyfleet::sim {

// Matches the whole name exactly. While no panel is open the list is left empty, so the answer is
// then false for every name, the home screen's own buttons included.
bool Observation::CanPress(const std::string& name) const
{
    return std::find(pressable.begin(), pressable.end(), name) != pressable.end();
}

// A gift box also has level 0, so the box flag is what keeps its place from counting as free.
int Observation::EmptyPlaces() const
{
    return static_cast<int>(
        std::count_if(places.begin(), places.end(), [](const PlaceView& p) { return p.level == 0 && !p.box; }));
}

// With 30 prices, a best plane of 6 gives 5 kinds (indexes 0 to 4), and a best plane of 1 gives 0,
// raised to 1.
int Observation::ShopKinds() const
{
    return std::clamp(bestPlane - 1, 1, static_cast<int>(planePrices.size()));
}

// A flying plane still holds its place and level, so it has to be filtered out here.
int Observation::ParkedOfLevel(int level) const
{
    return static_cast<int>(
        std::count_if(places.begin(), places.end(), [level](const PlaceView& p) { return p.level == level && !p.flying; }));
}

Observation Observe(engine::World& world)
{
    using Vantorel::Const;
    using Vantorel::Utils;
    Observation seen;
    seen.coins = Vantorel::CurrencyController::GetBalance(Vantorel::Currency::Coin);
    seen.speedCoins = Vantorel::CurrencyController::GetBalance(Vantorel::Currency::Speed);
    seen.rubies = Vantorel::CurrencyController::GetBalance(Vantorel::Currency::Ruby);
    seen.playerLevel = Utils::GetPlayerLevel();
    seen.bestPlane = Utils::GetUnlockedPlaneLevel();
    seen.airline = Utils::GetUnlockedAirlineLevel();
    seen.slots = Utils::GetNumOfSlot();
    seen.buyPrice = Utils::GetPrice(Utils::GetCurrentPlaneIndex());
    seen.rubyPlaneIndex = Const::RUBY_PLANE_INDEX;
    seen.boostRemaining = Utils::GetSpeedX2RemainingTime();
    seen.boostCost = Vantorel::SpeedX2Dialog::COST;
    seen.boostSeconds = Vantorel::SpeedX2Dialog::BUY_TIME;
    seen.exchangeRate = Vantorel::ExchangeSpeedDialog::CONVERSION_RATE;
    // At the top level the three next-airline fields keep their zeros, which is how a reader knows
    // there is nothing left to buy.
    if (seen.airline < Const::MaxAirlineLevel()) {
        seen.nextAirline = seen.airline + 1;
        seen.nextAirlinePrice = Const::AirlineLevelPrice(seen.nextAirline);
        // The gain is the difference of two multipliers, not the new one: going from 1.5 to 2.0
        // gives 0.5.
        seen.nextAirlineGain = static_cast<double>(Const::AirlineMultiplier(seen.nextAirline)) -
                               static_cast<double>(Const::AirlineMultiplier(seen.airline));
    }

    if (auto* controller = Vantorel::AchievementsController::instance; controller != nullptr) {
        if (const auto* kept = controller->Achievements()) {
            for (const auto& achievement : kept->achievements) {
                if (achievement.isUnlocked && !achievement.reward.received) {
                    seen.collectable.push_back(achievement.id);
                }
            }
        }
    }

    // Without a home scene the prices, places and runway figures keep their empty or zero
    // defaults, so check inHome before relying on them.
    const auto* home = Vantorel::HomeController::instance;
    seen.inHome = home != nullptr;
    if (home != nullptr) {
        for (int index = 0; index < static_cast<int>(home->planeTemplates.size()); ++index) {
            seen.planePrices.push_back(index < Const::RUBY_PLANE_INDEX ? Utils::GetPrice(index) : Utils::GetPriceRuby(index));
        }
        seen.offlineShown = home->offEarning != nullptr && home->offEarning->Object().ActiveInHierarchy();
    }
    if (home != nullptr && home->parkingManager != nullptr) {
        for (const auto* place : home->parkingManager->places) {
            // A view is pushed even for a null place, so an index in places stays the index in the
            // parking manager's list.
            PlaceView view;
            if (place != nullptr) {
                if (const auto* plane = place->GetPlane()) {
                    view.level = plane->level;
                    view.flying = plane->flying;
                }
                // A place that holds no levelled plane yet does not report itself empty is marked
                // as a box too, which keeps EmptyPlaces() from offering it.
                view.box = place->GetBox() != nullptr || (view.level == 0 && !place->IsEmpty());
            }
            seen.places.push_back(view);
        }
    }
    if (home != nullptr && home->slotManager != nullptr) {
        seen.flying = home->slotManager->numRun;
        seen.runwayEarningPerSecond = home->slotManager->EarningPerSec();
        const double boost = Utils::IsSpeedX2() ? 2.0 : 1.0;
        // With 100 from the runway, a multiplier of 1.5 and the boost on, this gives 300, while
        // runwayEarningPerSecond stays 100.
        seen.earningPerSecond = home->slotManager->EarningPerSec() *
                                static_cast<double>(Const::AirlineMultiplier(seen.airline)) * boost;
    }
    // Only a panel or a framework dialog changes what can be pressed; the
    // home screen's own buttons are always there.
    const auto* dialogs = Vantorel::DialogController::instance;
    // A missing home scene counts as an open panel, so the buttons of whatever other screen is up
    // still get listed.
    seen.panelOpen = home == nullptr || home->IsDialogShowed() || seen.offlineShown ||
                     (dialogs != nullptr && dialogs->IsDialogShowing());
    if (!seen.panelOpen) {
        return seen;
    }
    // A button is listed only if it is interactable and PressPoint() finds a point for it.
    for (auto* button : world.FindComponents<engine::Button>()) {
        if (button->interactable && PressPoint(world, *button)) {
            seen.pressable.push_back(button->Object().Name());
        }
    }
    return seen;
}

} // namespace skyfleet::sim
