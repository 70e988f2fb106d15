#pragma once

namespace Vantorel {

// What a new player level pays. The two park kinds add one parking place and
// one runway slot; the ruby one pays rubies on top.
enum class BonusType { Coin = 0, Ruby = 1, Park_Airline = 2, Park_Airline_Ruby = 3 };

} // namespace Vantorel
