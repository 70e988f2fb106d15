/*
 * Exercises the shop's two tabs: plane rows, sold for coins or rubies and delivered as boxes, and
 * airline rows, sold for speed coins one level after another. The tests set unlocked levels,
 * prices and balances, let the rows catch up, then press a button or call the shop's buy method
 * and compare rows, balances, toasts and grid. Rows pick up outside changes on a fixed step, so a
 * few frames must pass after such a change before a row is read. A refused purchase still plays
 * the buy sound.
 */
#include "ShopFixture.h"

#include "game/progression/GameTexts.h"
#include "game/field/Plane.h"
#include "game/field/PlaneKinds.h"
#include "game/field/RunSlotManager.h"
#include "game/progression/Const.h"
#include "game/state/CurrencyController.h"
#include "game/state/Utils.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include "framework/widgets/CExtension.h"
#include "framework/widgets/TrimNumberText.h"

#include <climits>
#include <string>
#include <vector>

namespace hometest {
namespace {

using Vantorel::CurrencyController;
using Vantorel::Utils;
using State = AirlineItem::State;

constexpr int SPEED = 1;
constexpr int RUBY = 2;

TEST_F(ShopTest, OpeningMakesOneRowPerPlaneKindAndPerAirlineLevelNamedForIt)
{
    EXPECT_TRUE(Shop().planeItems.empty()) << "rows are made when the shop first opens";
    Open();
    ASSERT_EQ(Shop().planeItems.size(), 16u);
    ASSERT_EQ(Shop().airlineItems.size(), 5u);
    for (int j = 0; j < 16; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(PlaneRow(j).PlaneIndex(), j);
        // Plane buttons carry the row index from 0, airline buttons the level they sell, from 2 to
        // 6: row 0 of the airline tab is AirlineBuy2, as level 1 needs no buying. Other tests
        // press by these names.
        EXPECT_EQ(PlaneRow(j).buyBtn->Object().Name(), "PlaneBuy" + std::to_string(j));
    }
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(AirlineRow(i).Level(), i + 2);
        EXPECT_EQ(AirlineRow(i).buyBtn->Object().Name(), "AirlineBuy" + std::to_string(i + 2));
    }
    EXPECT_FLOAT_EQ(PlaneRow(2).Object().LocalPosition().y, -65.0f - 2.0f * ROW) << "laid out as a list";
    EXPECT_EQ(Shop().tab->GetCurrentTabIndex(), 0);
    Press("CloseShopButton");
    Open();
    EXPECT_EQ(Shop().planeItems.size(), 16u) << "made once";
}

TEST_F(ShopTest, ThePlaneRowsAreThePlaneKindsOfTheDataFiles)
{
    // The plane kinds are shared by the whole process. The destructor reloads them even when an
    // ASSERT leaves the test early, so that later tests get the file's own kinds back.
    auto& kinds = Vantorel::PlaneKindsFile();
    struct Restore {
        ~Restore() { (void)Vantorel::PlaneKindsFile().Reload(); }
    } restore;
    Vantorel::PlaneKinds five = kinds.Get();
    five.planes.resize(5);
    five.planes[4].sprite = "plane_09";
    kinds.Set(five);
    Open();
    ASSERT_EQ(Shop().planeItems.size(), 5u);
    // The picture of an open row comes from the kind record, here plane_09, while the hidden one
    // goes by row: row 4 has plane_hidden_05.
    EXPECT_EQ(PlaneRow(4).activePlane, "plane_09") << "the picture of the kind";
    EXPECT_EQ(PlaneRow(4).inactivePlane, "plane_hidden_05");
    EXPECT_EQ(PlaneRow(0).plane->sprite, "plane_01");
}

// Row j is available when j = 0 or j < U - 1, with U the best merged plane level.
TEST_F(ShopTest, PlaneRowsBelowTheBestMergedLevelAreAvailable)
{
    struct Case {
        int unlocked;
        std::vector<int> rows;
    };
    // An empty list stands for all 16 rows and is filled in below. For U = 10 the rule j < 9 opens
    // rows 0 to 8; for U = 3 it is rows 0 and 1. INT_MIN covers the subtraction, as a plain int U
    // - 1 would overflow there.
    const Case cases[] = {
        {1, {0}}, {2, {0}}, {3, {0, 1}}, {10, {0, 1, 2, 3, 4, 5, 6, 7, 8}}, {99, {}}, {INT_MIN, {0}}, {INT_MAX, {}},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked);
        Utils::SetUnlockedPlaneLevel(c.unlocked);
        Frames(3); // the refresh runs on every fixed step
        std::vector<int> expected = c.rows;
        if (expected.empty()) {
            for (int j = 0; j < 16; ++j) {
                expected.push_back(j);
            }
        }
        EXPECT_EQ(AvailablePlaneRows(), expected);
        for (int j = 0; j < 16; ++j) {
            const bool open = std::find(expected.begin(), expected.end(), j) != expected.end();
            EXPECT_EQ(PlaneRow(j).plane->sprite, open ? Vantorel::PlaneKindsFile().Get().planes[j].sprite : Shop().lockedPlaneSprites[j]);
            EXPECT_EQ(PlaneRow(j).buyBtn->GetComponent<engine::Image>()->sprite,
                      open ? PlaneRow(j).greenBtn : PlaneRow(j).lockBtn);
            EXPECT_EQ(PlaneRow(j).price->text.empty(), !open);
            EXPECT_EQ(PlaneRow(j).currency->Object().ActiveSelf(), open);
        }
    }
}

