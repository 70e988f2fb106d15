/*
 * Checks the saved progress behind Utils and CurrencyController: prices, levels, flags, balances
 * and the timed speed boost. Every test starts on the empty store that GameTestWorld opens, so
 * whatever has not been written must read as its default. Values go in through the setters,
 * through CUtils::SetActionTime or straight into the store by prefs(), and come back through the
 * getters, which may keep a value between calls. The boost also depends on the manual clock, which
 * moves here only through Advance or clock().Set. The bound store and the cipher settings are
 * static state shared by all callers, so a test that changes them puts them back before it ends.
 */
#include "game/state/Utils.h"

#include "framework/CUtils.h"
#include "game/state/prefs/CPlayerPrefs.h"
#include "game/state/prefs/SaveArchive.h"
#include "game/state/CurrencyController.h"

#include "engine/persist/CipherSettings.h"
#include "engine/persist/PrefStore.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace {

using Vantorel::CurrencyController;
using Vantorel::Utils;

// gtest builds a new fixture object for each test, so stored values, the clock and the temp folder
// never carry over from one test to the next.
class UtilsTest : public ::testing::Test, protected GameTestWorld {};

TEST_F(UtilsTest, FreshInstallReadsEveryDefaultAndWritesNothing)
{
    struct Case {
        const char* name;
        // Returning double lets integers, flags and balances share one table. The largest value
        // here is 10800, far inside the range a double holds exactly.
        std::function<double()> read;
        double expected;
    };
    // With nothing stored, a coin price is 50 × 6^index, so index 2 gives 50 × 36 = 1800. A ruby
    // price is 2^(index − 6): index 8 gives 4, index 6 gives 1, and below 6 it is 0.
    const Case cases[] = {
        {"places", [] { return Utils::GetNumOfPlaces(); }, 4},
        {"price 0", [] { return Utils::GetPrice(0); }, 50},
        {"price 1", [] { return Utils::GetPrice(1); }, 300},
        {"price 2", [] { return Utils::GetPrice(2); }, 1800},
        {"price 3", [] { return Utils::GetPrice(3); }, 10800},
        {"ruby 8", [] { return Utils::GetPriceRuby(8); }, 4},
        {"ruby 9", [] { return Utils::GetPriceRuby(9); }, 8},
        {"ruby 5", [] { return Utils::GetPriceRuby(5); }, 0},
        {"ruby 6", [] { return Utils::GetPriceRuby(6); }, 1},
        {"current plane", [] { return Utils::GetCurrentPlaneIndex(); }, 0},
        {"slots", [] { return Utils::GetNumOfSlot(); }, 2},
        {"unlocked plane", [] { return Utils::GetUnlockedPlaneLevel(); }, 1},
        {"player level", [] { return Utils::GetPlayerLevel(); }, 1},
        {"pass level point", [] { return Utils::GetPassLevelPoint(); }, 10},
        {"xp", [] { return Utils::GetXPPoint(); }, 0},
        {"airline", [] { return Utils::GetUnlockedAirlineLevel(); }, 1},
        {"bought", [] { return Utils::GetBuyedPlane(); }, 0},
        {"merged", [] { return Utils::GetMergedPlane(); }, 0},
        {"ran", [] { return Utils::GetRunnedPlane(); }, 0},
        {"returned", [] { return Utils::GetReturnedPlane(); }, 0},
        {"guide done", [] { return Utils::IsGuideDone(); }, 0},
        {"speed x2", [] { return Utils::IsSpeedX2(); }, 0},
        {"coins", [] { return CurrencyController::GetBalance(0); }, 5000},
        {"speed coins", [] { return CurrencyController::GetBalance(1); }, 0},
        {"rubies", [] { return CurrencyController::GetBalance(2); }, 0},
        {"coin total", [] { return CurrencyController::GetTotalEarning(0); }, 0},
        {"ruby total", [] { return CurrencyController::GetTotalEarning(2); }, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.read(), c.expected) << c.name;
    }
    // This must follow the loop, since it covers all the reads above. A getter that saved its
    // default would leave a pending write and fix today's default into the player's save.
    EXPECT_EQ(prefs().PendingCount(), 0u) << "a getter never writes its default";
}

