#pragma once

namespace Vantorel {

// What a new player level pays. The two park kinds add one parking place and
// one runway slot; the ruby one pays rubies on top.
enum class BonusType { Coin = 0, Ruby = 1, Park_Airline = 2, Park_Airline_Ruby = 3 };

// Whether the reward adds a parking place and a runway slot.
[[nodiscard]] constexpr bool AddsPlace(BonusType type)
{
    return type == BonusType::Park_Airline || type == BonusType::Park_Airline_Ruby;
}

} // namespace Vantorel
