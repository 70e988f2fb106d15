/*
 * Applies purchases, exchanges, rewards, sales and merges to the saved state, and decides where a
 * dropped plane goes. A purchase works out its price, checks the balance, debits, and only then
 * writes the new price, level or boost time, so a failed debit leaves the rest untouched. The
 * refusal functions run the same checks read-only. Prices, counts and levels go through Utils and
 * money through CurrencyController; nothing is kept here between calls. Planes are neither parked
 * nor removed here: the caller acts on the returned outcome.
 */
#include "game/state/Rules.h"

#include "engine/format/Rounding.h"
#include "game/state/CurrencyController.h"
#include "game/state/Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Vantorel {

namespace {

constexpr std::int64_t MAX_PRICE = std::numeric_limits<std::int64_t>::max();

// price × (1 + percent / 100), the factor in single precision, truncated;
// never negative, saturated at the 64-bit range, unchanged when the factor
// is no number.
std::int64_t RaisedCoinPrice(std::int64_t price, float percent)
{
    // Truncation can swallow a small raise: 10 raised by 5 percent is about 10.5 and stays 10, and
    // a price of 0 stays 0.
    const double raised = static_cast<double>(price) * static_cast<double>(1.0f + percent / 100.0f);
    if (std::isnan(raised)) {
        return price;
    }
    return std::max<std::int64_t>(0, engine::format::SaturatingToInt64(raised));
}

std::int64_t RaisedRubyPrice(std::int64_t price, std::int64_t step)
{
    // The room left is tested by subtraction because price + step itself could overflow, which is
    // undefined for signed integers. With a step of 2, a price one below the maximum returns the
    // maximum. A step of 0 or less skips the test, as subtracting a negative step would overflow
    // too.
    if (step > 0 && price > MAX_PRICE - step) {
        return MAX_PRICE;
    }
    return std::max<std::int64_t>(0, price + step);
}

// Whether the balance covers the amount; "not covered" is the test, so no number is refused too.
bool Covers(Currency currency, double amount)
{
    return CurrencyController::GetBalance(currency) >= amount;
}

Currency PlaneCurrency(const PlaneOffer& offer)
{
    // With rubyFrom at 6, index 5 sells for coins and index 6 for rubies.
    return offer.index >= offer.rubyFrom ? Currency::Ruby : Currency::Coin;
}

// A negative stored price (a damaged store) must not turn the debit into a credit.
std::int64_t PlanePrice(const PlaneOffer& offer)
{
    const bool inRubies = PlaneCurrency(offer) == Currency::Ruby;
    return std::max<std::int64_t>(0, inRubies ? Utils::GetPriceRuby(offer.index) : Utils::GetPrice(offer.index));
}

float ExchangeCost(float amount, int rate)
{
    // The check and the debit both take their cost from here, so they compare and charge the same
    // rounded float.
    return amount * static_cast<float>(rate);
}

} // namespace

Refusal PlaneRefusal(const PlaneOffer& offer)
{
    // An unknown kind would take the money and deliver nothing.
    if (offer.index < 0 || offer.index >= offer.kinds) {
        return Refusal::UnknownPlane;
    }
    // Money is tested before parking: a player short of both is told about the money.
    if (!Covers(PlaneCurrency(offer), static_cast<double>(PlanePrice(offer)))) {
        return NotEnough(PlaneCurrency(offer));
    }
    return offer.placeFree ? Refusal::None : Refusal::NoParkingSpace;
}

