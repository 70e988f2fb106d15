#pragma once

#include "framework/achievements/Achievement.h"

#include "engine/core/Callbacks.h"

#include <nlohmann/json_fwd.hpp>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace Vantorel {

// A store of achievements: definitions loaded from a JSON array, progress
// kept per achievement as one record in the preference store. Which event
// advances which achievement and what a reward pays are for a subclass.
class Achievements {
public:
    // Preference key prefix of a stored record.
    static constexpr const char* KEY_PREFIX = "achievement_";

    std::vector<Achievement> achievements;
    int maxShown = INT_MAX;
    engine::Callbacks<> onAchievementComplete;
    engine::Callbacks<> onRewardReceived;
    int lastIndex = 0; // reserved

    Achievements() = default;
    Achievements(const Achievements&) = delete;
    Achievements& operator=(const Achievements&) = delete;
    virtual ~Achievements() = default;

    // Mark the reward collected, let the subclass pay, raise onRewardReceived.
    // The flag is stored with the achievement's next save. An unknown id logs
    // one line and changes nothing.
    virtual void ReceiveReward(const std::string& achivementID);

    // Replace the definitions by those of a packaged text resource; no
    // resource leaves the list empty.
    void LoadFile(const std::string& filePath);
    // Take stored progress into the definitions: unlocked, collected and the step count.
    void UpdateData();
    // The first achievement with the id, or nullptr.
    [[nodiscard]] Achievement* GetAchievement(const std::string& id);
    // The same, with its list position (-1 when absent).
    [[nodiscard]] Achievement* GetAchievement(const std::string& id, int& index);
    // The stored record alone, parsed; nullopt when nothing is stored.
    [[nodiscard]] std::optional<Achievement> GetAchievementFromPref(const std::string& id) const;
    // A record or definition read leniently (missing keys take their defaults).
    [[nodiscard]] static Achievement ParseAchievement(const std::string& json);
    [[nodiscard]] static Achievement ParseAchievement(const nlohmann::json& node);
    // The stored record text of an achievement.
    [[nodiscard]] static std::string ToRecord(const Achievement& achievement);
    // Advance one achievement by step (kept within 0 and its goal), unlock it
    // at the goal, raise onAchievementComplete, and save it. An unknown id
    // logs one line and changes nothing.
    void Increasement(const std::string& id, int step);
    // Advance every achievement the subclass matches to this event.
    void Check(const std::string& type, int step, const std::string& additionalParam = {});
    // Uncollected achievements in list order, at most maxShown of them.
    [[nodiscard]] std::vector<Achievement> GetAchievementsToShow() const;
    // Store the record; it is flushed at the end of this frame, with the
    // frame's other writes.
    void SaveAchievement(const Achievement& achievement);
    // Save the achievement with that id; an unknown id logs one line.
    void SaveAchievement(const std::string& id);
    void SaveAllAchievements();

protected:
    // Pay a collected reward; the base pays nothing.
    virtual void Reward(const Achievement& ch);
    // Replace the definitions by the elements of a JSON array, in order;
    // text that is not an array leaves the list empty.
    virtual void Load(const std::string& json);
    // The match key of an event; nullopt (the base) matches nothing.
    [[nodiscard]] virtual std::optional<std::string> BuildType(const std::string& type,
                                                               const std::string& additionalParam);
    // The achievements an event key advances (pointers into the list); the base has none.
    [[nodiscard]] virtual std::vector<const Achievement*> GetMatchAchievement(const std::string& strType);
};

} // namespace Vantorel
