#include "game/progression/PlayerLevel.h"

#include "game/field/HomeController.h"
#include "game/progression/AchievementsController.h"
#include "game/progression/Const.h"
#include "game/progression/SkyfleetAchievements.h"
#include "game/state/Utils.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include "framework/widgets/CExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/format/Rounding.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Vantorel {

namespace {

// A stored threshold of 0 or less can only be damage; it would level up on
// every call and divide the bar by zero, so it reads as the first threshold.
int PassLevelPoint()
{
    const int need = Utils::GetPassLevelPoint();
    return need > 0 ? need : Const::FIRST_PASS_LEVEL_POINT;
}

} // namespace

void PlayerLevel::Start()
{
    const int level = Utils::GetPlayerLevel();
    if (levelTxt != nullptr) {
        levelTxt->text = std::to_string(level);
    }
    // A reward the last run did not pay is offered again, once per start.
    if (home != nullptr) {
        for (const int pending : Utils::GetPendingLevelBonus()) {
            if (pending >= 2 && pending <= level) {
                home->ShowLevelBonus(pending);
            }
        }
    }
    UpdateProgress(0);
}

void PlayerLevel::UpdateProgress(int point)
{
    // Negative stored experience can only be damage: it counts as none.
    int xp = engine::format::SaturatingToInt(static_cast<double>(std::max(0, Utils::GetXPPoint())) + point);
    const int need = PassLevelPoint();
    // A threshold that could not be read stands in as the default; it must
    // not level the player up on its own, only a merge may.
    const bool known = point > 0 || (Utils::IsPassLevelPointStored() && Utils::GetPassLevelPoint() > 0);
    if (xp >= need && known) {
        LevelUp();
        // A threshold past the int range stops growing rather than overflowing.
        Utils::SetPassLevelPoint(engine::format::SaturatingToInt(need * static_cast<double>(Const::PASS_LEVEL_POINT_FACTOR)));
        xp -= need;
    }
    Utils::SetXPPoint(xp);
    if (levelProgress == nullptr) {
        return;
    }
    if (auto* rect = levelProgress->GetComponent<engine::RectTransform>()) {
        const float width = CExtension::FullBarWidth(levelProgress->Object()) * static_cast<float>(xp) /
            static_cast<float>(PassLevelPoint());
        rect->SetSize({width, rect->Size().y});
    }
}

void PlayerLevel::LevelUp()
{
    const int newLevel = engine::format::SaturatingToInt(Utils::GetPlayerLevel() + 1.0);
    // Stored with the new level, in the same flush at the end of this frame:
    // a reward is never lost between the level-up and its claim.
    std::vector<int> pending = Utils::GetPendingLevelBonus();
    if (std::find(pending.begin(), pending.end(), newLevel) == pending.end()) {
        pending.push_back(newLevel);
        Utils::SetPendingLevelBonus(pending);
    }
    if (home != nullptr) {
        home->ShowLevelBonus(newLevel);
    }
    Utils::SetPlayerLevel(newLevel);
    CPlayerPrefs::RequestSave();
    AchievementsController::Record(PlayEvent::PlayerLevel, newLevel);
    if (levelTxt != nullptr) {
        levelTxt->text = std::to_string(newLevel);
    }
}

void PlayerLevel::DeclareFields(engine::FieldList& fields)
{
    fields.Field("levelTxt", &PlayerLevel::levelTxt).Field("levelProgress", &PlayerLevel::levelProgress);
}

} // namespace Vantorel
