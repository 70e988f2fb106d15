#pragma once

#include "framework/achievements/Achievements.h"

#include <string>

namespace Vantorel {

// What happened in play that achievements count.
enum class PlayEvent {
    Merge,        // two planes merged
    Lap,          // a flying plane finished a lap
    Purchase,     // a plane or gift box was bought
    PlaneLevel,   // a plane level was reached for the first time (value: the level)
    PlayerLevel,  // the player reached a level (value: the level)
    AirlineLevel, // an airline level was bought
    Boost,        // a double-speed boost was bought
    OfflineClaim, // offline earnings were claimed
};

// Skyfleet's achievements. Counting ones have the event's name as their type
// ("merge", "lap", ...); reaching ones are "plane_level_N" and
// "player_level_N" with a goal of one step, met by reaching level N or more.
// Rewards pay "coin" or "ruby".
class SkyfleetAchievements final : public Achievements {
public:
    // Load the definitions (assets/data/achievements.json, checked at start
    // with the other data files) and the stored progress.
    SkyfleetAchievements();

    // Count one play event (value: the level for the level events).
    void Record(PlayEvent event, int value = 1);
    // The base's collection, then the record saved at once: a paid reward
    // must never be offered again after a restart.
    void ReceiveReward(const std::string& achivementID) override;

    // The type word an event is counted under.
    [[nodiscard]] static const char* EventType(PlayEvent event);

protected:
    void Reward(const Achievement& ch) override;
    [[nodiscard]] std::optional<std::string> BuildType(const std::string& type,
                                                       const std::string& additionalParam) override;
    [[nodiscard]] std::vector<const Achievement*> GetMatchAchievement(const std::string& strType) override;
};

} // namespace Vantorel
