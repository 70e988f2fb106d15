/*
 * Buys planes through the buy button and through CheckAndSpawnNewPlane, then checks the balance,
 * the raised price, the toasts and what arrived on the grid. Lack of money is reported before lack
 * of space, and a refusal changes neither balance nor price. Index 0 is paid in coins (balance 0),
 * indexes 8 and 9 in rubies (balance 2).
 */
#include "HomeSceneFixture.h"

#include "game/field/HomeController.h"
#include "game/state/prefs/CPlayerPrefs.h"
#include "game/state/CurrencyController.h"
#include "game/state/Utils.h"

#include "framework/widgets/CExtension.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace hometest {
namespace {

using Vantorel::CurrencyController;
using Vantorel::Utils;

class PurchaseTest : public HomeSceneTest {
protected:
    void SetUp() override
    {
        LoadHome();
        // A pinned rate makes the expected prices computable: 50 * 1.07 = 53.5, cut to 53.
        Vantorel::ConfigController::Config().priceIncreasePercent = 7.0f;
    }
    void FillGrid()
    {
        for (auto* place : Grid().places) {
            Home().SpawnAPlane(0, place, false);
        }
    }
    [[nodiscard]] std::string Label() { return Named("BuyPrice").GetComponent<engine::Text>()->text; }
};

// The buy button, pressed where it is drawn, with the refusals in their order.
TEST_F(PurchaseTest, BuyButtonPaysPlacesAndRaisesThePriceOrRefuses)
{
    struct Case {
        const char* what;
        float coins;
        bool fullGrid;
        std::vector<std::string> toasts;
        bool dimmed; // the button looks refused before the press
        float coinsAfter;
        int priceAfter;
        int levelOnPlace0;
    };
    const Case cases[] = {
        {"exactly the price", 50.0f, false, {}, false, 0.0f, 53, 1},
        {"half a coin short", 49.5f, false, {"Not enough coins!"}, true, 49.5f, 50, 0},
        {"full grid", 5000.0f, true, {"No more parking space!"}, true, 5000.0f, 50, 1},
        {"full grid and too little money: the money comes first", 10.0f, true, {"Not enough coins!"}, true, 10.0f, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Prices and layout outlive a reload, so both are dropped first to give each case the
        // starting price of 50 and an empty grid.
        Vantorel::CPlayerPrefs::DeleteKey("plane_price_0");
        Vantorel::CPlayerPrefs::DeleteKey(Vantorel::HomeController::SAVE_KEY); // the last case's planes were saved
        LoadHome();
        toasts.clear();
        SetCoins(c.coins);
        if (c.fullGrid) {
            FillGrid();
        }
        const std::vector<int> before = Layout();
        Advance(0.1); // a fixed step
        const auto* look = Named("BuyButton").GetComponent<engine::Image>();
        EXPECT_EQ(look->color == Vantorel::CExtension::REFUSED_TINT, c.dimmed);

        Press("BuyButton");

        EXPECT_EQ(Toasts(), c.toasts);
        EXPECT_FLOAT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(Utils::GetPrice(0), c.priceAfter);
        EXPECT_EQ(Label(), std::to_string(c.priceAfter));
        EXPECT_EQ(Holds(Place(0)), c.levelOnPlace0);
        if (!c.toasts.empty()) {
            EXPECT_EQ(Layout(), before) << "a refusal creates nothing";
        }
    }
}

TEST_F(PurchaseTest, RubyKindFromTheShopArrivesAsABoxAndLeavesTheLabelAlone)
{
    CurrencyController::SetBalance(2, 4.0f);
    Home().SpawnAPlane(0, &Place(0), false);

    // Index 8 is level 9. The 4 rubies pay its price exactly, which then goes up by 2 to 6, so the
    // second call finds a balance of 0 and is refused.
    Home().CheckAndSpawnNewPlane(8, true);

    EXPECT_EQ(Layout(), (std::vector<int>{1, -9, 0, 0})) << "a box holding level 9 on the first empty place";
    EXPECT_FLOAT_EQ(CurrencyController::GetBalance(2), 0.0f);
    EXPECT_FLOAT_EQ(Coins(), 5000.0f);
    EXPECT_EQ(Utils::GetPriceRuby(8), 6);
    EXPECT_EQ(Label(), "50") << "the label keeps the coin price of the current index";

    Home().CheckAndSpawnNewPlane(8, true);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Not enough rubies!"}));
}

TEST_F(PurchaseTest, PricesNeverOverflowOrGoNegative)
{
    struct Case {
        const char* what;
        std::int64_t stored;
        float percent;
        std::int64_t raised;
    };
    // The first result shows the factor in single precision: 1.1f is about 1.1000000238, and
    // 2147483647 times that is about 2362232062.9, cut to 2362232062. At 7 % the second product
    // passes the 64-bit maximum and is held there. A rate of -300 % gives a factor of -2 and the
    // price is held at 0, while a NaN leaves it as it was.
    const Case cases[] = {
        {"past the int range", INT_MAX, 10.0f, 2362232062},
        {"at the top of the range", INT64_MAX - 10, 7.0f, INT64_MAX},
        {"a factor below zero", 100, -300.0f, 0},
        {"no number for a factor", 100, std::numeric_limits<float>::quiet_NaN(), 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without clearing, the four cases would fill the four places and leave none for the ruby
        // purchase after the loop.
        for (auto* place : Grid().places) {
            if (auto* plane = place->GetPlane()) {
                world().Destroy(plane->Object());
            }
        }
        Frame();
        Utils::SetPrice(0, c.stored);
        // 1.0e19 lies above the 64-bit maximum of about 9.22e18, so no price here is out of reach.
        CurrencyController::SetBalance(0, 1.0e19);
        Vantorel::ConfigController::Config().priceIncreasePercent = c.percent;
        Home().CheckAndSpawnNewPlane(0, false);
        EXPECT_EQ(Utils::GetPrice(0), c.raised);
    }

    // Ruby prices rise by 2, which from one below the maximum would overflow; the result stops at
    // the maximum.
    Utils::SetPriceRuby(9, INT64_MAX - 1);
    CurrencyController::SetBalance(2, 1.0e19);
    Home().CheckAndSpawnNewPlane(9, false);
    EXPECT_EQ(Utils::GetPriceRuby(9), INT64_MAX);
}

TEST_F(PurchaseTest, DamagedPricesAndUnknownKindsTakeNoMoney)
{
    Utils::SetPrice(0, -500);
    SetCoins(100.0f);
    Home().CheckAndSpawnNewPlane(0, false);
    EXPECT_FLOAT_EQ(Coins(), 100.0f) << "a negative price is free, never a credit";
    EXPECT_EQ(Holds(Place(0)), 1);

    // Valid indexes are 0 to 15, so 16 is the first one past the end.
    for (const int index : {-1, 16, INT_MAX}) {
        Home().CheckAndSpawnNewPlane(index, false);
        EXPECT_FLOAT_EQ(Coins(), 100.0f) << index;
    }
    EXPECT_EQ(Layout(), (std::vector<int>{1, 0, 0, 0}));
}

} // namespace
} // namespace hometest
