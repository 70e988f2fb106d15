/*
 * Drives the panel that trades coins for speed coins at 10000 to one. Typed text passes through
 * the input field's filter and its change event into the dialog, which stores the amount, rewrites
 * the field when a sign has to go, and shows the cost. A click then trades that stored amount: it
 * either moves both balances and closes the panel, or shows a toast and leaves everything as it
 * was. Amounts and balances are floats, so the tests also cover values outside the int range and
 * values that are not finite.
 */
#include "PanelWorld.h"

#include "game/progression/ExchangeSpeedDialog.h"

#include "engine/ui/InputField.h"

#include <limits>

namespace {

using Vantorel::ExchangeSpeedDialog;

constexpr int COIN = 0;
constexpr int SPEED_COIN = 1;

// The exchange panel with its integer field bound to the panel, as the
// scene binds it; typing goes through the field as the driver's `type` does.
class ExchangeTest : public paneltest::PanelWorld {
protected:
    ExchangeTest()
    {
        auto& panel = Panel("ExchangeDialog");
        dialog = &panel.AddComponent<ExchangeSpeedDialog>();
        home->exchangeDialog = dialog;
        dialog->valueTxt = &TextOn(panel, "Value");
        dialog->conversionRateTxt = &TextOn(panel, "Rate");
        auto& fieldObject = world().CreateObject("ExchangeInput", &panel);
        fieldObject.AddComponent<engine::RectTransform>();
        input = &fieldObject.AddComponent<engine::InputField>();
        input->contentType = engine::InputField::ContentType::IntegerNumber;
        // Without this listener typed text would change the field but not reach the dialog's
        // amount or cost.
        input->Fields().FindField("onValueChanged")->addListener(*input, [this] { dialog->OnValueChanged(); });
        dialog->amountInput = input;
        Start();
    }

    void TypeAmount(const std::string& text) { input->ReplaceTyped(text); }
    [[nodiscard]] bool Open() const { return dialog->Object().ActiveSelf(); }

    ExchangeSpeedDialog* dialog = nullptr;
    engine::InputField* input = nullptr;
};

TEST_F(ExchangeTest, TheCostFollowsTheTypedAmount)
{
    struct Case {
        const char* typed;
        float amount;
        const char* cost;
        const char* field;
    };
    // Each row follows the one before: a text that does not parse keeps the last amount.
    const Case cases[] = {
        {"5", 5.0f, "50000", "5"},
        {"", 0.0f, "0", ""},
        {"12", 12.0f, "120000", "12"},
        {"-", 0.0f, "0", "-"},
        {"-7", 7.0f, "70000", "7"},
        {"1000", 1000.0f, "1E+07", "1000"},
        {"99999999999", 1000.0f, "1E+07", "99999999999"},
        {"x3", 3.0f, "30000", "3"},
        {"-2147483648", 2147483648.0f, "2.147484E+13", "2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeAmount(c.typed);
        EXPECT_EQ(dialog->amount, c.amount);
        EXPECT_EQ(dialog->valueTxt->text, c.cost);
        EXPECT_EQ(input->GetText(), c.field);
    }
}

TEST_F(ExchangeTest, Opening_ShowsTheRate_AndKeepsTheLastAmount)
{
    TypeAmount("4");
    home->CloseDialog();
    home->ShowExchangeDialog();
    EXPECT_EQ(dialog->conversionRateTxt->text, "10000");
    EXPECT_EQ(input->GetText(), "4");
    EXPECT_EQ(dialog->amount, 4.0f);
}

// The same amount is tried one coin short and then at the exact cost of 3 × 10000. The second
// click needs no new typing because a refusal keeps the amount.
TEST_F(ExchangeTest, ThreeSpeedCoins_NeedExactlyThirtyThousandCoins)
{
    home->ShowExchangeDialog();
    TypeAmount("3");
    SetBalance(COIN, 29999.0f);
    dialog->ExchangeClick();
    EXPECT_EQ(toasts, (std::vector<std::string>{"Not enough coins!"}));
    EXPECT_EQ(Balance(COIN), 29999.0f);
    EXPECT_EQ(Balance(SPEED_COIN), 0.0f);
    EXPECT_TRUE(Open()) << "a refusal leaves the panel open";

    SetBalance(COIN, 30000.0f);
    dialog->ExchangeClick();
    EXPECT_EQ(Balance(COIN), 0.0f);
    EXPECT_EQ(Balance(SPEED_COIN), 3.0f);
    EXPECT_FALSE(Open());
}

// Zero costs nothing and so passes the balance check; the panel closes as after any completed
// trade, without a toast.
TEST_F(ExchangeTest, ExchangingNothing_ClosesThePanel_AndMovesNothing)
{
    home->ShowExchangeDialog();
    SetBalance(COIN, 500.0f);
    TypeAmount("0");
    dialog->ExchangeClick();
    EXPECT_FALSE(Open());
    EXPECT_EQ(Balance(COIN), 500.0f);
    EXPECT_EQ(Balance(SPEED_COIN), 0.0f);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(ExchangeTest, ACostBeyondTheBalanceOrNoFiniteNumber_IsRefused)
{
    home->ShowExchangeDialog();
    SetBalance(COIN, std::numeric_limits<float>::max());
    TypeAmount("-2147483648");
    dialog->ExchangeClick();
    EXPECT_EQ(Balance(SPEED_COIN), 2147483648.0f) << "2.1E+13 coins are there";
    // Infinity is not less than infinity, so a plain balance check would let this trade through
    // and leave inf - inf, which is NaN, as the coin balance. NaN fails every ordered comparison,
    // so both need an explicit test for a finite cost.
    SetBalance(COIN, std::numeric_limits<float>::infinity());
    dialog->amount = std::numeric_limits<float>::infinity();
    EXPECT_EQ(dialog->Trade(), ExchangeSpeedDialog::Exchange::NotEnoughCoins);
    dialog->amount = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(dialog->Trade(), ExchangeSpeedDialog::Exchange::NotEnoughCoins);
    EXPECT_EQ(Balance(SPEED_COIN), 2147483648.0f);
}

} // namespace
