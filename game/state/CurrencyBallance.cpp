#include "game/state/CurrencyBallance.h"

#include "engine/format/NumberFormat.h"
#include "framework/widgets/CExtension.h"
#include "game/state/CurrencyController.h"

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
    CExtension::SetText(Object(), engine::format::FormatGeneral(CurrencyController::GetBalance(currencyIndex), 7));
}

void CurrencyBallance::DeclareFields(engine::FieldList& fields)
{
    fields.Field("currencyIndex", &CurrencyBallance::currencyIndex);
}

} // namespace Vantorel
