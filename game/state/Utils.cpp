#include "game/state/Utils.h"

#include "engine/format/NumberParse.h"
#include "engine/format/Rounding.h"
#include "framework/CUtils.h"
#include "game/progression/Const.h"
#include "game/progression/GameTables.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Vantorel {

namespace {

const std::string PENDING_BONUS_KEY = "pending_level_bonus";

// base^(index + offset), exact in a double far past the last plane for the
// shipped curves; the exponent in floating point, as an int sum would
// overflow near INT_MIN.
double Power(const PriceCurve& curve, int index)
{
    return std::pow(curve.base, static_cast<double>(index) + curve.indexOffset);
}

// The keys and price powers of the first plane indexes, each made once:
// prices are read often (buy button, shop rows, every look the simulator
// takes), and making the key and the power was most of such a read. A key
// depends on the index alone; the powers are made again when the curve of
// the data file changes.
class PriceTable final {
public:
    using Curve = const PriceCurve& (*)();

    PriceTable(std::string_view prefix, Curve curve) : prefix(prefix), curve(curve)
    {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            keys[i] = MakeKey(static_cast<int>(i));
        }
    }

    // The kept key, or one made for this call (held in spare) past them.
    const std::string& Key(int index, std::string& spare) const
    {
        if (Kept(index)) {
            return keys[static_cast<std::size_t>(index)];
        }
        spare = MakeKey(index);
        return spare;
    }

    [[nodiscard]] double PowerOf(int index) const
    {
        const PriceCurve& now = curve();
        if (!made || now.base != made->base || now.indexOffset != made->indexOffset) {
            made = now;
            for (std::size_t i = 0; i < powers.size(); ++i) {
                powers[i] = Power(now, static_cast<int>(i));
            }
        }
        return Kept(index) ? powers[static_cast<std::size_t>(index)] : Power(now, index);
    }

    // The price stored for the index, or nothing when absent or unreadable.
    // A kept index's answer is kept too, until anything a read depends on
    // moves (CPlayerPrefs::CurrentReadState: any write to the store, another
    // store, salt, cipher or mode): the shop asks for every row's price on
    // every fixed step while it is open.
    [[nodiscard]] std::optional<std::int64_t> Stored(int index) const
    {
        if (!Kept(index)) {
            return CPlayerPrefs::FindLong(MakeKey(index));
        }
        const CPlayerPrefs::ReadState state = CPlayerPrefs::CurrentReadState();
        if (state != readAt) {
            readAt = state;
            read.fill(Read{});
        }
        Read& slot = read[static_cast<std::size_t>(index)];
        if (!slot.done) {
            slot = Read{true, CPlayerPrefs::FindLong(keys[static_cast<std::size_t>(index)])};
        }
        return slot.value;
    }

private:
    static constexpr std::size_t KEPT = 64;

    [[nodiscard]] static bool Kept(int index) { return index >= 0 && static_cast<std::size_t>(index) < KEPT; }
    [[nodiscard]] std::string MakeKey(int index) const { return std::string(prefix) + std::to_string(index); }

    struct Read {
        bool done = false;
        std::optional<std::int64_t> value;
    };

    std::string_view prefix;
    Curve curve;
    std::array<std::string, KEPT> keys;
    mutable std::optional<PriceCurve> made; // the curve the powers were made on
    mutable std::array<double, KEPT> powers{};
    mutable CPlayerPrefs::ReadState readAt;
    mutable std::array<Read, KEPT> read{};
};

// The coin price over the base price (6^index as shipped).
const PriceTable& CoinPrices()
{
    static const PriceTable table("plane_price_", []() -> const PriceCurve& { return GameTables::Economy().Get().coinPriceCurve; });
    return table;
}

// The ruby price (2^(index − 6) as shipped).
const PriceTable& RubyPrices()
{
    static const PriceTable table("plane_price_ruby_", []() -> const PriceCurve& { return GameTables::Economy().Get().rubyPriceCurve; });
    return table;
}

// What the store holds of the boost: its end time (nothing: never bought)
// and the seconds it had left when that was last written (nothing in saves
// from before it was kept; the end time alone counts then).
struct StoredBoost {
    std::optional<double> end;
    std::optional<double> remaining;
};

