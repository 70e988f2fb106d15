#include "tools/sim/Actions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace skyfleet::sim {

namespace {

constexpr std::size_t NONE = static_cast<std::size_t>(-1);

std::string Place(std::size_t index)
{
    return "place:" + std::to_string(index);
}

// A framework dialog over the field takes every touch, so it goes first (the
// rate offer: later). Then claims pay; closes only end what offers nothing
// more. In that order.
constexpr std::array PANEL_BUTTONS = {
    "RateNoButton",          "PauseContinueButton",
    "ClaimButton",           "ClaimOffEarningButton", "CloseMergePlaneButton", "CloseOffEarningButton",
    "CloseLevelBonusButton", "CloseShopButton",       "CloseCareerButton",     "CloseExchangeButton",
    "CloseSpeedX2Button",    "CloseRubyShopButton",
};

// --- what the grid offers ------------------------------------------------------

// Parked (not flying) planes of one level, highest level first, as pairs.
std::vector<std::pair<std::size_t, std::size_t>> MergePairs(const Observation& seen)
{
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (int level = static_cast<int>(seen.planePrices.size()); level >= 1; --level) {
        std::vector<std::size_t> same;
        for (std::size_t i = 0; i < seen.places.size(); ++i) {
            if (seen.places[i].level == level && !seen.places[i].flying) {
                same.push_back(i);
            }
        }
        for (std::size_t k = 0; k + 1 < same.size(); k += 2) {
            pairs.emplace_back(same[k + 1], same[k]);
        }
    }
    return pairs;
}

// The best parked plane, or NONE.
std::size_t BestParked(const Observation& seen)
{
    std::size_t best = NONE;
    for (std::size_t i = 0; i < seen.places.size(); ++i) {
        const auto& p = seen.places[i];
        if (p.level > 0 && !p.flying && (best == NONE || p.level > seen.places[best].level)) {
            best = i;
        }
    }
    return best;
}

// The weakest flying plane, or NONE.
std::size_t WorstFlying(const Observation& seen)
{
    std::size_t worst = NONE;
    for (std::size_t i = 0; i < seen.places.size(); ++i) {
        const auto& p = seen.places[i];
        if (p.flying && (worst == NONE || p.level < seen.places[worst].level)) {
            worst = i;
        }
    }
    return worst;
}

bool Affords(const Observation& seen, std::size_t index)
{
    const double balance = static_cast<int>(index) < seen.rubyPlaneIndex ? seen.coins : seen.rubies;
    return index < seen.planePrices.size() && balance >= seen.planePrices[index];
}

// The highest level with one parked plane and no partner whose kind the shop
// sells for coins the player has: buying its partner makes a merge. 0: none.
int LoneLevelToPair(const Observation& seen)
{
    const int kinds = std::min(seen.ShopKinds(), seen.rubyPlaneIndex);
    for (int level = kinds; level >= 2; --level) {
        if (seen.ParkedOfLevel(level) == 1 && Affords(seen, static_cast<std::size_t>(level - 1))) {
            return level;
        }
    }
    return 0;
}

// --- the panels' command sequences ------------------------------------------------

Commands ShopPurchase(std::size_t index)
{
    return {"click ShopButton", "click PlaneBuy" + std::to_string(index), "click CloseShopButton"};
}

Commands AirlinePurchase(int level, int exchange)
{
    Commands commands;
    if (exchange > 0) {
        // The exchange closes its panel itself once it has paid.
        commands = {"click ExchangeButton", "type ExchangeInput " + std::to_string(exchange),
                    "click ExchangeConfirmButton"};
    }
    const Commands shop = {"click ShopButton", "click ShopAirlineTab", "click AirlineBuy" + std::to_string(level),
                           "click CloseShopButton"};
    commands.insert(commands.end(), shop.begin(), shop.end());
    return commands;
}

const Commands BOOST = {"click BoostButton", "click BuySpeedX2Button", "click CloseSpeedX2Button"};

// --- the greedy player's plans ----------------------------------------------------

std::optional<Commands> Panels(const Observation& seen, std::mt19937& /*random*/)
{
    return ClearPanels(seen);
}

// A reached goal's reward, collected on the career's achievements tab.
std::optional<Commands> Achievement(const Observation& seen, std::mt19937& /*random*/)
{
    if (seen.collectable.empty()) {
        return std::nullopt;
    }
    return Commands{"click CareerButton", "click CareerAchievementsTab", "click Collect_" + seen.collectable.front(),
                    "click CloseCareerButton"};
}

std::optional<Commands> Merge(const Observation& seen, std::mt19937& /*random*/)
{
    const auto pairs = MergePairs(seen);
    if (pairs.empty()) {
        return std::nullopt;
    }
    return Commands{"drag " + Place(pairs.front().first) + " " + Place(pairs.front().second)};
}

// A flying plane comes home when a parked one could merge with it.
std::optional<Commands> CallHome(const Observation& seen, std::mt19937& /*random*/)
{
    for (std::size_t i = 0; i < seen.places.size(); ++i) {
        const auto& p = seen.places[i];
        if (p.flying && seen.ParkedOfLevel(p.level) > 0) {
            return Commands{"tap " + Place(i)};
        }
    }
    return std::nullopt;
}

// Rubies buy the best plane kind they can: a plane for good beats a boost.
std::optional<Commands> RubyPlane(const Observation& seen, std::mt19937& /*random*/)
{
    if (seen.EmptyPlaces() == 0) {
        return std::nullopt;
    }
    for (int index = seen.ShopKinds() - 1; index >= seen.rubyPlaneIndex; --index) {
        if (Affords(seen, static_cast<std::size_t>(index))) {
            return ShopPurchase(static_cast<std::size_t>(index));
        }
    }
    return std::nullopt;
}

// A higher kind from the shop once it costs less than the level-1 planes it
// would be merged from (their price rises with every purchase), when it can
// pair.
std::optional<Commands> ShopPlane(const Observation& seen, std::mt19937& /*random*/)
{
    const int empty = seen.EmptyPlaces();
    if (empty == 0) {
        return std::nullopt;
    }
    const int kinds = std::min(seen.ShopKinds(), seen.rubyPlaneIndex);
    for (int index = kinds - 1; index >= 1; --index) {
        const auto at = static_cast<std::size_t>(index);
        const double asLevelOnes = std::ldexp(static_cast<double>(seen.buyPrice), index);
        const bool pairs = seen.ParkedOfLevel(index + 1) > 0 || empty >= 2;
        if (pairs && Affords(seen, at) && seen.planePrices[at] < asLevelOnes) {
            return ShopPurchase(at);
        }
    }
    return std::nullopt;
}

std::optional<Commands> Buy(const Observation& seen, std::mt19937& /*random*/)
{
    // A lone level-1 plane on the last free place could never be merged.
    const bool canPair = seen.ParkedOfLevel(1) > 0 || seen.EmptyPlaces() >= 2;
    if (canPair && seen.EmptyPlaces() > 0 && seen.coins >= static_cast<float>(seen.buyPrice)) {
        return Commands{"click BuyButton"};
    }
    return std::nullopt;
}

// With no pair left to make, the shop sells a partner for a lone plane.
std::optional<Commands> CompletePair(const Observation& seen, std::mt19937& /*random*/)
{
    const int level = seen.EmptyPlaces() > 0 ? LoneLevelToPair(seen) : 0;
    if (level == 0) {
        return std::nullopt;
    }
    return ShopPurchase(static_cast<std::size_t>(level - 1));
}

// A full grid that cannot merge sells its weakest parked plane to make room
// for a partner of a better one.
std::optional<Commands> MakeRoom(const Observation& seen, std::mt19937& /*random*/)
{
    const int level = seen.EmptyPlaces() == 0 ? LoneLevelToPair(seen) : 0;
    if (level == 0) {
        return std::nullopt;
    }
    std::size_t weakest = NONE;
    for (std::size_t i = 0; i < seen.places.size(); ++i) {
        const auto& p = seen.places[i];
        if (p.level > 0 && p.level < level && !p.flying && (weakest == NONE || p.level < seen.places[weakest].level)) {
            weakest = i;
        }
    }
    if (weakest == NONE) {
        return std::nullopt;
    }
    return Commands{"drag " + Place(weakest) + " bin"};
}

// The next airline level, with the coins it needs exchanged, when the extra
// lap pay earns those coins back within the payback time.
std::optional<Commands> Airline(const Observation& seen, std::mt19937& /*random*/)
{
    if (seen.nextAirline == 0 || seen.exchangeRate <= 0) {
        return std::nullopt;
    }
    // In double: a balance beyond the int range (a tampered store) must not overflow.
    const double missing = std::max(0.0, seen.nextAirlinePrice - std::floor(static_cast<double>(seen.speedCoins)));
    const int exchange = static_cast<int>(missing);
    const double cost = static_cast<double>(exchange) * seen.exchangeRate;
    const double gainPerSecond = seen.runwayEarningPerSecond * seen.nextAirlineGain;
    if (cost > seen.coins || cost > gainPerSecond * AIRLINE_PAYBACK_SECONDS) {
        return std::nullopt;
    }
    return AirlinePurchase(seen.nextAirline, exchange);
}

// Rubies with nothing better to buy double the laps of the planes in the air.
std::optional<Commands> Boost(const Observation& seen, std::mt19937& /*random*/)
{
    const bool rubyPlaneOnSale = seen.ShopKinds() > seen.rubyPlaneIndex;
    if (rubyPlaneOnSale || seen.rubies < static_cast<float>(seen.boostCost) || seen.boostRemaining > 0.0 ||
        seen.flying == 0) {
        return std::nullopt;
    }
    return BOOST;
}

// The runway full with the best planes: a full runway flies its weakest plane
// no longer than a better one waits.
std::optional<Commands> Fly(const Observation& seen, std::mt19937& /*random*/)
{
    const std::size_t best = BestParked(seen);
    if (best == NONE) {
        return std::nullopt;
    }
    if (seen.flying < seen.slots) {
        return Commands{"drag " + Place(best) + " runway"};
    }
    const std::size_t worst = WorstFlying(seen);
    if (worst != NONE && seen.places[best].level > seen.places[worst].level) {
        return Commands{"tap " + Place(worst)};
    }
    return std::nullopt;
}

// --- the random player's plans ----------------------------------------------------

std::size_t AnyPlace(const Observation& seen, std::mt19937& random)
{
    return std::uniform_int_distribution<std::size_t>(0, seen.places.size() - 1)(random);
}

std::optional<Commands> Rest(const Observation& /*seen*/, std::mt19937& /*random*/)
{
    return Commands{};
}

std::optional<Commands> PressBuy(const Observation& /*seen*/, std::mt19937& /*random*/)
{
    return Commands{"click BuyButton"};
}

std::optional<Commands> AnyDrag(const Observation& seen, std::mt19937& random)
{
    if (seen.places.empty()) {
        return std::nullopt;
    }
    const std::size_t from = AnyPlace(seen, random);
    return Commands{"drag " + Place(from) + " " + Place(AnyPlace(seen, random))};
}

std::optional<Commands> AnyFlight(const Observation& seen, std::mt19937& random)
{
    if (seen.places.empty()) {
        return std::nullopt;
    }
    return Commands{"drag " + Place(AnyPlace(seen, random)) + " runway"};
}

std::optional<Commands> AnyTap(const Observation& seen, std::mt19937& random)
{
    if (seen.places.empty()) {
        return std::nullopt;
    }
    return Commands{"tap " + Place(AnyPlace(seen, random))};
}

std::optional<Commands> AnyShopPlane(const Observation& seen, std::mt19937& random)
{
    std::vector<std::size_t> affordable;
    for (std::size_t index = 0; index < static_cast<std::size_t>(seen.ShopKinds()); ++index) {
        if (Affords(seen, index)) {
            affordable.push_back(index);
        }
    }
    if (affordable.empty() || seen.EmptyPlaces() == 0) {
        return std::nullopt;
    }
    return ShopPurchase(affordable[std::uniform_int_distribution<std::size_t>(0, affordable.size() - 1)(random)]);
}

std::optional<Commands> AnyAirline(const Observation& seen, std::mt19937& /*random*/)
{
    if (seen.nextAirline == 0 || seen.speedCoins < static_cast<float>(seen.nextAirlinePrice)) {
        return std::nullopt;
    }
    return AirlinePurchase(seen.nextAirline, 0);
}

std::optional<Commands> AnyExchange(const Observation& seen, std::mt19937& random)
{
    const double most = seen.exchangeRate > 0 ? std::floor(seen.coins / seen.exchangeRate) : 0.0;
    if (most < 1.0) {
        return std::nullopt;
    }
    const int amount = std::uniform_int_distribution<int>(1, static_cast<int>(std::min(most, 1e6)))(random);
    return Commands{"click ExchangeButton", "type ExchangeInput " + std::to_string(amount),
                    "click ExchangeConfirmButton"};
}

std::optional<Commands> AnyBoost(const Observation& seen, std::mt19937& /*random*/)
{
    if (seen.rubies < static_cast<float>(seen.boostCost)) {
        return std::nullopt;
    }
    return BOOST;
}

std::optional<Commands> LookAtCareer(const Observation& /*seen*/, std::mt19937& random)
{
    const char* tab = std::uniform_int_distribution<int>(0, 1)(random) == 0 ? "CareerStatsTab" : "CareerPlanesTab";
    return Commands{"click CareerButton", std::string("click ") + tab, "click CloseCareerButton"};
}

constexpr std::array GREEDY = {
    Action{"panels", &Panels},           Action{"achievement", &Achievement}, Action{"merge", &Merge},         Action{"call home", &CallHome},
    Action{"ruby plane", &RubyPlane},    Action{"shop plane", &ShopPlane}, Action{"buy", &Buy},
    Action{"complete pair", &CompletePair}, Action{"make room", &MakeRoom}, Action{"airline", &Airline},
    Action{"boost", &Boost},             Action{"fly", &Fly},
};

constexpr std::array RANDOM = {
    Action{"rest", &Rest},         Action{"rest", &Rest},           Action{"buy", &PressBuy},
    Action{"drag", &AnyDrag},      Action{"fly", &AnyFlight},       Action{"tap", &AnyTap},
    Action{"shop plane", &AnyShopPlane}, Action{"airline", &AnyAirline}, Action{"exchange", &AnyExchange},
    Action{"boost", &AnyBoost},    Action{"career", &LookAtCareer}, Action{"achievement", &Achievement},
};

constexpr std::array IDLE = {Action{"panels", &Panels}, Action{"achievement", &Achievement}, Action{"fly", &Fly}};

} // namespace

std::optional<Commands> ClearPanels(const Observation& seen)
{
    if (!seen.panelOpen) {
        return std::nullopt;
    }
    for (const char* name : PANEL_BUTTONS) {
        if (seen.CanPress(name)) {
            return Commands{std::string("click ") + name};
        }
    }
    return std::nullopt;
}

std::span<const Action> GreedyActions()
{
    return GREEDY;
}

std::span<const Action> RandomActions()
{
    return RANDOM;
}

std::span<const Action> IdleActions()
{
    return IDLE;
}

} // namespace skyfleet::sim
