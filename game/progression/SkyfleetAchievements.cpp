/*
 * Turns play events into type strings for the achievement base, and decides which achievements
 * such a string touches. Record sends counting events on as a plain word with a number of steps,
 * and reached levels as one step with the level as an extra parameter. BuildType joins word and
 * level, and GetMatchAchievement splits them again, so both must keep to the same separator.
 * Reward and ReceiveReward handle the collecting side, where a goal must be reached and still
 * unpaid.
 */
#include "game/progression/SkyfleetAchievements.h"

#include "game/state/CurrencyController.h"
#include "game/state/Rules.h"

#include "framework/achievements/AchievementDefinitions.h"

#include "engine/format/NumberParse.h"

#include <optional>

namespace Vantorel {

namespace {

constexpr char LEVEL_SEPARATOR = ':';

bool IsReachingEvent(PlayEvent event)
{
    // AirlineLevel is not among these: its value is passed on as a number of steps, like that of a
    // merge.
    return event == PlayEvent::PlaneLevel || event == PlayEvent::PlayerLevel;
}

// The N of "plane_level_N" when the type is that family's.
std::optional<int> ReachedLevelOf(const std::string& type, const std::string& family)
{
    const std::string prefix = family + "_";
    // Something must follow the prefix: with family "plane_level", "plane_level_12" gives 12,
    // while "plane_level" and "plane_level_" give nothing.
    if (type.size() <= prefix.size() || type.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    return engine::format::ParseInt(std::string_view(type).substr(prefix.size()));
}

} // namespace

SkyfleetAchievements::SkyfleetAchievements()
{
    achievements.clear();
    for (const AchievementDefinition& definition : AchievementDefinitionsFile().Get()) {
        achievements.push_back(FromDefinition(definition));
    }
    // Comes after the list is filled, so that the update finds the definitions in place.
    UpdateData();
}

const char* SkyfleetAchievements::EventType(PlayEvent event)
{
    switch (event) {
    case PlayEvent::Merge: return "merge";
    case PlayEvent::Lap: return "lap";
    case PlayEvent::Purchase: return "buy";
    case PlayEvent::PlaneLevel: return "plane_level";
    case PlayEvent::PlayerLevel: return "player_level";
    case PlayEvent::AirlineLevel: return "airline";
    case PlayEvent::Boost: return "boost";
    case PlayEvent::OfflineClaim: return "offline";
    }
    return "";
}

void SkyfleetAchievements::Record(PlayEvent event, int value)
{
    if (IsReachingEvent(event)) {
        // Record(PlaneLevel, 7) passes one step and "7", which BuildType turns into
        // "plane_level:7".
        Check(EventType(event), 1, std::to_string(value));
    } else {
        Check(EventType(event), value);
    }
}

std::optional<std::string> SkyfleetAchievements::BuildType(const std::string& type, const std::string& additionalParam)
{
    return additionalParam.empty() ? type : type + LEVEL_SEPARATOR + additionalParam;
}

std::vector<const Achievement*> SkyfleetAchievements::GetMatchAchievement(const std::string& strType)
{
    std::vector<const Achievement*> found;
    const auto separator = strType.find(LEVEL_SEPARATOR);
    if (separator == std::string::npos) {
        // A goal already reached stays at its goal: counting on would only
        // write the same record again, on every lap.
        for (const auto& achievement : achievements) {
            if (achievement.type == strType && !achievement.isUnlocked) {
                found.push_back(&achievement);
            }
        }
        return found;
    }
    // A level reached meets every goal of that family up to it, so a level
    // skipped over (a restored save) still counts.
    const std::string family = strType.substr(0, separator);
    const auto reached = engine::format::ParseInt(std::string_view(strType).substr(separator + 1));
    // Text after the separator that is not a number matches no achievement.
    if (!reached) {
        return found;
    }
    for (const auto& achievement : achievements) {
        const auto goal = ReachedLevelOf(achievement.type, family);
        // With level 7 reached, open goals for levels 5 and 7 match and one for level 10 does not.
        if (goal && *goal <= *reached && !achievement.isUnlocked) {
            found.push_back(&achievement);
        }
    }
    return found;
}

void SkyfleetAchievements::Reward(const Achievement& ch)
{
    if (ch.reward.number <= 0) {
        return;
    }
    // A reward type other than these two words pays nothing.
    if (ch.reward.type == "coin") {
        (void)Pay(Currency::Coin, static_cast<double>(ch.reward.number));
    } else if (ch.reward.type == "ruby") {
        (void)Pay(Currency::Ruby, static_cast<double>(ch.reward.number));
    }
}

void SkyfleetAchievements::ReceiveReward(const std::string& achivementID)
{
    // An unknown id passes this check and still goes to the base, but nothing is saved for it
    // below.
    const Achievement* achievement = GetAchievement(achivementID);
    // Collecting needs the goal reached, and pays once.
    if (achievement != nullptr && (!achievement->isUnlocked || achievement->reward.received)) {
        return;
    }
    Achievements::ReceiveReward(achivementID);
    if (GetAchievement(achivementID) != nullptr) {
        SaveAchievement(achivementID);
    }
}

} // namespace Vantorel