// The boost is asked about on every fixed step; its values (plain doubles)
// are read from the store again only once the store has changed.
const StoredBoost& SpeedX2Stored()
{
    static std::uint64_t readAt = 0; // stores count from 1: 0 is never current
    static StoredBoost boost;
    const std::uint64_t revision = CPlayerPrefs::Revision();
    if (revision == 0 || revision != readAt) {
        readAt = revision;
        boost.end = CUtils::HasActionTime(Utils::SPEED_X2_ACTION)
            ? std::optional<double>(CUtils::GetActionTime(Utils::SPEED_X2_ACTION))
            : std::nullopt;
        boost.remaining = CPlayerPrefs::HasKey(Utils::SPEED_X2_REMAINING_KEY)
            ? std::optional<double>(CPlayerPrefs::GetDouble(Utils::SPEED_X2_REMAINING_KEY))
            : std::nullopt;
    }
    return boost;
}

// Rounding of the end time's sum, well below anything shown.
constexpr double BOOST_SLACK_SECONDS = 1e-3;

// The boost's end time as of now. An end farther off than the time the boost
// had left means the clock went back since: the end moves to now plus that
// time (and is stored so), which gives back no more than was bought. A boost
// seen over keeps 0 left, so that no later set back revives it.
std::optional<double> SpeedX2End(double now)
{
    const StoredBoost& boost = SpeedX2Stored();
    if (!boost.end || !boost.remaining) {
        return boost.end;
    }
    const double left = *boost.end - now;
    if (left > *boost.remaining + BOOST_SLACK_SECONDS) {
        const double end = now + *boost.remaining;
        CUtils::SetActionTime(Utils::SPEED_X2_ACTION, end);
        CPlayerPrefs::RequestSave(); // rare, and a kill must not find the far end again
        return end;
    }
    if (!(left > 0.0) && *boost.remaining != 0.0) {
        CPlayerPrefs::SetDouble(Utils::SPEED_X2_REMAINING_KEY, 0.0);
    }
    return boost.end;
}

// Ints asked for on every fixed step (the buy button's look, the runway,
// every lap's pay) keep what they last read while nothing a read depends on
// has moved (CPlayerPrefs::CurrentReadState), as the prices do.
class KeptInt final {
public:
    explicit KeptInt(std::string key) : key(std::move(key)) {}

    // The stored int, or nothing when absent or unreadable.
    [[nodiscard]] std::optional<int> Find()
    {
        const CPlayerPrefs::ReadState state = CPlayerPrefs::CurrentReadState();
        if (!valid || !(at == state)) {
            value = CPlayerPrefs::FindInt(key);
            at = state;
            valid = CPlayerPrefs::Store() != nullptr;
        }
        return value;
    }

    const std::string key;

private:
    bool valid = false;
    CPlayerPrefs::ReadState at;
    std::optional<int> value;
};

} // namespace

int Utils::BasePrice() { return GameTables::Economy().Get().basePrice; }
int Utils::StartingPlaces() { return GameTables::Economy().Get().startingPlaces; }
int Utils::StartingSlots() { return GameTables::Economy().Get().startingSlots; }

int Utils::GetNumOfPlaces() { return CPlayerPrefs::GetInt("num_of_places", FIRST_NUM_OF_PLACES); }
void Utils::SetNumOfPlaces(int number) { CPlayerPrefs::SetInt("num_of_places", number); }

std::int64_t Utils::GetPrice(int index)
{
    // A negative index takes the same formula (a small price falling to 0),
    // which is never negative; an index far past the planes saturates rather
    // than wraps. The default also stands in for a stored price that cannot
    // be read: 0 would make the plane free for good, since a raise of 0 stays 0.
    if (const auto stored = CoinPrices().Stored(index)) {
        return *stored;
    }
    return engine::format::SaturatingToInt64(static_cast<double>(BASE_PRICE) * CoinPrices().PowerOf(index));
}

// Prices are written as 64-bit decimals: within the int range the text an
// int would have, so saves read both ways.
void Utils::SetPrice(int index, std::int64_t newPrice)
{
    std::string spare;
    CPlayerPrefs::SetLong(CoinPrices().Key(index, spare), newPrice);
}

std::int64_t Utils::GetPriceRuby(int index)
{
    if (const auto stored = RubyPrices().Stored(index)) {
        return *stored;
    }
    return engine::format::SaturatingToInt64(RubyPrices().PowerOf(index));
}

void Utils::SetPriceRuby(int index, std::int64_t newPrice)
{
    std::string spare;
    CPlayerPrefs::SetLong(RubyPrices().Key(index, spare), newPrice);
}

int Utils::GetCurrentPlaneIndex() { static KeptInt kept("curr_plane_index"); return kept.Find().value_or(0); }
void Utils::SetCurrentPlaneIndex(int index) { CPlayerPrefs::SetInt("curr_plane_index", index); }

int Utils::GetNumOfSlot() { return CPlayerPrefs::GetInt("num_of_slot", FIRST_NUM_OF_SLOT); }
void Utils::SetNumOfSlot(int number) { CPlayerPrefs::SetInt("num_of_slot", number); }

