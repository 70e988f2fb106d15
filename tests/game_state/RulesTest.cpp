/*
 * Runs the game's purchases, trades, claims, sales and merges against a store and checks both the
 * returned result and what was saved. Where a rule has a separate refusal question, it is asked on
 * the same state just before the purchase, so the two must agree and the question must change
 * nothing. The cases of a table share one fixture, which is why each pass of a loop first sets
 * again the values the previous one may have changed. The drop rules at the end work on a plain
 * value and need no store.
 */
#include "game/state/Rules.h"

#include "game/state/CurrencyController.h"
#include "game/state/Utils.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace {

using Vantorel::AirlineTerms;
using Vantorel::Currency;
using Vantorel::CurrencyController;
using Vantorel::DropKind;
using Vantorel::DropSpot;
using Vantorel::PlaceHolds;
using Vantorel::PlaneOffer;
using Vantorel::Refusal;
using Vantorel::Utils;

// The rules on a store of their own: every price and balance a case needs
// is set here, none comes from the shipped tables.
class RulesTest : public ::testing::Test, protected GameTestWorld {
protected:
    // Writes all three currencies every time, so nothing earned or spent in one case leaks into
    // the next.
    static void SetBalances(double coins, double speed, double rubies)
    {
        CurrencyController::SetBalance(Currency::Coin, coins);
        CurrencyController::SetBalance(Currency::Speed, speed);
        CurrencyController::SetBalance(Currency::Ruby, rubies);
    }
    static double Balance(Currency currency) { return CurrencyController::GetBalance(currency); }
};

