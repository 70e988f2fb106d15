/*
 * Builds the shop's plane and airline rows, keeps them in step with the player's balances and
 * levels, and passes purchases on. Awake copies the row templates; after that ShowDialog refreshes
 * both lists, and FixedUpdate refreshes the open tab's list when something the rows depend on has
 * changed. A press on a plane row finds its dialog through Of and goes on to the home controller,
 * while an airline purchase is put to the rules here with the owned level, the highest level and
 * the price. The fresh flag and the last shown inputs decide whether a fixed step has work to do.
 */
#include "game/progression/ShopDialog.h"

#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/PlaneKinds.h"
#include "game/field/RunSlotManager.h"
#include "game/progression/AchievementsController.h"
#include "game/progression/AirlineItem.h"
#include "game/progression/Const.h"
#include "game/progression/PlaneItem.h"
#include "game/progression/SkyfleetAchievements.h"
#include "game/state/CurrencyController.h"
#include "game/state/Rules.h"
#include "game/progression/Refusals.h"
#include "game/state/Utils.h"

#include "framework/audio/Sound.h"
#include "framework/lists/ListView.h"
#include "framework/toast/Toast.h"
#include "framework/widgets/TabBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <cstddef>
#include <string>

namespace Vantorel {

namespace {

constexpr int PLANE_TAB = 0;

// The unlocked airline level as the rows read it: a damaged stored level is
// held within 1 to 6, so that exactly the next level can always be bought.
int OwnedAirlineLevel()
{
    return Const::AirlineIndex(Utils::GetUnlockedAirlineLevel()) + 1;
}

// A copy of a row template at the end of the list, its button named for the row.
template <class Row>
Row* MakeRow(engine::World& world, const Row& original, engine::RectTransform& list, const std::string& buttonName)
{
    engine::GameObject& object = world.Instantiate(original.Object(), &list.Object());
    auto* row = object.GetComponent<Row>();
    // A copy without the Row component gives nullptr, which both callers test before they use it.
    if (row != nullptr && row->buyBtn != nullptr) {
        row->buyBtn->Object().SetName(buttonName);
    }
    return row;
}

std::string SpriteAt(const std::vector<std::string>& sprites, std::size_t index)
{
    // With fewer locked sprites than plane kinds, the extra rows get an empty name instead of a
    // read past the end.
    return index < sprites.size() ? sprites[index] : std::string();
}

} // namespace

void ShopDialog::DeclareFields(engine::FieldList& fields)
{
    fields.Field("planeItems", &ShopDialog::planeItems)
        .Field("airlineItems", &ShopDialog::airlineItems)
        .Field("tab", &ShopDialog::tab)
        .Field("planeItemTemplate", &ShopDialog::planeItemTemplate)
        .Field("planeList", &ShopDialog::planeList)
        .Sprite("lockedPlaneSprites", &ShopDialog::lockedPlaneSprites)
        .Field("airlineItemTemplate", &ShopDialog::airlineItemTemplate)
        .Field("airlineList", &ShopDialog::airlineList)
        .Field("rowSize", &ShopDialog::rowSize)
        .Operation("ShowDialog", &ShopDialog::ShowDialog);
}

ShopDialog* ShopDialog::Of(const engine::GameObject& row)
{
    // Starts at the row itself and climbs, so the nearest dialog wins. A row outside any shop ends
    // at the root with nullptr, and its press then does nothing.
    for (const engine::GameObject* o = &row; o != nullptr; o = o->Parent()) {
        if (auto* shop = o->GetComponent<ShopDialog>()) {
            return shop;
        }
    }
    return nullptr;
}

void ShopDialog::Awake()
{
    MakePlaneRows();
    MakeAirlineRows();
}

void ShopDialog::MakePlaneRows()
{
    // Rows already in the list are kept, so a second call adds no duplicates.
    if (!planeItems.empty() || planeItemTemplate == nullptr || planeList == nullptr) {
        return;
    }
    const std::vector<PlaneKind>& kinds = PlaneKindsFile().Get().planes;
    for (std::size_t j = 0; j < kinds.size(); ++j) {
        // The row later takes its index from its position among its siblings, not from j. Name and
        // sprites match the price only while the copies are the first children of the list, in the
        // order of the kinds.
        PlaneItem* row = MakeRow(GetWorld(), *planeItemTemplate, *planeList, PLANE_BUTTON + std::to_string(j));
        if (row != nullptr) {
            row->Object().SetName("PlaneRow" + std::to_string(j));
            row->activePlane = kinds[j].sprite;
            row->inactivePlane = SpriteAt(lockedPlaneSprites, j);
            planeItems.push_back(row);
        }
    }
    ListView(*this).SetType(ListView::Type::Verticle).SetRoot(*planeList).SetItemSize(rowSize).Build();
}

void ShopDialog::MakeAirlineRows()
{
    if (!airlineItems.empty() || airlineItemTemplate == nullptr || airlineList == nullptr) {
        return;
    }
    // The list starts at level 2 because OwnedAirlineLevel is never below 1, so level 1 is never
    // for sale.
    for (int level = 2; level <= Const::MaxAirlineLevel(); ++level) {
        AirlineItem* row =
            MakeRow(GetWorld(), *airlineItemTemplate, *airlineList, AIRLINE_BUTTON + std::to_string(level));
        if (row != nullptr) {
            row->Object().SetName("AirlineRow" + std::to_string(level));
            airlineItems.push_back(row);
        }
    }
    ListView(*this).SetType(ListView::Type::Verticle).SetRoot(*airlineList).SetItemSize(rowSize).Build();
}

void ShopDialog::ShowDialog()
{
    if (tab != nullptr) {
        tab->SetCurrentTab(PLANE_TAB);
    }
    // Both lists are filled here, whichever tab is open; FixedUpdate later touches only the open
    // one.
    UpdatePlaneItems();
    UpdateAirlineItems();
}

ShopDialog::Inputs ShopDialog::ReadInputs() const
{
    const HomeController* owner = HomeController::instance;
    Inputs inputs;
    // The tab is part of the snapshot so that switching tabs alone makes it differ from the one
    // shown and refreshes the newly opened list.
    inputs.tab = tab != nullptr ? tab->GetCurrentTabIndex() : PLANE_TAB;
    inputs.unlockedPlane = Utils::GetUnlockedPlaneLevel();
    inputs.airline = OwnedAirlineLevel();
    inputs.placeFree = owner != nullptr && owner->parkingManager != nullptr && owner->parkingManager->GetEmptyPlace() != nullptr;
    inputs.coins = CurrencyController::GetBalance(Currency::Coin);
    inputs.speedCoins = CurrencyController::GetBalance(Currency::Speed);
    inputs.rubies = CurrencyController::GetBalance(Currency::Ruby);
    return inputs;
}

void ShopDialog::OnEnable()
{
    // Forces a full refresh on the next fixed step, even if neither the watch nor the inputs
    // report a change since the dialog was last open.
    fresh = false;
}

void ShopDialog::FixedUpdate()
{
    // Sixteen prices read from the store every step made the shop's frame
    // twice the field's; they change only with a purchase, which moves a
    // balance. The balances and levels are read again only once the store moved.
    const HomeController* owner = HomeController::instance;
    const std::uint64_t grid = owner != nullptr && owner->parkingManager != nullptr ? owner->parkingManager->OccupancyStamp() : 0;
    const bool moved = watch.Moved(tab != nullptr ? tab->GetCurrentTabIndex() : PLANE_TAB, grid);
    if (fresh && !moved) {
        return;
    }
    const Inputs now = ReadInputs();
    // A second filter: the store may have moved for something the rows don't show, and then the
    // inputs are equal and the rows stay as they are.
    if (fresh && now == shown) {
        return;
    }
    fresh = true;
    shown = now;
    if (now.tab != PLANE_TAB) {
        UpdateAirlineItems();
    } else {
        UpdatePlaneItems();
    }
}

void ShopDialog::UpdatePlaneItems()
{
    const int unlocked = Utils::GetUnlockedPlaneLevel();
    // Read once for all rows: nothing changes them during a refresh.
    const double coins = CurrencyController::GetBalance(Currency::Coin);
    const double rubies = CurrencyController::GetBalance(Currency::Ruby);
    const HomeController* home = HomeController::instance;
    const bool placeFree = home != nullptr && home->parkingManager != nullptr && home->parkingManager->GetEmptyPlace() != nullptr;
    for (PlaneItem* row : planeItems) {
        if (row == nullptr) {
            continue;
        }
        // With unlocked at 5, indices 0 to 3 are available and 4 onwards are locked. Index 0 is
        // available at any stored level, so there is always a plane to buy.
        const int j = row->PlaneIndex();
        // j + 1 < U rather than j < U - 1: a damaged U cannot overflow.
        const bool available = j == 0 || j + 1 < unlocked;
        // The split has to be the one PlaneItem uses to choose between coin and ruby prices, or a
        // price would be compared with the wrong balance.
        row->UpdatePlaneItem(available, j < Const::RUBY_PLANE_INDEX ? coins : rubies, placeFree);
    }
}

void ShopDialog::UpdateAirlineItems()
{
    const int owned = OwnedAirlineLevel();
    const double speedCoins = CurrencyController::GetBalance(Currency::Speed);
    for (AirlineItem* row : airlineItems) {
        if (row == nullptr) {
            continue;
        }
        const int i = row->Row();
        // With owned at 3, i of 0 and 1 is Owned, 2 is Buyable and 3 onwards is Locked, so at most
        // one step is on offer at a time.
        const auto state = i < owned - 1    ? AirlineItem::State::Owned
                           : i == owned - 1 ? AirlineItem::State::Buyable
                                            : AirlineItem::State::Locked;
        row->UpdateAirlineItem(state, speedCoins);
    }
}

void ShopDialog::BuyPlaneClick(int index)
{
    Sound::PlayEffect(Sound::Others::Buy, 1.0f);
    if (home != nullptr) {
        home->CheckAndSpawnNewPlane(index, true);
    }
    // Runs whether or not a plane was bought, so the rows show the new balance and free places
    // without waiting for a fixed step.
    UpdatePlaneItems();
}

void ShopDialog::BuyAirline(int level)
{
    Sound::PlayEffect(Sound::Others::Buy, 1.0f);
    // The qualifier reaches the free rule function; the plain name would find this method. The
    // owned level is the corrected one the rows use, so the rule and the list agree on which level
    // comes next.
    const AirlinePurchase bought = Vantorel::BuyAirline(level, AirlineTerms{OwnedAirlineLevel(), Const::MaxAirlineLevel(),
                                                                  Const::AirlineLevelPrice(level)});
    // A refusal leaves before the achievement, the row refresh and the start goal, which belong to
    // a completed purchase only. Some refusals have no text, and then the press ends without a
    // message.
    if (!bought.Done()) {
        TellRefusal(bought.refusal);
        return;
    }
    AchievementsController::Record(PlayEvent::AirlineLevel);
    UpdateAirlineItems();
    if (home != nullptr && home->slotManager != nullptr) {
        home->slotManager->UpdateStartGoal();
    }
}

} // namespace Vantorel
