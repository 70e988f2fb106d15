#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
}

namespace Vantorel {

// One row of the shop's plane list. Its plane index is its position among
// its siblings: the first row sells plane index 0.
class PlaneItem final : public engine::Behaviour<PlaneItem> {
public:
    // What the price is shown in: nothing while the row is locked.
    enum class Currency { None, Coin, Ruby };

    engine::Image* currency = nullptr;
    engine::Image* plane = nullptr;
    engine::Text* price = nullptr;
    std::string activePlane;
    std::string inactivePlane;
    std::string greenBtn;
    std::string lockBtn;
    std::string coinSprite;
    std::string rubySprite;
    engine::Button* buyBtn = nullptr;

    // The plane index this row sells.
    [[nodiscard]] int PlaneIndex() const;
    // Show the row available (with its price, pressable, dimmed while the
    // balance in its currency does not cover it or no parking place is free)
    // or locked.
    void UpdatePlaneItem(bool visible);
    // The same with the balance in the row's currency and the grid already read.
    void UpdatePlaneItem(bool visible, double balance, bool placeFree);
    // The buy button: the shop this row belongs to buys its plane.
    void OnBuyClick();

    // What the last refresh showed.
    [[nodiscard]] bool Available() const { return available; }
    [[nodiscard]] Currency ShownCurrency() const { return shownCurrency; }

    static void DeclareFields(engine::FieldList& fields);

private:
    // The buy button's picture, found once: the refresh runs every fixed step.
    [[nodiscard]] engine::Image* ButtonLook();

    engine::Image* buttonLook = nullptr;
    bool available = false;
    bool shown = false; // filled in once at least
    std::int64_t shownCost = 0;
    bool shownRefused = false;
    Currency shownCurrency = Currency::None;
};

} // namespace Vantorel