TEST_F(ShopTest, MergingUpToLevelThreeOpensTheSecondRow)
{
    Open();
    EXPECT_EQ(AvailablePlaneRows(), (std::vector<int>{0}));
    // Level 2 opens j < 1, which is row 0 again; only level 3 gives j < 2 and with it row 1.
    Utils::SetUnlockedPlaneLevel(2); // the first merge
    Frames(2);
    EXPECT_EQ(AvailablePlaneRows(), (std::vector<int>{0})) << "still only the first";
    Utils::SetUnlockedPlaneLevel(3);
    Frames(2);
    EXPECT_EQ(AvailablePlaneRows(), (std::vector<int>{0, 1}));
}

TEST_F(ShopTest, FromTheNinthRowPricesAreInRubiesWithTheRubyIcon)
{
    // With a best level of 16 the rule j < 15 opens rows 0 to 14, which leaves row 15 locked and
    // without a currency.
    Utils::SetUnlockedPlaneLevel(16);
    Utils::SetPriceRuby(8, 4);
    Open();
    EXPECT_EQ(PlaneRow(8).ShownCurrency(), PlaneItem::Currency::Ruby);
    EXPECT_EQ(PlaneRow(8).currency->sprite, "icon_ruby");
    EXPECT_EQ(PlaneRow(8).price->text, "4");
    EXPECT_EQ(PlaneRow(7).ShownCurrency(), PlaneItem::Currency::Coin);
    EXPECT_EQ(PlaneRow(7).currency->sprite, "icon_coin");
    EXPECT_EQ(Utils::GetPrice(7), 13996800);
    // 13996800 is 13.9968 million and rounds to 14.0; cutting it off would show 13.9.
    EXPECT_EQ(PlaneRow(7).price->text, "14.0M") << "shortened as the balances are";
    EXPECT_EQ(PlaneRow(15).ShownCurrency(), PlaneItem::Currency::None)
        << "the last kind is never below the best level";
}

TEST_F(ShopTest, AnAvailableRowTooDear_KeepsItsGreenLookDimmed_AndSaysWhyWhenPressed)
{
    Utils::SetUnlockedPlaneLevel(16);
    // One ruby less than the price: the row stays available by level but is refused by balance,
    // and the two show separately, as the sprite and as the tint.
    CurrencyController::SetBalance(RUBY, 3.0f);
    Utils::SetPriceRuby(8, 4);
    Open();
    const auto* look = PlaneRow(8).buyBtn->GetComponent<engine::Image>();
    EXPECT_EQ(look->sprite, PlaneRow(8).greenBtn);
    EXPECT_EQ(look->color, Vantorel::CExtension::REFUSED_TINT);
    EXPECT_TRUE(PlaneRow(8).buyBtn->interactable) << "pressable, to say why";
    PlaneRow(8).OnBuyClick(); // what its button calls; the row lies below the view
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough rubies!"});
    EXPECT_FLOAT_EQ(CurrencyController::GetBalance(RUBY), 3.0f);
    CurrencyController::SetBalance(RUBY, 4.0f);
    Frames(2);
    EXPECT_EQ(look->color, engine::Color::White()) << "a balance equal to the price is enough, within a step";
}

TEST_F(ShopTest, ARubyPlaneArrivesAsAGiftBoxAndRaisesItsPriceByTwo)
{
    Utils::SetUnlockedPlaneLevel(16);
    CurrencyController::SetBalance(RUBY, 4.0f);
    Utils::SetPriceRuby(8, 4);
    Open();
    const int sounds = BuySounds();
    Shop().BuyPlaneClick(8);
    EXPECT_EQ(BuySounds(), sounds + 1);
    EXPECT_EQ(Holds(Place(0)), -9) << "a box holding plane level 9";
    EXPECT_FLOAT_EQ(CurrencyController::GetBalance(RUBY), 0.0f);
    EXPECT_EQ(Utils::GetPriceRuby(8), 6);
    // No frame has run since the purchase, so the buy itself has to refresh the row. The tint is
    // there at once too, as 0 rubies do not cover 6.
    EXPECT_EQ(PlaneRow(8).price->text, "6") << "the row shows the new price at once";
    EXPECT_EQ(PlaneRow(8).buyBtn->GetComponent<engine::Image>()->color, Vantorel::CExtension::REFUSED_TINT);
}

