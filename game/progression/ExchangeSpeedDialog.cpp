/*
 * Turns the typed text into an amount of speed coins, shows its cost and trades coins for it.
 * OnValueChanged stores the amount, and the cost, the dimming and the exchange all work from that
 * stored value, not from the text in the field.
 */
#include "game/progression/ExchangeSpeedDialog.h"

#include "game/field/HomeController.h"
#include "game/progression/GameTables.h"
#include "game/state/CurrencyController.h"
#include "game/state/Rules.h"
#include "game/progression/Refusals.h"

#include "framework/audio/Sound.h"
#include "framework/toast/Toast.h"
#include "framework/widgets/CExtension.h"

#include "engine/format/NumberFormat.h"
#include "engine/format/NumberParse.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace Vantorel {

int ExchangeSpeedDialog::ConversionRate() { return GameTables::Economy().Get().exchangeRate; }

namespace {

void Show(engine::Text* text, const std::string& value)
{
    if (text != nullptr) {
        CExtension::SetText(*text, value);
    }
}

} // namespace

void ExchangeSpeedDialog::DeclareFields(engine::FieldList& fields)
{
    fields.Field("valueTxt", &ExchangeSpeedDialog::valueTxt)
        .Field("conversionRateTxt", &ExchangeSpeedDialog::conversionRateTxt)
        .Field("amountInput", &ExchangeSpeedDialog::amountInput)
        .Field("confirmLook", &ExchangeSpeedDialog::confirmLook)
        .Operation("OnValueChanged", &ExchangeSpeedDialog::OnValueChanged)
        .Operation("ExchangeClick", &ExchangeSpeedDialog::ExchangeClick);
}

void ExchangeSpeedDialog::FixedUpdate()
{
    // Read once, so the watch and the refusal test work with the same rate.
    const int rate = CONVERSION_RATE;
    if (watch.Moved(amount, rate)) {
        CExtension::SetRefusedLook(confirmLook, ExchangeRefusal(amount, rate) != Refusal::None);
    }
}

void ExchangeSpeedDialog::ShowDialog()
{
    // CONVERSION_RATE is an object that converts to int; the cast makes that conversion explicit
    // for the overloaded to_string.
    Show(conversionRateTxt, std::to_string(static_cast<int>(CONVERSION_RATE)));
}

float ExchangeSpeedDialog::Cost() const
{
    // At a rate of 50, an amount of 3 costs 150. A float holds whole numbers exactly only up to
    // 16777216, so larger costs may be rounded.
    return amount * static_cast<float>(CONVERSION_RATE);
}

void ExchangeSpeedDialog::OnValueChanged()
{
    if (amountInput == nullptr) {
        return;
    }
    const std::string text = amountInput->GetText();
    // A lone minus sign is a number still being typed: it counts as zero and the field is left as
    // it is.
    if (text.empty() || text == "-") {
        amount = 0.0f;
        Show(valueTxt, "0");
        return;
    }
    const auto parsed = engine::format::ParseInt(text);
    if (!parsed) {
        return; // too many digits: the last amount stands
    }
    amount = static_cast<float>(*parsed);
    if (*parsed < 0) {
        // In float and 64 bits, so that the int minimum turns positive too.
        amount = -amount;
        // Typing -5 puts 5 in the field; -2147483648 becomes 2147483648, which an int could not
        // hold.
        amountInput->SetText(std::to_string(-static_cast<long long>(*parsed)));
    }
    Show(valueTxt, engine::format::FormatGeneral(Cost()));
}

ExchangeSpeedDialog::Exchange ExchangeSpeedDialog::Trade() const
{
    // This carries out the exchange and does not merely test it, so calling it along with
    // ExchangeClick trades twice. Every refusal is reported as NotEnoughCoins.
    return ExchangeCoins(amount, CONVERSION_RATE).Done() ? Exchange::Done : Exchange::NotEnoughCoins;
}

void ExchangeSpeedDialog::ExchangeClick()
{
    // Played before the outcome is known, so a refused press is heard as well.
    Sound::PlayEffect(Sound::Others::Buy, 1.0f);
    const CoinExchange traded = ExchangeCoins(amount, CONVERSION_RATE);
    // A refusal leaves the panel open with the amount kept.
    if (!traded.Done()) {
        TellRefusal(traded.refusal);
    } else if (home != nullptr) {
        home->CloseDialog();
    }
}

} // namespace Vantorel
