#pragma once

#include "game/state/prefs/StoreWatch.h"

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class Image;
}

namespace Vantorel {

class HomeController;

// The home screen's buy button dims while a press would be refused (too
// few coins for the next plane, or no empty place), and stays pressable to
// say why.
class BuyButtonLook final : public engine::Behaviour<BuyButtonLook> {
public:
    engine::Image* look = nullptr; // the button's image

    // Follows balances, prices and the grid within the step they change.
    void FixedUpdate() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    StoreWatch<const HomeController*, std::uint64_t> watch; // with the grid's occupancy stamp
};

} // namespace Vantorel
