/*
 * Gives access to the designer's achievement list, checks its entries and turns a definition into
 * an achievement the store can track. The check covers the list as a whole, because ids must be
 * unique across it.
 */
#include "framework/achievements/AchievementDefinitions.h"

#include <cstddef>
#include <set>

namespace Vantorel {

void CheckData(const std::vector<AchievementDefinition>& definitions, engine::DataCheck& check)
{
    // Ids seen so far: insert fails on a repeat, so the later of two equal ids is reported.
    std::set<std::string, std::less<>> ids;
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const AchievementDefinition& definition = definitions[i];
        // Zero-based position: the third entry's goal is checked as "/2/totalStep".
        const std::string at = "/" + std::to_string(i) + "/";
        check.Require(!definition.id.empty(), at + "id", "must not be empty");
        // Progress is stored under the id: two of one id would share it.
        check.Require(ids.insert(definition.id).second, at + "id", "must differ from every other achievement's");
        check.Require(!definition.type.empty(), at + "type", "must not be empty");
        check.AtLeast(at + "totalStep", definition.totalStep, 1);
        check.Require(!definition.reward_type.empty(), at + "reward_type", "must not be empty");
        check.AtLeast(at + "reward_number", definition.reward_number, 0);
    }
}

engine::DataFile<std::vector<AchievementDefinition>>& AchievementDefinitionsFile()
{
    // Built on the first call, then shared by every caller.
    static engine::DataFile<std::vector<AchievementDefinition>> file("data/achievements.json");
    return file;
}

// Progress fields keep their defaults: locked, step 0, reward not received.
Achievement FromDefinition(const AchievementDefinition& definition)
{
    Achievement achievement;
    achievement.id = definition.id;
    achievement.description = definition.description;
    achievement.icon = definition.icon;
    achievement.type = definition.type;
    achievement.totalStep = definition.totalStep;
    achievement.reward.type = definition.reward_type;
    achievement.reward.number = definition.reward_number;
    return achievement;
}

} // namespace Vantorel
