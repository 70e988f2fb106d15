#pragma once

#include "game/state/prefs/StoreWatch.h"

#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
}

namespace Vantorel {

class HomeController;

class AirlineItem;
class PlaneItem;
class TabBehaviour;

// The shop panel: tab 0 lists every plane kind, bought as a gift box that
// opens once the shop closes; tab 1 sells airline levels 2 to 6 for speed
// coins, in order. It keeps no state: every refresh reads the stored levels,
// prices and balances. Rows not authored are made from the row templates
// when the panel first opens, one per plane kind of the data files (with its
// picture) and one per airline level.
class ShopDialog final : public engine::Behaviour<ShopDialog> {
public:
    // The home scene it serves, handed over by the home controller when it wakes.
    HomeController* home = nullptr;
    std::vector<PlaneItem*> planeItems;     // row j sells plane index j
    std::vector<AirlineItem*> airlineItems; // row i sells airline level i + 2
    TabBehaviour* tab = nullptr;            // tab 0 planes, tab 1 airlines
    PlaneItem* planeItemTemplate = nullptr;
    engine::RectTransform* planeList = nullptr; // the plane rows' parent, laid out as a list
    std::vector<std::string> lockedPlaneSprites; // each plane kind's picture while locked
    AirlineItem* airlineItemTemplate = nullptr;
    engine::RectTransform* airlineList = nullptr;
    float rowSize = 150.0f; // canvas pixels from one row to the next

    // Names of the made rows' buy buttons, followed by the plane index or
    // the airline level.
    static constexpr const char* PLANE_BUTTON = "PlaneBuy";
    static constexpr const char* AIRLINE_BUTTON = "AirlineBuy";

    // Called right after the panel is made visible: the plane tab, every row refreshed.
    void ShowDialog();
    // Refresh the plane rows: row 0 always and the kinds below the best
    // merged level are available.
    void UpdatePlaneItems();
    // Refresh the airline rows against the unlocked airline level.
    void UpdateAirlineItems();
    // A plane row's button: buy a gift box of that plane index.
    void BuyPlaneClick(int index);
    // An airline row's button: buy the next airline level for speed coins.
    void BuyAirline(int level);

    // The shop a row belongs to (the nearest above it), or nullptr.
    [[nodiscard]] static ShopDialog* Of(const engine::GameObject& row);

    // Makes the rows that are not authored.
    void Awake() override;
    // Refreshes the tab in view when what it shows may have changed (a
    // balance, a level, the grid, the tab), so every change shows within one step.
    void FixedUpdate() override;
    // Shown again: everything is refreshed at the next step.
    void OnEnable() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    // What the rows are drawn from, but for the prices, which change only
    // with a purchase and so with a balance.
    struct Inputs {
        int tab = -1;
        int unlockedPlane = 0;
        int airline = 0;
        bool placeFree = false;
        double coins = 0.0;
        double speedCoins = 0.0;
        double rubies = 0.0;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    [[nodiscard]] Inputs ReadInputs() const;
    void MakePlaneRows();
    void MakeAirlineRows();

    Inputs shown;
    bool fresh = false;
    StoreWatch<int, std::uint64_t> watch; // the tab and the grid's occupancy stamp besides the store
};

} // namespace Vantorel