TEST_F(ShopTest, BuyingWithTheGridFullPlaysTheSoundAndSaysSo)
{
    Open();
    for (auto* place : Grid().places) {
        Home().SpawnAPlane(0, place, false);
    }
    const float coins = Coins();
    const int sounds = BuySounds();
    Shop().BuyPlaneClick(0);
    EXPECT_EQ(BuySounds(), sounds + 1);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"No more parking space!"}));
    EXPECT_FLOAT_EQ(Coins(), coins);
}

TEST_F(ShopTest, BoxesBoughtInTheShopOpenOnlyOnceItCloses)
{
    Open();
    Shop().BuyPlaneClick(0);
    Shop().BuyPlaneClick(0);
    ASSERT_EQ(Layout(), (std::vector<int>{-1, -1, 0, 0}));
    // Ten seconds is well past the usual wait of three, so it is the open shop that holds the
    // boxes. The wait then counts in full from the close: still shut at 2.9 s, open by 3.6 s.
    Advance(10.0);
    EXPECT_EQ(Layout(), (std::vector<int>{-1, -1, 0, 0})) << "closed while the shop is open";
    Press("CloseShopButton");
    Advance(2.9);
    EXPECT_EQ(Layout(), (std::vector<int>{-1, -1, 0, 0}));
    Advance(0.7);
    EXPECT_EQ(Layout(), (std::vector<int>{1, 1, 0, 0})) << "open three seconds after the close";
}

// Row state of row i against the unlocked airline level L: owned below L - 1,
// buyable at L - 1, locked above; a damaged level is held within 1 to 6.
TEST_F(ShopTest, AirlineRowsAreOwnedUpToTheUnlockedLevelThenOneBuyable)
{
    struct Case {
        int level;
        std::vector<State> states;
    };
    const auto O = State::Owned;
    const auto B = State::Buyable;
    const auto L = State::Locked;
    // At level 2 row 0 is owned (0 < 1), row 1 buyable (1 = 1) and the rest locked. At 6 the rows
    // 0 to 4 are all below 5, so none is left to buy. 99 is read as 6, and 0 and INT_MIN as 1.
    const Case cases[] = {
        {1, {B, L, L, L, L}}, {2, {O, B, L, L, L}}, {5, {O, O, O, O, B}}, {6, {O, O, O, O, O}},
        {99, {O, O, O, O, O}}, {0, {B, L, L, L, L}}, {INT_MIN, {B, L, L, L, L}},
    };
    CurrencyController::SetBalance(SPEED, 1e9f);
    Open();
    Press("ShopAirlineTab");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Utils::SetUnlockedAirlineLevel(c.level);
        Frames(2);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const State s = c.states[static_cast<std::size_t>(i)];
            EXPECT_EQ(AirlineRow(i).Shown(), s);
            const std::string price = s == O ? "OWNED" : s == B ? Vantorel::TrimNumberText::Trim(std::to_string(Vantorel::Const::AIRLINE_LEVEL_PRICES[i])) : "";
            EXPECT_EQ(AirlineRow(i).price->text, price);
            EXPECT_EQ(AirlineRow(i).currency->Object().ActiveSelf(), s == B);
            EXPECT_EQ(AirlineRow(i).buyBtn->interactable, s == B);
            // The state's numeric value picks the sprite, so the order of State and of
            // buttonSprites must stay the same.
            EXPECT_EQ(AirlineRow(i).buyBtn->GetComponent<engine::Image>()->sprite,
                      AirlineRow(i).buttonSprites[static_cast<std::size_t>(s)]);
        }
    }
}

TEST_F(ShopTest, BuyingAirlineLevelTwoOwnsItOffersLevelThreeAndPaysTenPercentMore)
{
    CurrencyController::SetBalance(SPEED, 20.0f);
    Open();
    Press("ShopAirlineTab");
    EXPECT_EQ(PressableAirlineRows(), (std::vector<int>{0}));
    // Read before the purchase, because the airline level scales the pay. The later check uses
    // whole numbers: a pay of 25 would become 25 * 11 / 10 = 27.
    const int before = Home().planeTemplates[4]->LapPay();
    Press("AirlineBuy2");
    EXPECT_EQ(Utils::GetUnlockedAirlineLevel(), 2);
    EXPECT_FLOAT_EQ(CurrencyController::GetBalance(SPEED), 0.0f);
    EXPECT_EQ(AirlineRow(0).price->text, "OWNED");
    EXPECT_EQ(AirlineRow(1).Shown(), State::Buyable);
    EXPECT_EQ(AirlineRow(1).price->text, "100");
    EXPECT_EQ(PressableAirlineRows(), (std::vector<int>{1})) << "the next level, pressable";
    EXPECT_EQ(AirlineRow(1).buyBtn->GetComponent<engine::Image>()->color, Vantorel::CExtension::REFUSED_TINT)
        << "100 speed coins are not there yet";
    Press("AirlineBuy3");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough speed coins!"});
    EXPECT_EQ(Utils::GetUnlockedAirlineLevel(), 2);
    EXPECT_EQ(Home().planeTemplates[4]->LapPay(), before * 11 / 10) << "every lap pays 10 % more";
    EXPECT_EQ(Named("GoalMarker").GetComponent<engine::SpriteRenderer>()->sprite, "goal_2") << "the runway shows it";
}

