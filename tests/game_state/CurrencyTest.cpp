/*
 * Checks the balances and lifetime totals behind CurrencyController, from a credit or debit
 * through its events to the stored text and the on-screen number. Each test gets a fresh fixture
 * whose subscriptions count balance changes and collect increases, while the controller itself is
 * reached through static calls. Writes wait in the preference store until Frame runs, but
 * listeners hear of a change during the call that makes it.
 */
#include "game/state/CurrencyBallance.h"
#include "game/state/CurrencyController.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/core/Event.h"
#include "engine/persist/PrefStore.h"
#include "engine/ui/Text.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Vantorel::CurrencyController;

// Counts what the two events announce.
class CurrencyTest : public ::testing::Test, protected GameTestWorld {
protected:
    // Declared before the subscriptions whose callbacks write to them: members are destroyed in
    // reverse order, so both outlive the subscription objects.
    int changes = 0;
    std::vector<float> increases;
    engine::Subscription changed = CurrencyController::onBalanceChanged.Subscribe([this] { ++changes; });
    engine::Subscription increased =
        CurrencyController::onBallanceIncreased.Subscribe([this](float amount) { increases.push_back(amount); });
};

TEST_F(CurrencyTest, CreditAddsToBalanceAndTotalAndAnnouncesOnce)
{
    CurrencyController::CreditBalance(0, 100.0f);
    EXPECT_FLOAT_EQ(CurrencyController::GetBalance(0), 5100.0f);
    EXPECT_FLOAT_EQ(CurrencyController::GetTotalEarning(0), 100.0f);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(increases, std::vector<float>{100.0f});
    EXPECT_EQ(prefs().PendingCount(), 2u) << "nothing is flushed in the middle of the frame";
    EXPECT_TRUE(prefs().FlushRequested());
    Frame();
    EXPECT_EQ(prefs().PendingCount(), 0u) << "balance and total reach the disk with the frame's flush";
    EXPECT_FLOAT_EQ(CurrencyController::GetBalance(1), 0.0f) << "other currencies untouched";
}

TEST_F(CurrencyTest, DebitNeedsTheWholeAmount)
{
    struct Case {
        const char* name;
        float balance;
        float amount;
        bool paid;
        float after;
    };
    const Case cases[] = {
        {"exact balance", 3.0f, 3.0f, true, 0.0f},
        {"more than enough", 10.0f, 2.5f, true, 7.5f},
        {"short by a fraction", 2.9f, 3.0f, false, 2.9f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CurrencyController::SetBalance(2, c.balance);
        // Only the debit may count below, whatever setting up the balance announced.
        changes = 0;
        EXPECT_EQ(CurrencyController::DebitBalance(2, c.amount), c.paid);
        EXPECT_FLOAT_EQ(CurrencyController::GetBalance(2), c.after);
        EXPECT_EQ(changes, c.paid ? 1 : 0);
        EXPECT_FLOAT_EQ(CurrencyController::GetTotalEarning(2), 0.0f) << "a debit never lowers the total";
    }
    // Covers SetBalance too: lifting the balance from 0 to 10 for the second case is not reported
    // as an increase.
    EXPECT_TRUE(increases.empty());
}

TEST_F(CurrencyTest, IndexOutsideTheThreeCurrenciesIsHarmless)
{
    for (const int index : {-1, 3, 1000}) {
        EXPECT_FLOAT_EQ(CurrencyController::GetBalance(index), 0.0f);
        CurrencyController::SetBalance(index, 5.0f);
        CurrencyController::SetTotalEarning(index, 5.0f);
        CurrencyController::CreditBalance(index, 5.0f);
        // A debit of 0 would be covered even by a balance of 0, so the refusal has to come from
        // the index.
        EXPECT_FALSE(CurrencyController::DebitBalance(index, 0.0f));
    }
    EXPECT_EQ(prefs().PendingCount(), 0u);
    EXPECT_EQ(changes, 0);
}

TEST_F(CurrencyTest, LargeBalanceSurvivesExactlyWhileShownInSevenDigits)
{
    auto& display = world().CreateObject("CoinBalance");
    auto& text = display.AddComponent<engine::Text>();
    display.AddComponent<Vantorel::CurrencyBallance>().currencyIndex = 0;
    Frame();
    EXPECT_EQ(text.text, "5000");

    // 5000 + 16772215 is 2^24 − 1, still exact in a float. Only the text is rounded, to seven
    // digits, and it changes within the credit, with no Frame in between.
    CurrencyController::CreditBalance(0, 16772215.0f); // 16777215: 8 significant digits
    EXPECT_EQ(CurrencyController::GetBalance(0), 16777215.0f);
    EXPECT_EQ(text.text, "1.677722E+07");
    Reopen();
    EXPECT_EQ(CurrencyController::GetBalance(0), 16777215.0f);
    EXPECT_EQ(CurrencyController::GetTotalEarning(0), 16772215.0f);
}

TEST_F(CurrencyTest, DisplayFollowsItsCurrencyUntilDestroyed)
{
    // The fixture's own subscription is already in this count, so the end of the test compares
    // against it rather than against a fixed number.
    const auto listenersBefore = CurrencyController::onBalanceChanged.ListenerCount();
    auto& display = world().CreateObject("RubyBalance");
    auto& text = display.AddComponent<engine::Text>();
    display.AddComponent<Vantorel::CurrencyBallance>().currencyIndex = 2;
    world().CreateObject("NoText").AddComponent<Vantorel::CurrencyBallance>();
    Frame();
    EXPECT_EQ(text.text, "0");
    CurrencyController::CreditBalance(2, 2.5f);
    EXPECT_EQ(text.text, "2.5");
    CurrencyController::CreditBalance(0, 1.0f);
    EXPECT_EQ(text.text, "2.5");

    world().Destroy(display);
    Frame();
    EXPECT_EQ(CurrencyController::onBalanceChanged.ListenerCount(), listenersBefore + 1) << "only the text-less one";
}

} // namespace

namespace {

// Saves of the float days load, and what is written now still reads as a
// float where an older build would look.
TEST_F(CurrencyTest, BalanceTextsReadBothWays)
{
    const struct {
        const char* stored;
        double balance;
    } old[] = {{"1.330662E+12", 1.330662e12}, {"16777215", 16777215.0}, {"2.9", 2.9}, {"5000", 5000.0}};
    for (const auto& c : old) {
        // Written past the controller, so GetBalance has to read the stored text afresh each time.
        // 2.9 must come back as the double; parsed as a float it would be about 2.9000001 and fail
        // the exact comparison.
        Vantorel::CPlayerPrefs::SetString("coin", c.stored);
        EXPECT_EQ(CurrencyController::GetBalance(0), c.balance) << c.stored;
    }
    // Floats near 1e12 lie 65536 apart, so GetFloat drops the 800 that the stored text keeps in
    // full.
    CurrencyController::SetBalance(0, 1.0e12 + 800.0);
    EXPECT_EQ(Vantorel::CPlayerPrefs::GetString("coin"), "1000000000800");
    EXPECT_EQ(Vantorel::CPlayerPrefs::GetFloat("coin"), 1.0e12f);
    CurrencyController::SetBalance(2, 2.5);
    EXPECT_EQ(Vantorel::CPlayerPrefs::GetString("ruby"), "2.5");
}

} // namespace
