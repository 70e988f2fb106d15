/*
 * Gathers what is wrong with the game's files in one pass instead of stopping at the first file
 * that fails. StartProblems reloads the data files, then checks the two scenes, and returns the
 * messages in that order.
 */
#include "session/DataFiles.h"

#include "advertising/GameConfig.h"
#include "framework/achievements/AchievementDefinitions.h"
#include "game/field/PlaneKinds.h"
#include "game/progression/GameTables.h"
#include "game/progression/GameTexts.h"
#include "scenes/Scenes.h"

#include <optional>
#include <utility>

namespace skyfleet {

std::vector<engine::DataError> ReloadDataFiles()
{
    std::vector<engine::DataError> problems;
    // Takes the result of one Reload and moves its problem, if there is one, into the list, so the
    // files after it are still read.
    const auto keep = [&problems](std::optional<engine::DataError> problem) {
        if (problem) {
            problems.push_back(std::move(*problem));
        }
    };
    keep(Vantorel::GameTables::Levels().Reload());
    keep(Vantorel::GameTables::Economy().Reload());
    keep(Vantorel::PlaneKindsFile().Reload());
    keep(Vantorel::GameConfigFile().Reload());
    keep(Vantorel::AchievementDefinitionsFile().Reload());
    keep(Vantorel::GameTextsFile().Reload());
    return problems;
}

std::vector<std::string> StartProblems()
{
    std::vector<std::string> problems;
    for (const auto& problem : ReloadDataFiles()) {
        problems.push_back(problem.Message());
    }
    for (const int scene : {scenes::FIRST_SCENE, scenes::HOME_SCENE}) {
        if (const auto error = scenes::CheckSceneFiles(scene)) {
            problems.push_back(error->Text());
        }
    }
    return problems;
}

} // namespace skyfleet
