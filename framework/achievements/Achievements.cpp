/*
 * Keeps a list of goals in memory and their progress as JSON records in the player preferences.
 * LoadFile and Load bring in the definitions; UpdateData then lays the stored progress over them
 * and must follow each load, since loading replaces the list. An event enters at Check, which asks
 * the subclass hooks for the matching goals and passes their ids to Increasement to count,
 * announce completion and save. ReceiveReward marks a goal collected and hands a copy to the
 * Reward hook. ToRecord and ParseAchievement share the record's keys, so a key changed in one must
 * change in the other.
 */
#include "framework/achievements/Achievements.h"

#include "framework/CUtils.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/format/NumberParse.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

namespace Vantorel {

namespace {

// Records hold every value as a string; definitions written by hand may use
// plain JSON numbers and booleans, which read the same way.
std::string ReadText(const nlohmann::json& node, const char* key)
{
    const auto it = node.find(key);
    if (it == node.end() || it->is_null()) {
        return {};
    }
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// The fallback serves only for a missing key. A value that is present but unusable gives 0, such
// as null, 2.5, or 3000000000, which does not fit an int.
int ReadInt(const nlohmann::json& node, const char* key, int fallback)
{
    const auto it = node.find(key);
    if (it == node.end()) {
        return fallback;
    }
    if (it->is_number_integer()) {
        const auto value = it->get<long long>();
        return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : 0;
    }
    return it->is_string() ? engine::format::ParseInt(it->get<std::string>()).value_or(0) : 0;
}

bool ReadBool(const nlohmann::json& node, const char* key)
{
    const auto it = node.find(key);
    if (it == node.end()) {
        return false;
    }
    if (it->is_boolean()) {
        return it->get<bool>();
    }
    // Null becomes empty text and so false; "True" matches whatever its case, and other non-empty
    // text such as "yes" counts as true.
    std::string text = ReadText(node, key);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true" || text == "false") {
        return text == "true";
    }
    return !text.empty();
}

// Text the JSON writer copies as it is: printable ASCII without quotes or
// backslashes, which nearly every record's text is.
bool NeedsNoEscape(std::string_view text)
{
    // Bytes of multi-byte UTF-8 fail here whether char is signed or not: 0xC3 is either negative,
    // so below 0x20, or above 0x7f.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}

std::string Quoted(std::string_view text)
{
    // The replace handler substitutes bytes that are not valid UTF-8, where the default one would
    // make dump throw.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LogUnknown(const char* operation, const std::string& id)
{
    engine::LogLine(std::string("Achievements.") + operation + ": no achievement \"" + id + "\"");
}

} // namespace

Achievement Achievements::ParseAchievement(const nlohmann::json& node)
{
    Achievement parsed;
    if (!node.is_object()) {
        // A goal of 1 matches an object without totalStep; the struct's own 0 would count as
        // reached at step 0.
        parsed.totalStep = 1;
        return parsed;
    }
    parsed.id = ReadText(node, "id");
    parsed.description = ReadText(node, "description");
    parsed.icon = ReadText(node, "icon");
    parsed.isUnlocked = ReadBool(node, "isUnlocked");
    parsed.type = ReadText(node, "type");
    parsed.currentStep = ReadInt(node, "currentStep", 0);
    parsed.totalStep = ReadInt(node, "totalStep", 1);
    parsed.reward.type = ReadText(node, "reward_type");
    parsed.reward.number = ReadInt(node, "reward_number", 0);
    parsed.reward.received = ReadBool(node, "isRewardReceived");
    return parsed;
}

Achievement Achievements::ParseAchievement(const std::string& json)
{
    // With exceptions off, bad text parses to a discarded value, which is not an object and so
    // yields the default achievement.
    return ParseAchievement(nlohmann::json::parse(json, nullptr, false));
}

std::string Achievements::ToRecord(const Achievement& a)
{
    // One buffer per number, because the views in pairs point into them until the record is
    // written. The longest int, -2147483648, takes 11 of the 16 characters.
    std::array<char, 16> steps{};
    std::array<char, 16> goal{};
    std::array<char, 16> amount{};
    auto digits = [](std::array<char, 16>& buffer, int value) {
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
        return std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    };
    const std::pair<std::string_view, std::string_view> pairs[] = {
        {"id", a.id},
        {"description", a.description},
        {"icon", a.icon},
        {"isUnlocked", a.isUnlocked ? "true" : "false"},
        {"type", a.type},
        {"currentStep", digits(steps, a.currentStep)},
        {"totalStep", digits(goal, a.totalStep)},
        {"reward_type", a.reward.type},
        {"reward_number", digits(amount, a.reward.number)},
        {"isRewardReceived", a.reward.received ? "true" : "false"},
    };
    // A record is written on every lap: when nothing needs escaping it is
    // laid out in one buffer of its final size.
    const bool plain = std::all_of(std::begin(pairs), std::end(pairs), [](const auto& pair) { return NeedsNoEscape(pair.second); });
    std::string record;
    // Both paths lay out a record alike, with ", " between pairs and no space after the colon;
    // only the escaping differs.
    if (!plain) {
        record = "{";
        for (const auto& [key, value] : pairs) {
            if (record.size() > 1) {
                record += ", ";
            }
            record += Quoted(key) + ":" + Quoted(value);
        }
        return record + "}";
    }
    // Braces and separators take 2 + 9 * 2 = 20 characters, and each pair adds four quotes and a
    // colon: key id with value a takes 2 + 1 + 5 = 8. The sum must match what is written below,
    // since memcpy checks no bounds.
    std::size_t size = 2 + (std::size(pairs) - 1) * 2;
    for (const auto& [key, value] : pairs) {
        size += key.size() + value.size() + 5;
    }
    record.resize(size);
    char* at = record.data();
    auto put = [&at](std::string_view text) {
        std::memcpy(at, text.data(), text.size());
        at += text.size();
    };
    *at++ = '{';
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
        if (i > 0) {
            put(", ");
        }
        *at++ = '"';
        put(pairs[i].first);
        put("\":\"");
        put(pairs[i].second);
        *at++ = '"';
    }
    *at = '}';
    return record;
}

void Achievements::Load(const std::string& json)
{
    // Pointers handed out by GetAchievement are invalid from here on.
    achievements.clear();
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_array()) {
        return;
    }
    for (const auto& element : parsed) {
        achievements.push_back(ParseAchievement(element));
    }
}

void Achievements::LoadFile(const std::string& filePath)
{
    Load(CUtils::ReadFileContent(filePath).value_or(""));
}

void Achievements::UpdateData()
{
    for (auto& achievement : achievements) {
        if (const auto stored = GetAchievementFromPref(achievement.id)) {
            // Only progress comes from the record; the description, goal and reward stay as
            // currently defined.
            achievement.isUnlocked = stored->isUnlocked;
            achievement.reward.received = stored->reward.received;
            achievement.currentStep = stored->currentStep;
        }
    }
}

Achievement* Achievements::GetAchievement(const std::string& id)
{
    int index = -1;
    return GetAchievement(id, index);
}

Achievement* Achievements::GetAchievement(const std::string& id, int& index)
{
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        if (achievements[i].id == id) {
            index = static_cast<int>(i);
            return &achievements[i];
        }
    }
    index = -1;
    return nullptr;
}

