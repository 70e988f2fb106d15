/*
 * Reads and writes one integer preference; both methods use KEY, so they always agree.
 */
#include "framework/scene/LevelController.h"

#include "game/state/prefs/CPlayerPrefs.h"

namespace Vantorel {

int LevelController::GetCurrentLevel()
{
    return CPlayerPrefs::GetInt(KEY, 1);
}

void LevelController::SetCurrentLevel(int level)
{
    CPlayerPrefs::SetInt(KEY, level);
}

} // namespace Vantorel