int Utils::GetUnlockedPlaneLevel() { static KeptInt kept("unlocked_plane"); return kept.Find().value_or(1); }
void Utils::SetUnlockedPlaneLevel(int level) { CPlayerPrefs::SetInt("unlocked_plane", level); }

int Utils::GetPlayerLevel() { static KeptInt kept("player_level"); return kept.Find().value_or(1); }
void Utils::SetPlayerLevel(int level) { CPlayerPrefs::SetInt("player_level", level); }

int Utils::GetPassLevelPoint() { return CPlayerPrefs::GetInt("pass_level_point", Const::FIRST_PASS_LEVEL_POINT); }
void Utils::SetPassLevelPoint(int point) { CPlayerPrefs::SetInt("pass_level_point", point); }
bool Utils::IsPassLevelPointStored() { return CPlayerPrefs::FindInt("pass_level_point").has_value(); }

std::vector<int> Utils::GetPendingLevelBonus()
{
    // The levels in decimal, comma-separated; a part that is no number is skipped.
    const std::string text = CPlayerPrefs::GetString(PENDING_BONUS_KEY, "");
    std::vector<int> levels;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        if (const auto level = engine::format::ParseInt(std::string_view(text).substr(start, end - start))) {
            levels.push_back(*level);
        }
        start = end + 1;
    }
    return levels;
}

void Utils::SetPendingLevelBonus(const std::vector<int>& levels)
{
    std::string text;
    for (const int level : levels) {
        text += (text.empty() ? "" : ",") + std::to_string(level);
    }
    CPlayerPrefs::SetString(PENDING_BONUS_KEY, text);
}

int Utils::GetXPPoint() { static KeptInt kept("e_point"); return kept.Find().value_or(0); }
void Utils::SetXPPoint(int point) { CPlayerPrefs::SetInt("e_point", point); }

int Utils::GetUnlockedAirlineLevel() { static KeptInt kept("unlocked_airline"); return kept.Find().value_or(1); }
void Utils::SetUnlockedAirlineLevel(int level) { CPlayerPrefs::SetInt("unlocked_airline", level); }

int Utils::GetBuyedPlane() { static KeptInt kept("buyed_plane"); return kept.Find().value_or(0); }
void Utils::SetBuyedPlane(int num) { CPlayerPrefs::SetInt("buyed_plane", num); }

bool Utils::GetMergedPlane() { static KeptInt kept("merged_plane"); return kept.Find() == 1; }
void Utils::SetMergedPlane() { CPlayerPrefs::SetBool("merged_plane", true); }

bool Utils::GetRunnedPlane() { static KeptInt kept("runned_plane"); return kept.Find() == 1; }
void Utils::SetRunnedPlane() { CPlayerPrefs::SetBool("runned_plane", true); }

bool Utils::GetReturnedPlane() { static KeptInt kept("returned_plane"); return kept.Find() == 1; }
void Utils::SetReturnedPlane() { CPlayerPrefs::SetBool("returned_plane", true); }

bool Utils::IsGuideDone() { return GetReturnedPlane(); }

bool Utils::IsSpeedX2()
{
    // An absent end time reads as 0, which a clock set before 1970 is still
    // earlier than: without a stamp there is no boost, whatever the clock says.
    const double now = CUtils::GetCurrentTime();
    const auto end = SpeedX2End(now);
    return end && now < *end;
}

float Utils::GetSpeedX2RemainingTime()
{
    const double now = CUtils::GetCurrentTime();
    const auto end = SpeedX2End(now);
    if (!end) {
        return 0.0f; // never bought, whatever the clock says
    }
    const double left = *end - now;
    if (!(left > 0.0)) {
        return 0.0f; // ended, never started, or no number at all
    }
    // Narrowing a double beyond the float range would be undefined.
    return static_cast<float>(std::min(left, static_cast<double>(std::numeric_limits<float>::max())));
}

void Utils::SetSpeedX2RemainingTime(float seconds)
{
    CUtils::SetActionTime(SPEED_X2_ACTION, CUtils::GetCurrentTime() + static_cast<double>(seconds));
    CPlayerPrefs::SetDouble(SPEED_X2_REMAINING_KEY, static_cast<double>(seconds));
}

void Utils::KeepSpeedX2RemainingTime()
{
    const double now = CUtils::GetCurrentTime();
    if (const auto end = SpeedX2End(now)) {
        CPlayerPrefs::SetDouble(SPEED_X2_REMAINING_KEY, std::max(0.0, *end - now));
    }
}

} // namespace Vantorel
