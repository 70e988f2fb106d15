#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace Vantorel {

// The home screen's buy button dims while a press would be refused (too
// few coins for the next plane, or no empty place), and stays pressable to
// say why.
class BuyButtonLook final : public engine::Behaviour<BuyButtonLook> {
public:
    engine::Image* look = nullptr; // the button's image

    // Follows balances and the grid every fixed step.
    void FixedUpdate() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