std::optional<Achievement> Achievements::GetAchievementFromPref(const std::string& id) const
{
    const std::string key = KEY_PREFIX + id;
    if (!CPlayerPrefs::HasKey(key)) {
        return std::nullopt;
    }
    // A stored key with unreadable text still gives a value, the default with step 0, so nullopt
    // strictly means nothing was stored.
    return ParseAchievement(CPlayerPrefs::GetString(key));
}

void Achievements::Increasement(const std::string& id, int step)
{
    Achievement* achievement = GetAchievement(id);
    if (achievement == nullptr) {
        LogUnknown("Increasement", id);
        return;
    }
    // Summed in 64 bits: a huge step must not wrap round the goal.
    const long long sum = static_cast<long long>(achievement->currentStep) + step;
    // The upper bound is raised to at least 0 because std::clamp needs its low bound not above its
    // high one. At 8 of 10, a step of 5 sums to 13 and is held at 10, which unlocks; a step of -9
    // gives 0.
    achievement->currentStep = static_cast<int>(std::clamp<long long>(sum, 0, std::max(achievement->totalStep, 0)));
    if (achievement->currentStep == achievement->totalStep) {
        achievement->isUnlocked = true;
        onAchievementComplete.Invoke();
    }
    SaveAchievement(*achievement);
}

void Achievements::Check(const std::string& type, int step, const std::string& additionalParam)
{
    const auto key = BuildType(type, additionalParam);
    if (!key) {
        return;
    }
    // Ids are copied first because the matches point into the list, which a completion callback
    // run by Increasement could change.
    std::vector<std::string> ids;
    for (const Achievement* match : GetMatchAchievement(*key)) {
        if (match != nullptr) {
            ids.push_back(match->id);
        }
    }
    for (const auto& id : ids) {
        Increasement(id, step);
    }
}

std::vector<Achievement> Achievements::GetAchievementsToShow() const
{
    std::vector<Achievement> shown;
    for (const auto& achievement : achievements) {
        // Tested before adding, so a maxShown of 0 or less gives an empty result.
        if (static_cast<int>(shown.size()) >= maxShown) {
            break;
        }
        if (!achievement.reward.received) {
            shown.push_back(achievement);
        }
    }
    return shown;
}

void Achievements::ReceiveReward(const std::string& achivementID)
{
    Achievement* achievement = GetAchievement(achivementID);
    if (achievement == nullptr) {
        LogUnknown("ReceiveReward", achivementID);
        return;
    }
    // Set before Reward runs, so a save made inside that hook already stores the goal as
    // collected.
    achievement->reward.received = true;
    const Achievement paid = *achievement; // the subclass may reload the list
    Reward(paid);
    onRewardReceived.Invoke();
}

void Achievements::SaveAchievement(const Achievement& achievement)
{
    CPlayerPrefs::SetString(KEY_PREFIX + achievement.id, ToRecord(achievement));
    // Flushed with the rest of this frame's writes: a lap's pay and its count
    // (or a reward and its collected flag) reach the disk together.
    CPlayerPrefs::RequestSave();
}

void Achievements::SaveAchievement(const std::string& id)
{
    if (const Achievement* achievement = GetAchievement(id)) {
        SaveAchievement(*achievement);
    } else {
        LogUnknown("SaveAchievement", id);
    }
}

void Achievements::SaveAllAchievements()
{
    for (const auto& achievement : achievements) {
        SaveAchievement(achievement);
    }
}

void Achievements::Reward(const Achievement& /*ch*/) {}

// On nullopt Check stops before GetMatchAchievement is called, so a subclass has to override both
// for events to advance anything.
std::optional<std::string> Achievements::BuildType(const std::string& /*type*/, const std::string& /*additionalParam*/)
{
    return std::nullopt;
}

std::vector<const Achievement*> Achievements::GetMatchAchievement(const std::string& /*strType*/)
{
    return {};
}

} // namespace Vantorel
