#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Vantorel {

// Shows one balance in the text on its own object and keeps it current.
class CurrencyBallance final : public engine::Behaviour<CurrencyBallance> {
public:
    int currencyIndex = 0;

    void Start() override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    void ShowBalance();
    engine::Subscription subscription;
};

} // namespace Vantorel
