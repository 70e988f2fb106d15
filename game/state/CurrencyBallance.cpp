#include "game/state/CurrencyBallance.h"

#include "engine/format/NumberFormat.h"
#include "framework/widgets/CExtension.h"
#include "game/state/CurrencyController.h"

#include "engine/ui/Text.h"

#include <bit>
#include <cstdint>

namespace Vantorel {

void CurrencyBallance::Start()
{
    ShowBalance();
    subscription = CurrencyController::onBalanceChanged.Subscribe([this] { ShowBalance(); });
}

void CurrencyBallance::OnDestroy()
{
    subscription.Reset();
}

void CurrencyBallance::ShowBalance()
{
    auto* text = Object().GetComponent<engine::Text>();
    if (text == nullptr) {
        return;
    }
    // Every balance change reaches every display; one whose balance and text
    // are as it left them keeps them rather than formatting them again.
    const double balance = CurrencyController::GetBalance(currencyIndex);
    if (shownBalance && std::bit_cast<std::uint64_t>(*shownBalance) == std::bit_cast<std::uint64_t>(balance)
        && text->text == shownText) {
        return;
    }
    CExtension::SetText(*text, engine::format::FormatGeneral(balance, 7));
    shownBalance = balance;
    shownText = text->text;
}

void CurrencyBallance::DeclareFields(engine::FieldList& fields)
{
    fields.Field("currencyIndex", &CurrencyBallance::currencyIndex);
}

} // namespace Vantorel