TEST_F(RulesTest, BuyingAPlaneTakesThePriceAndRaisesItOrSaysWhyNot)
{
    struct Case {
        const char* what;
        int index;
        double coins;
        double rubies;
        bool placeFree;
        Refusal refusal;
        std::int64_t paid;
        std::int64_t nextPrice;
    };
    // A coin price grows by a tenth (1000 to 1100) and the ruby price by two (5 to 7), in line
    // with the 10.0f and 2 in the offer below. A refusal leaves price and balance alone. With both
    // money and place missing, the money is what gets reported. Indexes run from 0 to 11, and
    // those from 8 on cost rubies.
    const Case cases[] = {
        {"coins enough", 2, 1000, 0, true, Refusal::None, 1000, 1100},
        {"one coin short", 2, 999, 0, true, Refusal::NotEnoughCoins, 0, 1000},
        {"no place", 2, 1000, 0, false, Refusal::NoParkingSpace, 0, 1000},
        {"money is asked first", 2, 10, 0, false, Refusal::NotEnoughCoins, 0, 1000},
        {"a ruby plane", 9, 1e9, 5, true, Refusal::None, 5, 7},
        {"rubies short, coins plenty", 9, 1e9, 4, true, Refusal::NotEnoughRubies, 0, 5},
        {"a free plane stays free", 3, 0, 0, true, Refusal::None, 0, 0},
        {"no kind below 0", -1, 1e9, 1e9, true, Refusal::UnknownPlane, 0, 0},
        {"no kind past the last", 12, 1e9, 1e9, true, Refusal::UnknownPlane, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A successful purchase stores the raised price, so without this reset the case after the
        // first would start at 1100.
        Utils::SetPrice(2, 1000);
        Utils::SetPrice(3, 0);
        Utils::SetPriceRuby(9, 5);
        SetBalances(c.coins, 0, c.rubies);
        const PlaneOffer offer{c.index, 12, 8, 2, 10.0f, c.placeFree};
        EXPECT_EQ(Vantorel::PlaneRefusal(offer), c.refusal) << "the question agrees with the purchase";
        const auto bought = Vantorel::BuyPlane(offer);
        EXPECT_EQ(bought.refusal, c.refusal);
        EXPECT_EQ(bought.paid, c.paid);
        // Indexes −1 and 12 have no price of their own to look up; for them the refusal and the
        // zero payment are the whole check.
        if (c.refusal != Refusal::UnknownPlane) {
            const bool rubies = c.index >= 8;
            EXPECT_EQ(bought.nextPrice, c.nextPrice);
            EXPECT_EQ(rubies ? Utils::GetPriceRuby(c.index) : Utils::GetPrice(c.index), c.nextPrice);
            EXPECT_EQ(Balance(rubies ? Currency::Ruby : Currency::Coin), (rubies ? c.rubies : c.coins) - static_cast<double>(c.paid));
        }
    }
}

TEST_F(RulesTest, AirlineLevelsSellInOrderForSpeedCoins)
{
    struct Case {
        const char* what;
        int level;
        int owned;
        double speed;
        Refusal refusal;
        int ownedAfter;
    };
    // Only the level right after the owned one sells, and only up to the 6 given in the terms. The
    // cases refused as not for sale hold 1e6 speed coins, so money cannot be the reason.
    const Case cases[] = {
        {"the next level", 2, 1, 20, Refusal::None, 2},
        {"one speed coin short", 2, 1, 19, Refusal::NotEnoughSpeedCoins, 1},
        {"a level skipped", 3, 1, 1e6, Refusal::NotForSale, 1},
        {"one owned", 1, 1, 1e6, Refusal::NotForSale, 1},
        {"past the last", 7, 6, 1e6, Refusal::NotForSale, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The owned level goes in twice and must match: the terms carry it into the decision,
        // while the stored one is what a purchase raises.
        Utils::SetUnlockedAirlineLevel(c.owned);
        SetBalances(0, c.speed, 0);
        const AirlineTerms terms{c.owned, 6, 20};
        EXPECT_EQ(Vantorel::AirlineRefusal(c.level, terms), c.refusal);
        const auto bought = Vantorel::BuyAirline(c.level, terms);
        EXPECT_EQ(bought.refusal, c.refusal);
        // The result names the level owned afterwards, on a refusal as well: asking for 3 while
        // owning 1 gives 1, not 3.
        EXPECT_EQ(bought.level, c.ownedAfter);
        EXPECT_EQ(Utils::GetUnlockedAirlineLevel(), c.ownedAfter);
        EXPECT_EQ(Balance(Currency::Speed), c.speed - (bought.Done() ? 20.0 : 0.0));
    }
}

TEST_F(RulesTest, AnExchangeNeedsEveryCoinOfItsCost)
{
    struct Case {
        const char* what;
        float amount;
        double coins;
        Refusal refusal;
    };
    // At 100 coins each, 2 cost 200. The last two cases defeat a plain comparison: infinite coins
    // do cover an infinite cost, and a check for cost > coins is false for NaN, so either could
    // slip through. An amount of 0 goes through at no cost.
    const Case cases[] = {
        {"covered exactly", 2.0f, 200, Refusal::None},
        {"one coin short", 2.0f, 199, Refusal::NotEnoughCoins},
        {"nothing asked", 0.0f, 0, Refusal::None},
        {"an endless amount", std::numeric_limits<float>::infinity(), std::numeric_limits<double>::infinity(), Refusal::NotEnoughCoins},
        {"no number", std::numeric_limits<float>::quiet_NaN(), 1e9, Refusal::NotEnoughCoins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting at 1 speed coin rather than 0 shows that the amount is added to the balance:
        // trading for 2 must leave 3.
        SetBalances(c.coins, 1, 0);
        EXPECT_EQ(Vantorel::ExchangeRefusal(c.amount, 100), c.refusal);
        const auto traded = Vantorel::ExchangeCoins(c.amount, 100);
        EXPECT_EQ(traded.refusal, c.refusal);
        if (traded.Done()) {
            EXPECT_EQ(traded.cost, c.amount * 100.0);
            EXPECT_EQ(Balance(Currency::Speed), 1.0 + c.amount);
        } else {
            EXPECT_EQ(Balance(Currency::Speed), 1.0);
        }
    }
}

TEST_F(RulesTest, ABoostAddsItsTimeToWhatIsLeftForItsRubies)
{
    // At 3 rubies a boost, 7 pay for two (7, 4, 1) and the remaining 1 is too little for a third.
    // No Frame runs in between, so the first 120 are still whole when the second is added.
    SetBalances(0, 0, 7);
    const auto first = Vantorel::BuyBoost(3, 120);
    EXPECT_TRUE(first.Done());
    EXPECT_FLOAT_EQ(first.remaining, 120.0f);
    const auto second = Vantorel::BuyBoost(3, 120);
    EXPECT_FLOAT_EQ(second.remaining, 240.0f) << "a running boost is extended";
    EXPECT_EQ(Vantorel::BoostRefusal(3), Refusal::NotEnoughRubies);
    const auto refused = Vantorel::BuyBoost(3, 120);
    EXPECT_EQ(refused.refusal, Refusal::NotEnoughRubies);
    EXPECT_EQ(refused.paid, 0);
    EXPECT_FLOAT_EQ(Utils::GetSpeedX2RemainingTime(), 240.0f);
    EXPECT_EQ(Balance(Currency::Ruby), 1.0);
}

TEST_F(RulesTest, ALevelClaimPaysItsRewardAndLeavesTheWaitingList)
{
    struct Case {
        const char* what;
        int level;
        bool addsPlace;
        std::optional<Currency> currency;
        int amount;
        bool wasPending;
        std::vector<int> pendingAfter;
    };
    // A claim adding a place raises both places and slots by one. Being on the waiting list is
    // reported, not required: level 9 is not on it, yet its 500 coins are paid and wasPending
    // comes back false, with the list unchanged.
    const Case cases[] = {
        {"coins", 3, false, Currency::Coin, 500, true, {4, 5}},
        {"a place and rubies", 4, true, Currency::Ruby, 2, true, {3, 5}},
        {"a place alone", 5, true, std::nullopt, 0, true, {3, 4}},
        {"not waiting", 9, false, Currency::Coin, 500, false, {3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Utils::SetPendingLevelBonus({3, 4, 5});
        Utils::SetNumOfPlaces(6);
        Utils::SetNumOfSlot(3);
        SetBalances(10, 0, 10);
        const auto claimed = Vantorel::ClaimLevel(c.level, c.addsPlace, c.currency, c.amount);
        EXPECT_EQ(claimed.addedPlace, c.addsPlace);
        EXPECT_EQ(claimed.wasPending, c.wasPending);
        EXPECT_EQ(Utils::GetPendingLevelBonus(), c.pendingAfter);
        EXPECT_EQ(Utils::GetNumOfPlaces(), c.addsPlace ? 7 : 6);
        EXPECT_EQ(Utils::GetNumOfSlot(), c.addsPlace ? 4 : 3);
        // An empty optional equals neither currency, so the case with a place alone expects both
        // balances to stay at 10.
        EXPECT_EQ(Balance(Currency::Coin), 10.0 + (c.currency == Currency::Coin ? c.amount : 0));
        EXPECT_EQ(Balance(Currency::Ruby), 10.0 + (c.currency == Currency::Ruby ? c.amount : 0));
    }
}

TEST_F(RulesTest, ASaleRefundsItsShareHalvesToEven)
{
    struct Case {
        int level;
        std::int64_t price; // of plane index level − 1
        double refund;
    };
    // Half of 1001 is 500.5 and goes to 500, half of 1003 is 501.5 and goes to 502, the even
    // neighbour each time; rounding halves up would give 501 for the first. A negative price
    // refunds 0 instead of taking coins, and the last case needs more than 32 bits.
    const Case cases[] = {
        {3, 1000, 500}, {3, 1001, 500}, {3, 1003, 502}, {3, -40, 0}, {1, 3000000000000, 1500000000000},
    };
    for (const Case& c : cases) {
        // Levels count from 1 and price indexes from 0, so selling level 3 looks up index 2.
        Utils::SetPrice(c.level - 1, c.price);
        SetBalances(0, 0, 0);
        const auto sold = Vantorel::SellPlane(c.level, 0.5f);
        EXPECT_EQ(sold.amount, c.refund) << c.price;
        EXPECT_EQ(Balance(Currency::Coin), c.refund);
    }
}

TEST_F(RulesTest, AMergeRaisesTheBestLevelOnlyPastIt)
{
    Utils::SetUnlockedPlaneLevel(2);
    const auto first = Vantorel::MergePlanes(2, 1.5f);
    EXPECT_EQ(first.mergedLevel, 3);
    EXPECT_TRUE(first.newBest);
    // The power is the level of the planes merged, 2, giving 2.25; the new level 3 would give
    // 3.375 and so 3.
    EXPECT_EQ(first.experience, 2) << "1.5^2 truncated";
    EXPECT_EQ(Utils::GetUnlockedPlaneLevel(), 3);
    // Two planes of level 1 make a 2, which is below the best of 3, so the stored level must not
    // drop.
    const auto again = Vantorel::MergePlanes(1, 1.5f);
    EXPECT_FALSE(again.newBest);
    EXPECT_EQ(Utils::GetUnlockedPlaneLevel(), 3);
    EXPECT_EQ(Vantorel::MergePlanes(std::numeric_limits<int>::max(), 1.5f).mergedLevel, std::numeric_limits<int>::max())
        << "no overflow past the int range";
}

TEST(DropRulesTest, ThePlaceOrSpotUnderThePlaneDecides)
{
    struct Case {
        const char* what;
        DropSpot spot;
        DropKind kind;
        Refusal refusal;
    };
    // Planes of level 3 of at most 5.
    const auto over = [](PlaceHolds holds, int otherLevel = 0) {
        // Runway and bin fields keep their defaults here, so the place alone decides.
        DropSpot spot;
        spot.overOtherPlace = true;
        spot.holds = holds;
        spot.level = 3;
        spot.otherLevel = otherLevel;
        spot.highestLevel = 5;
        return spot;
    };
    const auto at = [](bool nearRunway, bool runwayFull, bool nearBin) {
        DropSpot spot;
        spot.level = 3;
        spot.highestLevel = 5;
        spot.nearRunway = nearRunway;
        spot.runwayFull = runwayFull;
        spot.nearBin = nearBin;
        return spot;
    };
    // Equal levels would normally merge, but there is no level above 5 to merge into, so these two
    // swap.
    DropSpot topLevels = over(PlaceHolds::Plane, 5);
    topLevels.level = 5;
    DropSpot placeOverRunway = over(PlaceHolds::Nothing);
    placeOverRunway.nearRunway = true;
    // A place under the plane is decided first. A full runway refuses only when the bin is not
    // near as well; beside the bin the plane is sold. Being put back carries a refusal when
    // something stood in the way, and none when the plane was dropped nowhere. A flying plane's
    // place refuses even at the same level, where a parked plane would merge.
    const Case cases[] = {
        {"an empty place", over(PlaceHolds::Nothing), DropKind::Move, Refusal::None},
        {"a plane of its level", over(PlaceHolds::Plane, 3), DropKind::Merge, Refusal::None},
        {"a plane of another level", over(PlaceHolds::Plane, 4), DropKind::Swap, Refusal::None},
        {"two of the highest level", topLevels, DropKind::Swap, Refusal::None},
        {"a flying plane's place", over(PlaceHolds::FlyingPlane, 3), DropKind::PutBack, Refusal::PlaneFlying},
        {"a box or a merge", over(PlaceHolds::Busy), DropKind::PutBack, Refusal::PlaceBusy},
        {"a place wins over the runway", placeOverRunway, DropKind::Move, Refusal::None},
        {"the runway with a free slot", at(true, false, false), DropKind::TakeOff, Refusal::None},
        {"the full runway", at(true, true, false), DropKind::PutBack, Refusal::RunwayFull},
        {"the full runway beside the bin", at(true, true, true), DropKind::Sell, Refusal::None},
        {"the bin", at(false, false, true), DropKind::Sell, Refusal::None},
        {"nowhere", at(false, false, false), DropKind::PutBack, Refusal::None},
    };
    for (const Case& c : cases) {
        const auto drop = Vantorel::DecideDrop(c.spot);
        EXPECT_EQ(drop.kind, c.kind) << c.what;
        EXPECT_EQ(drop.refusal, c.refusal) << c.what;
    }
}

} // namespace
