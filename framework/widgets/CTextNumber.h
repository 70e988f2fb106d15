#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

// Shows an int in the text element on its own object.
class CTextNumber final : public engine::Behaviour<CTextNumber> {
public:
    int defaultValue = 0;
    int number = 0;

    // The number shown.
    [[nodiscard]] int Number() const { return number; }
    // Store the number and show it.
    void SetNumber(int value);
    // Show the number as plain decimal digits.
    void UpdateUI();

    // Starts from defaultValue.
    void Awake() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