PlanePurchase BuyPlane(const PlaneOffer& offer)
{
    PlanePurchase outcome;
    outcome.refusal = PlaneRefusal(offer);
    // For an unknown kind no price is read or reported, so nextPrice stays 0.
    if (outcome.refusal == Refusal::UnknownPlane) {
        return outcome;
    }
    outcome.currency = PlaneCurrency(offer);
    const std::int64_t price = PlanePrice(offer);
    // A refusal for money or parking still reports the currency and the unchanged price.
    outcome.nextPrice = price;
    if (!outcome.Done()) {
        return outcome;
    }
    // The stored price rises only after this succeeds; raised earlier, a failed debit would leave
    // the plane dearer with nothing bought.
    if (!CurrencyController::DebitBalance(outcome.currency, static_cast<double>(price))) {
        outcome.refusal = NotEnough(outcome.currency);
        return outcome;
    }
    outcome.paid = price;
    if (outcome.currency == Currency::Ruby) {
        outcome.nextPrice = RaisedRubyPrice(price, offer.rubyStep);
        Utils::SetPriceRuby(offer.index, outcome.nextPrice);
    } else {
        outcome.nextPrice = RaisedCoinPrice(price, offer.raisePercent);
        Utils::SetPrice(offer.index, outcome.nextPrice);
    }
    return outcome;
}

Refusal AirlineRefusal(int level, const AirlineTerms& terms)
{
    // Levels are bought strictly in order and never go down: only the next one sells.
    if (level != terms.owned + 1 || level > terms.last) {
        return Refusal::NotForSale;
    }
    return Covers(Currency::Speed, static_cast<double>(terms.nextPrice)) ? Refusal::None : Refusal::NotEnoughSpeedCoins;
}

AirlinePurchase BuyAirline(int level, const AirlineTerms& terms)
{
    AirlinePurchase outcome;
    // Set before the check, so a refusal reports the level still owned.
    outcome.level = terms.owned;
    outcome.refusal = AirlineRefusal(level, terms);
    if (!outcome.Done()) {
        return outcome;
    }
    if (!CurrencyController::DebitBalance(Currency::Speed, static_cast<double>(terms.nextPrice))) {
        outcome.refusal = Refusal::NotEnoughSpeedCoins;
        return outcome;
    }
    Utils::SetUnlockedAirlineLevel(level);
    outcome.level = level;
    outcome.paid = terms.nextPrice;
    return outcome;
}

Refusal ExchangeRefusal(float amount, int rate)
{
    const float cost = ExchangeCost(amount, rate);
    // An infinite cost would be covered by an infinite (damaged) balance.
    return std::isfinite(cost) && Covers(Currency::Coin, cost) ? Refusal::None : Refusal::NotEnoughCoins;
}

CoinExchange ExchangeCoins(float amount, int rate)
{
    CoinExchange outcome;
    const float cost = ExchangeCost(amount, rate);
    // The debit runs only once the check has passed, and speed coins are credited only after it: 5
    // at a rate of 200 take 1000 coins.
    if (ExchangeRefusal(amount, rate) != Refusal::None || !CurrencyController::DebitBalance(Currency::Coin, cost)) {
        outcome.refusal = Refusal::NotEnoughCoins;
        return outcome;
    }
    CurrencyController::CreditBalance(Currency::Speed, amount);
    outcome.cost = cost;
    outcome.gained = amount;
    return outcome;
}

Refusal BoostRefusal(int rubies)
{
    return Covers(Currency::Ruby, static_cast<double>(rubies)) ? Refusal::None : Refusal::NotEnoughRubies;
}

BoostPurchase BuyBoost(int rubies, int seconds)
{
    BoostPurchase outcome;
    // The debit is itself the check here; when it fails, the time still left is reported
    // unchanged.
    if (!CurrencyController::DebitBalance(Currency::Ruby, static_cast<double>(rubies))) {
        outcome.refusal = Refusal::NotEnoughRubies;
        outcome.remaining = Utils::GetSpeedX2RemainingTime();
        return outcome;
    }
    // A running boost is extended; the sum is formed in single precision.
    outcome.remaining = Utils::GetSpeedX2RemainingTime() + static_cast<float>(seconds);
    // The setter counts from now and replaces the old end time, so the sum must include what was
    // left: 40 seconds running plus 60 bought stores 100.
    Utils::SetSpeedX2RemainingTime(outcome.remaining);
    outcome.paid = rubies;
    return outcome;
}

