#pragma once

#include "game/state/Currency.h"

#include <cstdint>

namespace Vantorel {

// Why the game said no to the player. A refused action leaves the state as it was.
enum class Refusal : std::uint8_t {
    None,
    NotEnoughCoins,
    NotEnoughSpeedCoins,
    NotEnoughRubies,
    NoParkingSpace, // every place holds a plane or a box
    UnknownPlane,   // no plane kind of that index
    NotForSale,     // an airline level out of order, or past the last
    RunwayFull,     // a plane dropped on the runway with every slot taken
    PlaneFlying,    // a plane dropped on the place of one that is flying
    PlaceBusy,      // a plane dropped on a gift box or on a merge under way
};

[[nodiscard]] constexpr Refusal NotEnough(Currency currency)
{
    switch (currency) {
    case Currency::Coin:
        return Refusal::NotEnoughCoins;
    case Currency::Speed:
        return Refusal::NotEnoughSpeedCoins;
    case Currency::Ruby:
        return Refusal::NotEnoughRubies;
    }
    return Refusal::NotEnoughCoins;
}

// A plane bought from the buy button or a shop row.
struct [[nodiscard]] PlanePurchase {
    Refusal refusal = Refusal::None;
    Currency currency = Currency::Coin;
    std::int64_t paid = 0;      // what the balance lost
    std::int64_t nextPrice = 0; // the plane's price from now on
    [[nodiscard]] bool Done() const { return refusal == Refusal::None; }
};

// The next airline level bought with speed coins.
struct [[nodiscard]] AirlinePurchase {
    Refusal refusal = Refusal::None;
    int level = 0; // the level owned now
    std::int64_t paid = 0;
    [[nodiscard]] bool Done() const { return refusal == Refusal::None; }
};

// Coins turned into speed coins.
struct [[nodiscard]] CoinExchange {
    Refusal refusal = Refusal::None;
    double cost = 0.0;   // coins taken
    double gained = 0.0; // speed coins given
    [[nodiscard]] bool Done() const { return refusal == Refusal::None; }
};

// Rubies spent on more double-speed time.
struct [[nodiscard]] BoostPurchase {
    Refusal refusal = Refusal::None;
    std::int64_t paid = 0;
    float remaining = 0.0f; // seconds the boost runs from now
    [[nodiscard]] bool Done() const { return refusal == Refusal::None; }
};

// A level's reward claimed from the level-up panel (never refused).
struct [[nodiscard]] LevelClaim {
    bool addedPlace = false; // one more parking place and one more runway slot
    Currency currency = Currency::Coin;
    double amount = 0.0; // credited in that currency; 0: none
    bool wasPending = false; // it was waiting for its claim (and waits no more)
};

// Money paid without a price: a lap, a sale, offline time, a goal, a video.
struct [[nodiscard]] Payment {
    Currency currency = Currency::Coin;
    double amount = 0.0; // 0: nothing was credited
};

// A merge of two planes of one level.
struct [[nodiscard]] MergeResult {
    int mergedLevel = 0;
    bool newBest = false; // the highest level reached so far
    int experience = 0;   // points for the player level
};

// What a parked plane let go of does: the place or spot it is over decides.
enum class DropKind : std::uint8_t { Move, Merge, Swap, TakeOff, Sell, PutBack };

struct [[nodiscard]] Drop {
    DropKind kind = DropKind::PutBack;
    // Why it went back to its place; None for a drop over nothing at all.
    Refusal refusal = Refusal::None;
};

} // namespace Vantorel
