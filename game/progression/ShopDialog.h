#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

// The shop panel (plane kinds and airline levels). Its content arrives with the shop.
class ShopDialog final : public engine::Behaviour<ShopDialog> {
public:
    // Called right after the panel is made visible.
    void ShowDialog();
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
