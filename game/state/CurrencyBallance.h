#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <optional>
#include <string>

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
    // What this display last showed, and the text it wrote for it.
    std::optional<double> shownBalance;
    std::string shownText;
};

} // namespace Vantorel
