#pragma once

#include "framework/achievements/Achievement.h"

#include "engine/persist/DataFile.h"

#include <string>
#include <vector>

namespace Vantorel {

// One achievement as the designer defines it; its progress lives in the store.
struct AchievementDefinition final {
    std::string id;
    std::string description;
    std::string icon;
    std::string type;      // the event family it counts ("merge", "plane_level_5", ...)
    int totalStep = 0;     // the goal
    std::string reward_type;
    int reward_number = 0;
};
SKYFLEET_JSON_RECORD(AchievementDefinition, id, description, icon, type, totalStep, reward_type, reward_number)

// Ids present and unique, a type and a reward type given, goals of at least 1,
// rewards of at least 0.
void CheckData(const std::vector<AchievementDefinition>& definitions, engine::DataCheck& check);

// assets/data/achievements.json: the achievements in the order they are listed.
[[nodiscard]] engine::DataFile<std::vector<AchievementDefinition>>& AchievementDefinitionsFile();

// The definition as an achievement with no progress yet.
[[nodiscard]] Achievement FromDefinition(const AchievementDefinition& definition);

} // namespace Vantorel