TEST_F(ShopTest, AirlineLevelsSellOnlyInOrderAndOnlyForEnoughSpeedCoins)
{
    CurrencyController::SetBalance(SPEED, 19.0f);
    Open();
    Shop().BuyAirline(2);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{Vantorel::Texts().notEnoughSpeedCoins})) << "the text of texts.json";
    EXPECT_EQ(Utils::GetUnlockedAirlineLevel(), 1);
    EXPECT_FLOAT_EQ(CurrencyController::GetBalance(SPEED), 19.0f);

    CurrencyController::SetBalance(SPEED, 1e9f);
    const int sounds = BuySounds();
    // With level 1 unlocked only level 2 may be sold: 3 skips one, 1 is already held, 7 lies past
    // the last and INT_MIN is out of range altogether.
    for (const int level : {3, 1, 7, INT_MIN}) {
        SCOPED_TRACE(level);
        Shop().BuyAirline(level);
        EXPECT_EQ(Utils::GetUnlockedAirlineLevel(), 1) << "only the next level sells";
    }
    EXPECT_EQ(BuySounds(), sounds + 4) << "the sound plays all the same";
    for (int level = 2; level <= 6; ++level) {
        Shop().BuyAirline(level);
    }
    EXPECT_EQ(Utils::GetUnlockedAirlineLevel(), 6);
    // The five prices add up to 316120. Floats near 1e9 are 64 apart, so the comparison has to
    // allow for rounding, which EXPECT_FLOAT_EQ does.
    EXPECT_FLOAT_EQ(CurrencyController::GetBalance(SPEED), 1e9f - (20 + 100 + 1000 + 15000 + 300000));
    // A purchase that simply stored the requested level would drop the player from 6 to 2.
    Shop().BuyAirline(2);
    EXPECT_EQ(Utils::GetUnlockedAirlineLevel(), 6) << "the level never goes down";
    Press("ShopAirlineTab");
    EXPECT_TRUE(PressableAirlineRows().empty()) << "all five owned: nothing to press";
}

TEST_F(ShopTest, ATapOnARowOfTheScrolledListPressesItAndADragOverItDoesNot)
{
    Utils::SetUnlockedPlaneLevel(16);
    // With ample coins, a purchase made by mistake during the drag would leave a box in Layout()
    // instead of ending in a refusal.
    SetCoins(1e9f);
    Open();
    // Rows 0 to 3 are in view: drag the list up by two rows, from a row's button.
    auto& ui = world().Get<engine::UiSystem>();
    const engine::Vec2 at = ScreenCenter("PlaneBuy3");
    // The distance of two rows is measured on screen and not taken from ROW, because the pointer
    // moves in screen coordinates.
    const float rows2 = 2.0f * (ScreenCenter("PlaneBuy0").y - ScreenCenter("PlaneBuy1").y);
    world().GetInput().PointerDown(at);
    Frame();
    for (int i = 1; i <= 10; ++i) {
        world().GetInput().PointerMove({at.x, at.y + rows2 * static_cast<float>(i) / 10.0f});
        Frame();
    }
    Frames(30); // held still: no glide
    world().GetInput().PointerUp({at.x, at.y + rows2});
    Frames(60);
    EXPECT_TRUE(Layout() == (std::vector<int>{0, 0, 0, 0})) << "the drag started on a row's button and bought nothing";
    EXPECT_NEAR(PlaneScroll().content->Object().LocalPosition().y, 2.0f * ROW, 1.0f);

    Press("PlaneBuy5"); // in view now
    EXPECT_EQ(Holds(Place(0)), -6) << "a tap on the scrolled row buys its plane";
    // The button is still interactable, so it is the viewport's edge that keeps the press away.
    EXPECT_EQ(Named("PlaneBuy0").GetComponent<engine::Button>()->interactable, true);
    EXPECT_NE(ui.Raycast(ScreenCenter("PlaneBuy0")), &Named("PlaneBuy0"))
        << "a row scrolled out of the viewport takes no press";
}

} // namespace
} // namespace hometest
