#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
}

namespace Vantorel {

// One row of the shop's airline list: row i (its position among its
// siblings) sells airline level i + 2.
class AirlineItem final : public engine::Behaviour<AirlineItem> {
public:
    // The row against the unlocked airline level; the values index `buttonSprites`.
    enum class State { Owned = 0, Buyable = 1, Locked = 2 };

    engine::Image* currency = nullptr;
    engine::Text* price = nullptr;
    std::vector<std::string> buttonSprites; // by State
    engine::Button* buyBtn = nullptr;
    // Optional: names the row's level and what it multiplies every lap's pay by.
    engine::Text* levelText = nullptr; // "Airline level 2"
    engine::Text* gainText = nullptr;  // "×1.1 coins per lap"

    // The row's position: 0 sells airline level 2.
    [[nodiscard]] int Row() const;
    // The airline level this row sells.
    [[nodiscard]] int Level() const { return Row() + 2; }
    // Show the row in a state; only the next level, affordable, can be pressed.
    void UpdateAirlineItem(State type);
    // The same with the speed-coin balance already read.
    void UpdateAirlineItem(State type, double speedCoins);
    // The buy button: the shop this row belongs to buys its level.
    void OnBuyClick();

    // What the last refresh showed.
    [[nodiscard]] State Shown() const { return shown; }

    static void DeclareFields(engine::FieldList& fields);

private:
    // The buy button's picture, found once: the refresh runs every fixed step.
    [[nodiscard]] engine::Image* ButtonLook();

    engine::Image* buttonLook = nullptr;
    State shown = State::Locked;
};

} // namespace Vantorel
