/*
 * Turns the game's achievement progress into a JSON array for the dump, one object per achievement
 * in list order.
 */
#include "tools/driver/AchievementsDump.h"

#include "game/progression/AchievementsController.h"
#include "game/progression/SkyfleetAchievements.h"

#include <optional>

namespace skyfleet {

nlohmann::ordered_json DumpAchievements()
{
    // Declared out here because `shown` may point into it until the loop has ended.
    std::optional<Vantorel::SkyfleetAchievements> stored;
    const Vantorel::SkyfleetAchievements* shown = nullptr;
    if (auto* controller = Vantorel::AchievementsController::instance) {
        shown = controller->Achievements();
    }
    // Covers both a missing controller and one whose Achievements() gives null.
    if (shown == nullptr) {
        shown = &stored.emplace();
    }
    auto list = nlohmann::ordered_json::array();
    for (const auto& a : shown->achievements) {
        list.push_back({{"id", a.id},
                        {"currentStep", a.currentStep},
                        {"totalStep", a.totalStep},
                        {"isUnlocked", a.isUnlocked},
                        {"received", a.reward.received}});
    }
    return list;
}

} // namespace skyfleet
