/*
 * Checks the values of an import against a catalogue of rules, one per key, and reports the first
 * value that breaks its rule. Catalogue builds the table on each call from fixed keys, plane
 * kinds, currencies, achievements and the scene files. FirstBadValue then looks a key up, has
 * FormWhy confirm how the value is stored, and runs the rule's own check on its text. That order
 * matters, since the check is handed the value as a string. Checks also receive the whole import,
 * so that the layout can be measured against the place count it arrives with.
 */
#include "session/SaveValueCheck.h"

#include "scenes/SceneFiles.h"

#include "game/field/HomeController.h"
#include "game/field/PlaneKinds.h"
#include "game/field/SaveObject.h"
#include "game/progression/Const.h"
#include "game/progression/SkyfleetAchievements.h"
#include "game/state/CurrencyController.h"
#include "game/state/Utils.h"
#include "game/state/prefs/StoreCheck.h"

#include "advertising/RewardedVideoRules.h"
#include "framework/scene/LevelController.h"

#include "engine/format/NumberParse.h"
#include "engine/persist/Json.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string_view>
#include <variant>

namespace skyfleet {

namespace {

using Vantorel::SaveArchive;
using Values = SaveArchive::Values;
// Why a value cannot be taken; nothing when it can.
using Why = std::optional<std::string>;

// Past any date a device's calendar shows (10000-01-01 00:00:00).
constexpr double CLOCK_END = 253402300800.0;
// A value longer than this is not repeated in a message.
constexpr std::size_t SHOWN_LENGTH = 40;

// Makes the tail of a message: "-5" gives (it is "-5") after a space. A text of more than
// SHOWN_LENGTH bytes gives an empty tail, so a message never carries a whole layout or record.
std::string Shown(std::string_view text)
{
    return text.size() <= SHOWN_LENGTH ? " (it is \"" + std::string(text) + "\")" : "";
}

// How the game keeps a key: enciphered text, or the plain text of a double.
enum class Form { Enciphered, Plain };

// The form is tested before check runs, so check may take its text as present. It returns nothing
// for a good value, otherwise a phrase that reads on after the key's name. The second argument is
// the full import, for a rule that depends on another key.
struct Rule {
    Form form = Form::Enciphered;
    std::function<Why(const std::string& text, const Values& all)> check;
};

// Both bounds are allowed values. Text that does not parse gets the same message as a number out
// of range: with bounds 0 and 1, "2" gives: must be a whole number from 0 to 1 (it is "2"). Record
// puts its own words in front of this phrase, so it must stay one that can follow "that".
Why WholeNumber(const std::string& text, long long low, long long high)
{
    const auto number = engine::format::ParseInt64(text);
    if (!number || *number < low || *number > high) {
        return "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) + Shown(text);
    }
    return std::nullopt;
}

Rule Count(long long low, long long high)
{
    // The bounds are captured by value because the rule lives on in the catalogue after this call
    // has returned.
    return {Form::Enciphered, [=](const std::string& text, const Values&) { return WholeNumber(text, low, high); }};
}

// The balances and their totals: doubles, as the game reads them.
Rule Amount()
{
    return {Form::Enciphered, [](const std::string& text, const Values&) -> Why {
                const auto amount = engine::format::ParseDouble(text);
                // The finite test has to come before the sign test: NaN compares false with
                // everything, so "< 0.0" alone would let it through.
                if (!amount || !std::isfinite(*amount)) {
                    return "must be a finite number" + Shown(text);
                }
                if (*amount < 0.0) {
                    return "must not be negative" + Shown(text);
                }
                return std::nullopt;
            }};
}

// Seconds kept as a plain double: a wall-clock stamp since 1970, or a span
// (what a boost has left), neither reaching past the calendar.
Rule Seconds(std::string what)
{
    return {Form::Plain, [what](const std::string& text, const Values&) -> Why {
                const auto seconds = engine::format::ParseDouble(text);
                if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0 || *seconds >= CLOCK_END) {
                    // The cast prints the limit as 253402300800; to_string on the double itself
                    // would add six decimals.
                    return "must be " + what + " in seconds from 0 to " + std::to_string(static_cast<long long>(CLOCK_END)) +
                           " (the year 10000)" + Shown(text);
                }
                return std::nullopt;
            }};
}

Rule Exactly(std::string expected)
{
    return {Form::Enciphered, [expected](const std::string& text, const Values&) -> Why {
                if (text != expected) {
                    return "must hold \"" + expected + "\"" + Shown(text);
                }
                return std::nullopt;
            }};
}

// The count a key holds in the import, or its default when it holds none
// that reads (the key's own rule reports that).
int StoredCount(const Values& all, const std::string& key, int fallback)
{
    const auto it = all.find(key);
    const auto* text = it != all.end() ? std::get_if<std::string>(&it->second.stored) : nullptr;
    // Only the parse decides here, not the range the key's own rule sets. A missing key, a value
    // that is not text and a text that is no number all give the fallback.
    return text != nullptr ? engine::format::ParseInt(*text).value_or(fallback) : fallback;
}

// The saved layout: whole records of existing levels, each on a place of the
// grid the import has, no place taken twice.
Rule Layout(int levels)
{
    return {Form::Enciphered, [levels](const std::string& text, const Values& all) -> Why {
                const auto save = engine::FromJsonText<Vantorel::SaveObject>(text);
                if (!save) {
                    return std::string("must be a layout: {\"listPlanes\": [{\"level\", \"flying\", \"parkingIndex\"}, ...], "
                                       "\"listBoxes\": [{\"planeLevel\", \"parkingIndex\"}, ...]}");
                }
                // The size comes from the import itself, not from the folder's present store,
                // because the two values will be used together. Without a num_of_places in the
                // import, the grid is the one a new game starts with.
                const int places =
                    StoredCount(all, "num_of_places", Vantorel::Utils::FIRST_NUM_OF_PLACES);
                // One set serves planes and gift boxes alike, so a box on a plane's place is
                // refused just as two planes are. A plane and a box both with parkingIndex 3 give
                // "holds two things on place 3".
                std::set<int> taken;
                // Tests the level first, then the place, then whether the place is free. An index
                // enters the set only after it has passed the range test, and insert reports in
                // the same step whether it was there already.
                auto placed = [&](const char* what, int level, int index) -> Why {
                    const std::string at = " on place " + std::to_string(index);
                    if (level < 1 || level > levels) {
                        return std::string("holds ") + what + " of level " + std::to_string(level) + at +
                               " (levels are 1 to " + std::to_string(levels) + ")";
                    }
                    if (index < 0 || index >= places) {
                        return std::string("holds ") + what + at + " (the grid has places 0 to " +
                               std::to_string(places - 1) + ")";
                    }
                    if (!taken.insert(index).second) {
                        return "holds two things" + at;
                    }
                    return std::nullopt;
                };
                for (const auto& plane : save->listPlanes) {
                    if (auto why = placed("a plane", plane.level, plane.parkingIndex)) {
                        return why;
                    }
                }
                for (const auto& box : save->listBoxes) {
                    if (auto why = placed("a gift box", box.planeLevel, box.parkingIndex)) {
                        return why;
                    }
                }
                return std::nullopt;
            }};
}

// New levels whose reward waits: decimal levels from 2 on, comma-separated, each once.
Rule PendingLevels()
{
    return {Form::Enciphered, [](const std::string& text, const Values&) -> Why {
                std::set<int> levels;
                // An empty text skips the loop and passes: no reward is waiting. For "2,5" the
                // pieces are 0 to 1 and 2 to 3; start then becomes 4, past the end, and the loop
                // stops.
                for (std::size_t start = 0; start < text.size();) {
                    // find returns npos for the last piece, and min turns that into the end of the
                    // text.
                    const std::size_t end = std::min(text.find(',', start), text.size());
                    const auto level = engine::format::ParseInt(std::string_view(text).substr(start, end - start));
                    if (!level || *level < 2 || !levels.insert(*level).second) {
                        return "must list new levels from 2 up, each once, separated by commas" + Shown(text);
                    }
                    start = end + 1;
                }
                // A trailing comma needs a test of its own. In "2," start reaches the text's size
                // right after the comma, so the loop ends before it would look at the empty last
                // piece.
                if (text.ends_with(',')) {
                    return "must list new levels from 2 up, each once, separated by commas" + Shown(text);
                }
                return std::nullopt;
            }};
}

// An achievement's stored record: the record's own fields, each as text, the
// progress within the goal the definition sets.
Rule Record(const Vantorel::Achievement& definition)
{
    // Copies the id and the goal instead of holding on to the definition, which belongs to a local
    // object in Catalogue and is gone when the rule runs. Fields may be left out: the tests
    // further down apply only to those present.
    return {Form::Enciphered, [id = definition.id, goal = definition.totalStep](const std::string& text,
                                                                                const Values&) -> Why {
                static constexpr std::array<std::string_view, 10> FIELDS = {
                    "id", "description", "icon", "isUnlocked", "type", "currentStep", "totalStep",
                    "reward_type", "reward_number", "isRewardReceived"};
                const auto record = engine::ParseJson(text);
                if (!record || !record->is_object()) {
                    return std::string("must be an achievement record (a JSON object of texts)");
                }
                for (const auto& [name, value] : record->items()) {
                    if (std::find(FIELDS.begin(), FIELDS.end(), name) == FIELDS.end()) {
                        return "has a field \"" + name + "\" that records do not have";
                    }
                    if (!value.is_string()) {
                        return "has a field \"" + name + "\" that is not text";
                    }
                }
                // Gives an absent field as empty text. It relies on the loop above having refused
                // every field that is not text, since value() cannot turn another type into a
                // string.
                auto field = [&](const char* name) { return record->value(name, std::string()); };
                if (record->contains("id") && field("id") != id) {
                    return "must be the record of \"" + id + "\"" + Shown(field("id"));
                }
                if (record->contains("currentStep")) {
                    // With a goal of 10, a step of "11" gives: has a currentStep that must be a
                    // whole number from 0 to 10 (it is "11").
                    if (auto why = WholeNumber(field("currentStep"), 0, goal)) {
                        return "has a currentStep that " + *why;
                    }
                }
                // These are the words as text, not JSON booleans; a bare true has already been
                // refused by the loop above as not text.
                for (const char* flag : {"isUnlocked", "isRewardReceived"}) {
                    if (record->contains(flag) && field(flag) != "true" && field(flag) != "false") {
                        return std::string("has an ") + flag + " that must be \"true\" or \"false\"" + Shown(field(flag));
                    }
                }
                return std::nullopt;
            }};
}

// The scene names the scene files give their controllers: each counts its
// entries under a key of its own.
std::set<std::string> SceneNames()
{
    std::set<std::string> names;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened yields an empty range instead
    // of an exception. The set is then empty, and the catalogue has no scene counters.
    for (const auto& entry : std::filesystem::directory_iterator(scenes::SceneAssetFolder() / "scenes", error)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Parses without exceptions and with comments permitted. A file that does not parse
        // becomes a discarded value, neither object nor array, so the walk finds nothing in it.
        const auto document = engine::JsonNode::parse(text, nullptr, false, true);
        // A std::function, because the lambda has to call itself by name. It descends through
        // objects and arrays, so a sceneName counts at any depth, and the set drops repeats.
        std::function<void(const engine::JsonNode&)> walk = [&](const engine::JsonNode& node) {
            if (node.is_object()) {
                if (const auto found = node.find("sceneName"); found != node.end() && found->is_string()) {
                    names.insert(found->get<std::string>());
                }
            }
            if (node.is_structured()) {
                for (const auto& child : node) {
                    walk(child);
                }
            }
        };
        walk(document);
    }
    return names;
}

// Every key the game writes, with its rule.
std::map<std::string, Rule> Catalogue()
{
    using Vantorel::Const;
    using Vantorel::Utils;
    // The number of plane kinds sets several ranges at once: levels count from 1 to this number,
    // while curr_plane_index and the price keys count from 0 to one less.
    const int levels = static_cast<int>(Vantorel::PlaneKindsFile().Get().planes.size());
    const Rule flag = Count(0, 1);
    std::map<std::string, Rule> rules = {
        {"num_of_places", Count(Utils::FIRST_NUM_OF_PLACES, Utils::FIRST_NUM_OF_PLACES + Const::PARK_REWARDS)},
        {"num_of_slot", Count(Utils::FIRST_NUM_OF_SLOT, Utils::FIRST_NUM_OF_SLOT + Const::PARK_REWARDS)},
        {"curr_plane_index", Count(0, levels - 1)},
        {"unlocked_plane", Count(1, levels)},
        {"player_level", Count(1, INT_MAX)},
        {"pass_level_point", Count(1, INT_MAX)},
        {"e_point", Count(0, INT_MAX)},
        {"unlocked_airline", Count(1, Const::MaxAirlineLevel())},
        {"buyed_plane", Count(0, INT_MAX)},
        {"merged_plane", flag},
        {"runned_plane", flag},
        {"returned_plane", flag},
        {"pending_level_bonus", PendingLevels()},
        {Vantorel::HomeController::SAVE_KEY, Layout(levels)},
        {Vantorel::StoreCheck::CHECK_KEY, Exactly(Vantorel::StoreCheck::CHECK_TEXT)},
        {"rate_game", flag},
        {"music_enabled", flag},
        {"sound_enabled", flag},
        {Vantorel::LevelController::KEY, Count(1, INT_MAX)},
    };
    // emplace leaves an existing entry alone, so if a generated key ever equalled one listed
    // above, the rule above would stay in force.
    for (int index = 0; index < levels; ++index) {
        // A coin price of 0 would make the plane free for good: a raise of 0 stays 0.
        rules.emplace("plane_price_" + std::to_string(index), Count(1, LLONG_MAX));
        rules.emplace("plane_price_ruby_" + std::to_string(index), Count(0, LLONG_MAX));
    }
    // Each currency has two keys, its balance and its total. They are checked separately; the two
    // amounts are not compared with each other.
    for (const std::string& currency : Vantorel::CurrencyController::CURRENCIES) {
        rules.emplace(currency, Amount());
        rules.emplace("total_" + currency, Amount());
    }
    for (const char* action : {"show_ads", "offline_earning", Vantorel::rewarded_video::ACTION_NAME, Utils::SPEED_X2_ACTION}) {
        rules.emplace(std::string(action) + "_time", Seconds("a time"));
    }
    rules.emplace(Utils::SPEED_X2_REMAINING_KEY, Seconds("a span"));
    for (const std::string& scene : SceneNames()) {
        rules.emplace("numof_enter_scene_" + scene, Count(0, INT_MAX));
    }
    // Lives only until this function returns; the rules made from it carry their own copies of
    // what they need.
    const Vantorel::SkyfleetAchievements achievements;
    for (const auto& achievement : achievements.achievements) {
        rules.emplace(Vantorel::Achievements::KEY_PREFIX + achievement.id, Record(achievement));
    }
    return rules;
}

// Both forms require text and differ only in the enciphered flag, so a value of another stored
// type fails for either one. Passing here is what entitles the caller to take the value as a
// string.
Why FormWhy(const SaveArchive::Value& value, Form form)
{
    const bool text = std::holds_alternative<std::string>(value.stored);
    if (form == Form::Enciphered && (!text || !value.enciphered)) {
        return std::string("must be {\"enciphered\": text}: the game reads this key only enciphered");
    }
    if (form == Form::Plain && (!text || value.enciphered)) {
        return std::string("must be {\"string\": text}: the game keeps this time stamp as plain text");
    }
    return std::nullopt;
}

} // namespace

std::optional<SaveValueCheck::BadValue> SaveValueCheck::FirstBadValue(const Values& values)
{
    // Built afresh for each check, which reads the scene files from disk again, so it is made once
    // before the loop and not per value.
    const auto rules = Catalogue();
    for (const auto& [key, value] : values) {
        const auto rule = rules.find(key);
        if (rule == rules.end()) {
            return BadValue{key, "is not a key this game stores"};
        }
        // Must stay ahead of the check below: std::get throws when the variant holds something
        // other than a string, and FormWhy has ruled that out.
        if (auto why = FormWhy(value, rule->second.form)) {
            return BadValue{key, std::move(*why)};
        }
        if (auto why = rule->second.check(std::get<std::string>(value.stored), values)) {
            return BadValue{key, std::move(*why)};
        }
    }
    return std::nullopt;
}

} // namespace skyfleet