// Pins each accessor to the exact key in the store. Renaming a key would make existing saves read
// as defaults, and two values sharing a key would overwrite each other.
TEST_F(UtilsTest, AccessorsUseTheirOwnKeys)
{
    struct Case {
        const char* key;
        std::function<void()> write;
        std::function<int()> read;
        int expected;
    };
    // The last row sets only the returned flag and reads it through IsGuideDone, so that flag
    // alone is enough to finish the guide. Index -1 is accepted too and simply becomes part of the
    // key.
    const Case cases[] = {
        {"num_of_places", [] { Utils::SetNumOfPlaces(9); }, [] { return Utils::GetNumOfPlaces(); }, 9},
        {"plane_price_2", [] { Utils::SetPrice(2, 2000); }, [] { return Utils::GetPrice(2); }, 2000},
        {"plane_price_ruby_8", [] { Utils::SetPriceRuby(8, 6); }, [] { return Utils::GetPriceRuby(8); }, 6},
        // The first indexes' keys are made once; past them each call makes its own.
        {"plane_price_63", [] { Utils::SetPrice(63, 7); }, [] { return Utils::GetPrice(63); }, 7},
        {"plane_price_64", [] { Utils::SetPrice(64, 8); }, [] { return Utils::GetPrice(64); }, 8},
        {"plane_price_ruby_70", [] { Utils::SetPriceRuby(70, 9); }, [] { return Utils::GetPriceRuby(70); }, 9},
        {"plane_price_-1", [] { Utils::SetPrice(-1, 10); }, [] { return Utils::GetPrice(-1); }, 10},
        {"curr_plane_index", [] { Utils::SetCurrentPlaneIndex(3); }, [] { return Utils::GetCurrentPlaneIndex(); }, 3},
        {"num_of_slot", [] { Utils::SetNumOfSlot(5); }, [] { return Utils::GetNumOfSlot(); }, 5},
        {"unlocked_plane", [] { Utils::SetUnlockedPlaneLevel(7); }, [] { return Utils::GetUnlockedPlaneLevel(); }, 7},
        {"player_level", [] { Utils::SetPlayerLevel(12); }, [] { return Utils::GetPlayerLevel(); }, 12},
        {"pass_level_point", [] { Utils::SetPassLevelPoint(40); }, [] { return Utils::GetPassLevelPoint(); }, 40},
        {"e_point", [] { Utils::SetXPPoint(33); }, [] { return Utils::GetXPPoint(); }, 33},
        {"unlocked_airline", [] { Utils::SetUnlockedAirlineLevel(6); }, [] { return Utils::GetUnlockedAirlineLevel(); }, 6},
        {"buyed_plane", [] { Utils::SetBuyedPlane(2); }, [] { return Utils::GetBuyedPlane(); }, 2},
        {"merged_plane", [] { Utils::SetMergedPlane(); }, [] { return int{Utils::GetMergedPlane()}; }, 1},
        {"runned_plane", [] { Utils::SetRunnedPlane(); }, [] { return int{Utils::GetRunnedPlane()}; }, 1},
        {"returned_plane", [] { Utils::SetReturnedPlane(); }, [] { return int{Utils::IsGuideDone()}; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Emptying the store for each row lets the count below be exactly one. It also keeps a
        // value from an earlier row from answering for this one.
        Vantorel::CPlayerPrefs::DeleteAll();
        c.write();
        EXPECT_TRUE(prefs().HasKey(c.key));
        EXPECT_EQ(prefs().PendingCount(), 1u) << "one key per value";
        EXPECT_EQ(c.read(), c.expected);
    }
    Vantorel::CPlayerPrefs::DeleteAll();
    // Only index 2 is written, so index 3 must still give 50 × 6^3 = 10800.
    Utils::SetPrice(2, 2000);
    EXPECT_EQ(Utils::GetPrice(3), 10800) << "prices are per index";
}

// Default prices stop at INT64_MAX instead of wrapping round. A wrapped price could turn negative,
// and buying would then add money.
TEST_F(UtilsTest, DefaultPricesNeverGoNegative)
{
    struct Case {
        int index;
        std::int64_t coins;
        std::int64_t rubies;
    };
    // The rows sit on both sides of each limit. Coins at index 22 are 50 × 6^22 =
    // 6581085192113356800, which still fits in 64 bits; six times that does not, so index 23 gives
    // INT64_MAX. Rubies at index 68 are 2^62, and index 69 would need 2^63, one more than the
    // maximum. Below zero the curve is divided and cut to a whole number: 50 / 6 gives 8 at index
    // -1, and INT_MIN gives 0.
    const Case cases[] = {
        {9, 503884800, 8},
        {20, 182807922003148800, 16384},
        {22, 6581085192113356800, 65536},
        {23, INT64_MAX, 131072},
        {36, INT64_MAX, 1 << 30},
        {68, INT64_MAX, 1LL << 62},
        {69, INT64_MAX, INT64_MAX},
        {INT_MAX, INT64_MAX, INT64_MAX},
        {-1, 8, 0},
        {INT_MIN, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::GetPrice(c.index), c.coins) << c.index;
        EXPECT_EQ(Utils::GetPriceRuby(c.index), c.rubies) << c.index;
    }
}

// Past the int range the coin curve goes on: each index six times the one before.
TEST_F(UtilsTest, CoinPricesOfTheHighPlanesDifferAndGrowByTheCurve)
{
    // Index 9 costs 503884800, which fits in an int; index 10 costs 3023308800, which does not.
    // The loop therefore starts with the first step across that limit.
    for (int index = 10; index <= 15; ++index) {
        EXPECT_EQ(Utils::GetPrice(index), Utils::GetPrice(index - 1) * 6) << index;
    }
    EXPECT_EQ(Utils::GetPrice(15), 23509249228800) << "50 × 6^15";
    Utils::SetPrice(12, 4000000000000);
    // Reopening flushes and reads the file again, so the next check sees what reached the disk and
    // not a value kept in memory.
    Reopen();
    EXPECT_EQ(Utils::GetPrice(12), 4000000000000) << "a price past the int range is stored whole";
    // The fallback -1 is no default price, so getting it back shows that nothing was stored for
    // index 11.
    EXPECT_EQ(Vantorel::CPlayerPrefs::GetInt("plane_price_11", -1), -1) << "the neighbours stay at their defaults";
}

TEST_F(UtilsTest, UnreadableStoredPriceReadsTheDefaultNotAFreePlane)
{
    // Both strings go straight into the store, past the encryption of the setters. The first is
    // not base64 at all; the second has the form of base64 but yields no price. Either way the
    // getter must fall back to the default for that index, since reading 0 would give the plane
    // away.
    prefs().SetString("plane_price_3", "not base64!");
    prefs().SetString("plane_price_ruby_9", "AAAA");
    EXPECT_EQ(Utils::GetPrice(3), 10800);
    EXPECT_EQ(Utils::GetPriceRuby(9), 8);
}

// A kept price, balance or level answers only while nothing a read depends on has moved.
TEST_F(UtilsTest, APriceABalanceOrALevelReadAgainSeesEveryChangeSinceTheLastRead)
{
    const double start = CurrencyController::DEFAULT_CURRENCIES[0];
    struct Case {
        const char* change;
        std::function<void()> apply;
        int coins; // GetPrice(2) after it
        int rubies; // GetPriceRuby(9) after it
        double balance; // the coin balance after it
        int airline; // GetUnlockedAirlineLevel() after it
    };
    // The rows run in order and build on each other, so moving one changes what later rows expect.
    // For example, the ruby price 11 from the first row survives the damage done to other keys and
    // drops to 8 only when its own key is removed. The credit of 5 lands on a damaged coin value
    // that reads as the default, which makes start + 5.
    const Case cases[] = {
        {"the setters", [] { Utils::SetPrice(2, 2100); Utils::SetPriceRuby(9, 11); CurrencyController::SetBalance(0, 700.0); Utils::SetUnlockedAirlineLevel(3); }, 2100, 11, 700, 3},
        {"a write of another key", [] { Utils::SetNumOfSlot(3); }, 2100, 11, 700, 3},
        {"the store's own slot", [this] { prefs().SetString("plane_price_2", "not base64!"); prefs().SetString("coin", "AAAA"); prefs().SetString("unlocked_airline", "AAAA"); }, 1800, 11, start, 1},
        {"a removed key", [] { Vantorel::CPlayerPrefs::DeleteKey("plane_price_ruby_9"); }, 1800, 8, start, 1},
        {"the setters again", [] { Utils::SetPrice(2, 2200); Utils::SetPriceRuby(9, 12); CurrencyController::CreditBalance(0, 5.0); Utils::SetUnlockedAirlineLevel(2); }, 2200, 12, start + 5, 2},
        {"other cipher settings", [] {
             // Nothing in the store changes here, only the key that decrypts it. Stored values
             // become unreadable and give defaults, then return unchanged once the shipped
             // settings are back, so a kept value must depend on the cipher settings as well as on
             // the store.
             engine::CipherSettings other = engine::ShippedCipherSettings();
             other.keyMaterial += "-other";
             engine::SetCipherSettings(other);
         }, 1800, 8, start, 1},
        {"the settings back", [] { engine::SetCipherSettings(engine::ShippedCipherSettings()); }, 2200, 12, start + 5, 2},
        {"the cipher switched off", [] { Vantorel::CPlayerPrefs::useRijndael(false); }, 1800, 8, start, 1},
        {"plain values", [this] { prefs().SetInt("plane_price_2", 2300); prefs().SetInt("plane_price_ruby_9", 13); prefs().SetFloat("coin", 9.5f); prefs().SetInt("unlocked_airline", 4); }, 2300, 13, 9.5, 4},
        {"everything removed", [] { Vantorel::CPlayerPrefs::DeleteAll(); }, 1800, 8, start, 1},
    };
    // These reads come before any change so that the getters already hold an answer. Without them
    // the first row would be an ordinary first read and could not show a stale value.
    EXPECT_EQ(Utils::GetPrice(2), 1800);
    EXPECT_EQ(Utils::GetPriceRuby(9), 8);
    EXPECT_EQ(CurrencyController::GetBalance(0), start);
    EXPECT_EQ(Utils::GetUnlockedAirlineLevel(), 1);
    for (const auto& c : cases) {
        c.apply();
        EXPECT_EQ(Utils::GetPrice(2), c.coins) << c.change;
        EXPECT_EQ(Utils::GetPriceRuby(9), c.rubies) << c.change;
        EXPECT_EQ(CurrencyController::GetBalance(0), c.balance) << c.change;
        EXPECT_EQ(Utils::GetUnlockedAirlineLevel(), c.airline) << c.change;
    }
    // DeleteAll clears values but not this static switch, which an earlier row turned off.
    Vantorel::CPlayerPrefs::useRijndael(true);
}

TEST_F(UtilsTest, SpeedBoostRunsUntilItsEndTime)
{
    const double now = Vantorel::CUtils::GetCurrentTime();
    Vantorel::CUtils::SetActionTime("speed_x2", now + 1.0);
    EXPECT_TRUE(Utils::IsSpeedX2());
    Vantorel::CUtils::SetActionTime("speed_x2", now - 1.0);
    EXPECT_FALSE(Utils::IsSpeedX2());
    Vantorel::CUtils::SetActionTime("speed_x2", now + 1.0);
    // No new end time is set here; only the clock passes it, by about 0.1 s. The end time may be
    // kept between calls, but the answer must be compared with the clock again on each call.
    Advance(1.1);
    EXPECT_FALSE(Utils::IsSpeedX2()) << "the wall clock ends it";
}

// The end time is read again only after the store changed; every way it can
// change must be seen.
TEST_F(UtilsTest, SpeedBoostSeesEveryChangeOfItsEndTime)
{
    const double now = Vantorel::CUtils::GetCurrentTime();
    const std::string key = std::string(Utils::SPEED_X2_ACTION) + "_time";
    // An empty second store beside the fixture's own. It has no end time, so binding it must end
    // the boost although the first store still holds one.
    auto otherStore = engine::PrefStore::Open(dataFolder() / "other.db");
    struct Change {
        const char* name;
        std::function<void()> apply;
        bool running;
    };
    const Change changes[] = {
        {"ended early", [&] { Vantorel::CUtils::SetActionTime(Utils::SPEED_X2_ACTION, now - 1.0); }, false},
        {"written into the store by another writer",
         [&] { prefs().SetString(key, Vantorel::CPlayerPrefs::DoubleToString(now - 1.0)); }, false},
        {"restored from an archive",
         [&] {
             Vantorel::SaveArchive::Restore(
                 {{key, {engine::PrefStore::Value(Vantorel::CPlayerPrefs::DoubleToString(now + 60.0)), false}}});
         },
         true},
        {"deleted", [&] { prefs().DeleteKey(key); }, false},
        {"every key deleted", [&] { prefs().DeleteAll(); }, false},
        {"the store set aside",
         [&] {
             std::string error;
             // ASSERT_TRUE returns from the enclosing function, here only the lambda, so the
             // checks in the loop still run after a failure.
             ASSERT_TRUE(prefs().SetAside("test", error).has_value()) << error;
         },
         false},
        {"another store bound", [&] { Vantorel::CPlayerPrefs::Bind(otherStore.get()); }, false},
        {"no store bound", [&] { Vantorel::CPlayerPrefs::Bind(nullptr); }, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // The last rows leave another store or none bound, so each row binds the fixture's store
        // again before it writes.
        Vantorel::CPlayerPrefs::Bind(&prefs());
        Vantorel::CUtils::SetActionTime(Utils::SPEED_X2_ACTION, now + 30.0);
        // Besides checking the start state, this read makes the getter take in the end time 30 s
        // ahead, so the change that follows has an older answer to replace.
        ASSERT_TRUE(Utils::IsSpeedX2());
        change.apply();
        EXPECT_EQ(Utils::IsSpeedX2(), change.running);
        EXPECT_EQ(Utils::GetSpeedX2RemainingTime() > 0.0f, change.running);
    }
    // The last row leaves nothing bound, and components may still write preferences while the
    // fixture's world is destroyed.
    Vantorel::CPlayerPrefs::Bind(&prefs());
}

// The stored end is a double but the result is a float, so the difference has to be limited before
// conversion: 1e300 and infinity give the largest float, while a past end and NaN give 0.
TEST_F(UtilsTest, SpeedBoostRemainingTime_IsAFiniteFloatForAnyStoredEndTime)
{
    const double now = Vantorel::CUtils::GetCurrentTime();
    const float most = std::numeric_limits<float>::max();
    struct Case {
        const char* what;
        double end;
        float remaining;
    };
    const Case cases[] = {
        {"two minutes ahead", now + 120.0, 120.0f},
        {"ended", now - 5.0, 0.0f},
        {"damaged, far ahead", 1e300, most},
        {"damaged, infinite", std::numeric_limits<double>::infinity(), most},
        {"damaged, no number", std::numeric_limits<double>::quiet_NaN(), 0.0f},
    };
    // Has to come before the loop, which stores an end time in its first pass.
    EXPECT_EQ(Utils::GetSpeedX2RemainingTime(), 0.0f) << "never bought";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vantorel::CUtils::SetActionTime(Utils::SPEED_X2_ACTION, c.end);
        EXPECT_EQ(Utils::GetSpeedX2RemainingTime(), c.remaining);
    }
}

// On such a clock the current time is negative, so a missing end time taken as 0 would lie in the
// future: at -1 the boost would seem to have one second left. Absence must be told apart from a
// stored number.
TEST_F(UtilsTest, AClockBefore1970GivesNoBoostWithoutAStamp)
{
    for (const double clockReading : {-1.0, -86400.0 * 365, -1e9}) {
        SCOPED_TRACE(clockReading);
        clock().Set(clockReading);
        EXPECT_FALSE(Utils::IsSpeedX2()) << "never stamped";
        EXPECT_EQ(Utils::GetSpeedX2RemainingTime(), 0.0f);
        // For the reading -1 the end is 59, but for the other two it is still negative, so a
        // negative end time has to count as a real one.
        Vantorel::CUtils::SetActionTime(Utils::SPEED_X2_ACTION, clockReading + 60.0);
        EXPECT_TRUE(Utils::IsSpeedX2()) << "a boost bought on that clock still runs";
        Vantorel::CUtils::SetActionTime(Utils::SPEED_X2_ACTION, clockReading - 60.0);
        EXPECT_FALSE(Utils::IsSpeedX2());
        // Without this the next clock reading would start with a stamp, and its first check would
        // no longer cover the unstamped case.
        prefs().DeleteKey("speed_x2_time");
    }
}

TEST_F(UtilsTest, ProgressSurvivesARestart)
{
    Utils::SetPrice(0, 55);
    Utils::SetPlayerLevel(4);
    Utils::SetReturnedPlane();
    Vantorel::CUtils::SetActionTime("speed_x2", Vantorel::CUtils::GetCurrentTime() + 60.0);
    // The clock does not move across the reopening, so the boost's end is still 60 s ahead when it
    // is read from the file.
    Reopen();
    EXPECT_EQ(Utils::GetPrice(0), 55);
    EXPECT_EQ(Utils::GetPlayerLevel(), 4);
    EXPECT_TRUE(Utils::IsGuideDone());
    EXPECT_TRUE(Utils::IsSpeedX2());
}

} // namespace