LevelClaim ClaimLevel(int level, bool addsPlace, std::optional<Currency> currency, int amount)
{
    LevelClaim outcome;
    if (addsPlace) {
        // Adding 1.0 makes the sum a double, so a count at the top of the int range cannot
        // overflow before it is converted back.
        Utils::SetNumOfSlot(engine::format::SaturatingToInt(Utils::GetNumOfSlot() + 1.0));
        Utils::SetNumOfPlaces(engine::format::SaturatingToInt(Utils::GetNumOfPlaces() + 1.0));
        outcome.addedPlace = true;
    }
    if (currency) {
        CurrencyController::CreditBalance(*currency, static_cast<double>(amount));
        outcome.currency = *currency;
        outcome.amount = amount;
    }
    // The reward above does not depend on this list; wasPending tells the caller whether the level
    // was in it. One entry is removed per claim, and the list is written back only if it changed.
    std::vector<int> pending = Utils::GetPendingLevelBonus();
    if (const auto paid = std::find(pending.begin(), pending.end(), level); paid != pending.end()) {
        pending.erase(paid);
        Utils::SetPendingLevelBonus(pending);
        outcome.wasPending = true;
    }
    return outcome;
}

Payment Pay(Currency currency, double amount)
{
    CurrencyController::CreditBalance(currency, amount);
    return Payment{currency, amount};
}

Payment SellPlane(int level, float share)
{
    // Levels count from 1 and price indexes from 0: level 3 reads index 2, and level 0 or below
    // falls back to index 0.
    const int index = level > 0 ? level - 1 : 0;
    // This is the current coin price, raises from earlier purchases included, even for a plane
    // sold for rubies. At a share of 0.5, a price of 5 pays 2 and a price of 7 pays 4 in the
    // default rounding mode.
    const auto price = static_cast<double>(std::max<std::int64_t>(0, Utils::GetPrice(index)));
    // Halves to the even neighbour: the rounding mode's own.
    return Pay(Currency::Coin, std::nearbyint(price * static_cast<double>(share)));
}

MergeResult MergePlanes(int level, float pointBase)
{
    MergeResult outcome;
    outcome.mergedLevel = engine::format::SaturatingToInt(level + 1.0);
    // The stored best only ever rises here; merging lower planes leaves it alone.
    if (Utils::GetUnlockedPlaneLevel() < outcome.mergedLevel) {
        Utils::SetUnlockedPlaneLevel(outcome.mergedLevel);
        outcome.newBest = true;
    }
    // The points are only reported, not added to the stored experience.
    outcome.experience = MergeExperience(level, pointBase);
    return outcome;
}

int MergeExperience(int level, float pointBase)
{
    // A base of 2.5 at level 2 gives 6.25, so 6 points.
    return engine::format::TruncateToInt(std::pow(pointBase, static_cast<float>(level)));
}

Drop DecideDrop(const DropSpot& spot)
{
    // Another place wins over the runway and the bin, even when the plane is near those as well.
    if (spot.overOtherPlace) {
        switch (spot.holds) {
        case PlaceHolds::Nothing:
            return {DropKind::Move, Refusal::None};
        case PlaceHolds::FlyingPlane:
            return {DropKind::PutBack, Refusal::PlaneFlying};
        case PlaceHolds::Busy:
            return {DropKind::PutBack, Refusal::PlaceBusy};
        // With a highest level of 10, two planes of level 4 merge, while two of level 10 swap.
        case PlaceHolds::Plane:
            // Two of one level merge, but not beyond the highest; anything else swaps.
            if (spot.otherLevel == spot.level && spot.level < spot.highestLevel) {
                return {DropKind::Merge, Refusal::None};
            }
            return {DropKind::Swap, Refusal::None};
        }
    }
    // A full runway does not end the decision: a plane also near the bin is sold, and RunwayFull
    // is reported only when the bin is not near.
    if (spot.nearRunway && !spot.runwayFull) {
        return {DropKind::TakeOff, Refusal::None};
    }
    if (spot.nearBin) {
        return {DropKind::Sell, Refusal::None};
    }
    return {DropKind::PutBack, spot.nearRunway ? Refusal::RunwayFull : Refusal::None};
}

} // namespace Vantorel
