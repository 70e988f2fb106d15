#pragma once

#include "game/state/prefs/StoreWatch.h"

#include "engine/core/Component.h"
#include "engine/persist/DataFile.h"

namespace engine {
class Image;
class InputField;
class Text;
}

namespace Vantorel {

class HomeController;

// The exchange panel: the player types how many speed coins they want and
// pays CONVERSION_RATE coins for each.
class ExchangeSpeedDialog final : public engine::Behaviour<ExchangeSpeedDialog> {
    static int ConversionRate();

public:
    // The home scene it serves, handed over by the home controller when it wakes.
    HomeController* home = nullptr;
    // Coins per speed coin (assets/data/economy.json).
    static constexpr engine::DataValue<int, &ConversionRate> CONVERSION_RATE{};

    enum class Exchange { Done, NotEnoughCoins };

    engine::Text* valueTxt = nullptr;          // what the wanted amount costs
    engine::Text* conversionRateTxt = nullptr;
    engine::InputField* amountInput = nullptr; // an integer field
    engine::Image* confirmLook = nullptr;      // dimmed while the coins do not cover the cost
    float amount = 0.0f; // speed coins wanted, as last read; kept between openings

    // Called right after the panel is made visible; the field keeps its text.
    void ShowDialog();
    // The field changed: read the amount and show its cost. A text that is
    // no 32-bit number changes nothing; a negative one turns positive.
    void OnValueChanged();
    // The exchange button: the sound, then the exchange (closing the panel) or the coins toast.
    void ExchangeClick();
    // Moves the amount's cost in coins into `amount` speed coins when the
    // coins cover it (a cost that is no finite number never does).
    [[nodiscard]] Exchange Trade() const;
    // What `amount` costs: amount × CONVERSION_RATE in single precision.
    [[nodiscard]] float Cost() const;

    // The confirm button dims as the coins stop covering the cost (laps pay while it is open).
    void FixedUpdate() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    StoreWatch<float, int> watch; // the amount and the rate besides the coins
};

} // namespace Vantorel
