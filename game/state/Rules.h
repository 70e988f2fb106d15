#pragma once

#include "game/state/Outcomes.h"

#include <cstdint>
#include <optional>

namespace Vantorel {

// The game's rules. Each reads and changes the game state (Utils and
// CurrencyController) and nothing else, and says what it did or why it
// would not: the components that call them play the outcome. The
// ...Refusal forms say, without changing anything, why the rule would
// refuse now (Refusal::None: it would not), for a button to show it.

// A plane kind offered at the buy button or a shop row, with the terms of the sale.
struct PlaneOffer {
    int index = 0;               // plane index
    int kinds = 0;               // plane kinds there are
    int rubyFrom = 0;            // first index sold for rubies
    std::int64_t rubyStep = 0;   // rubies a ruby price rises by per purchase
    float raisePercent = 0.0f;   // percent a coin price rises by per purchase
    bool placeFree = false;      // an empty parking place waits for it
};
[[nodiscard]] PlanePurchase BuyPlane(const PlaneOffer& offer);
[[nodiscard]] Refusal PlaneRefusal(const PlaneOffer& offer);

// The airline levels: the one owned, the last there is, and the price of the next.
struct AirlineTerms {
    int owned = 1;
    int last = 1;
    std::int64_t nextPrice = 0;
};
[[nodiscard]] AirlinePurchase BuyAirline(int level, const AirlineTerms& terms);
[[nodiscard]] Refusal AirlineRefusal(int level, const AirlineTerms& terms);

// `amount` speed coins at `rate` coins each (the cost formed in single precision).
[[nodiscard]] CoinExchange ExchangeCoins(float amount, int rate);
[[nodiscard]] Refusal ExchangeRefusal(float amount, int rate);

// One more stretch of double speed: `seconds` more for `rubies`.
[[nodiscard]] BoostPurchase BuyBoost(int rubies, int seconds);
[[nodiscard]] Refusal BoostRefusal(int rubies);

// The reward of a reached level: a place and a slot when `addsPlace`, and
// `amount` of the currency when there is one.
[[nodiscard]] LevelClaim ClaimLevel(int level, bool addsPlace, std::optional<Currency> currency, int amount);

// A credit without a price (a lap, offline time, a goal, a video), as given.
[[nodiscard]] Payment Pay(Currency currency, double amount);

// A plane of `level` sold at the bin: `share` of its coin price, halves to even.
[[nodiscard]] Payment SellPlane(int level, float share);

// Two planes of `level` merged; `pointBase`^level experience points.
[[nodiscard]] MergeResult MergePlanes(int level, float pointBase);
[[nodiscard]] int MergeExperience(int level, float pointBase);

// Where a parked plane was let go of.
enum class PlaceHolds : std::uint8_t { Nothing, Plane, FlyingPlane, Busy }; // Busy: a box, or a merge under way
struct DropSpot {
    bool overOtherPlace = false; // the nearest place is not the plane's own
    PlaceHolds holds = PlaceHolds::Nothing;
    int level = 0;        // the plane's
    int otherLevel = 0;   // the plane's on that place
    int highestLevel = 0; // no merge beyond it
    bool nearRunway = false;
    bool runwayFull = false;
    bool nearBin = false;
};
[[nodiscard]] Drop DecideDrop(const DropSpot& spot);

} // namespace Vantorel
