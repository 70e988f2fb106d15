/*
 * Fills the statistics tab from stored progress and from the runway's current earning. UpdateInfo
 * redraws everything, while FixedUpdate redraws only the earning, and only when the boost differs
 * from the state last seen.
 */
#include "game/progression/StatsInfo.h"

#include "game/field/HomeController.h"
#include "game/field/RunSlotManager.h"
#include "game/state/CurrencyController.h"
#include "game/state/Utils.h"

#include "framework/widgets/CExtension.h"

#include "engine/format/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace Vantorel {

namespace {


} // namespace

void StatsInfo::DeclareFields(engine::FieldList& fields)
{
    fields.Field("unlockedPlane", &StatsInfo::unlockedPlane)
        .Sprite("planeSprites", &StatsInfo::planeSprites)
        .Field("levelTxt", &StatsInfo::levelTxt)
        .Field("earningPerSecondTxt", &StatsInfo::earningPerSecondTxt)
        .Field("totalEarningTxt", &StatsInfo::totalEarningTxt);
}

void StatsInfo::UpdateInfo()
{
    if (!planeSprites.empty()) {
        // A stored level beyond the pictures (damaged) shows the nearest one there is.
        const int count = static_cast<int>(planeSprites.size());
        // Levels start at 1 and pictures at index 0. With 12 pictures, a stored 15 becomes 12 and
        // shows index 11, and a stored 0 becomes 1 and shows index 0. The level is kept even when
        // there is no image to draw it on.
        shownPlaneLevel = std::clamp(Utils::GetUnlockedPlaneLevel(), 1, count);
        if (unlockedPlane != nullptr) {
            unlockedPlane->sprite = planeSprites[static_cast<std::size_t>(shownPlaneLevel - 1)];
        }
    }
    if (levelTxt != nullptr) {
        levelTxt->text = "Level " + std::to_string(Utils::GetPlayerLevel());
    }
    if (totalEarningTxt != nullptr) {
        CExtension::SetText(*totalEarningTxt, engine::format::FormatGeneral(CurrencyController::GetTotalEarning(Currency::Coin)));
    }
    UpdateEarning();
}

void StatsInfo::UpdateEarning()
{
    if (earningPerSecondTxt == nullptr) {
        return;
    }
    const HomeController* home = HomeController::instance;
    // Without a home scene or its runway the earning counts as 0, so the text is still written.
    const int perSecond = home != nullptr && home->slotManager != nullptr ? home->slotManager->EarningPerSec() : 0;
    CExtension::SetText(*earningPerSecondTxt, std::to_string(RunSlotManager::ShownEarningPerSec(perSecond)));
}

void StatsInfo::FixedUpdate()
{
    const bool boosted = Utils::IsSpeedX2();
    // Other changes to the earning do not trigger a redraw here; they show at the next UpdateInfo
    // or boost change.
    if (hasSpeedX2 != boosted) {
        UpdateEarning();
        hasSpeedX2 = boosted;
    }
}

} // namespace Vantorel
