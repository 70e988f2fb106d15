/*
 * Runs the shared set-up of a scene in two steps: Awake changes preferences, Start writes them
 * out. The entry counter raised in Awake therefore reaches the store with the Save in Start.
 */
#include "framework/scene/BaseController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "framework/CUtils.h"
#include "framework/scene/GameMaster.h"
#include "framework/timer/Timer.h"
#include "game/state/prefs/CPlayerPrefs.h"

namespace Vantorel {

void BaseController::Awake()
{
    if (GameMaster::instance == nullptr && gameMaster != nullptr) {
        GetWorld().Instantiate(*gameMaster);
    }
    GetWorld().Get<engine::Tweens>().SetMode2D(true);
    // Must precede the counter below, which goes through CPlayerPrefs and would otherwise use the
    // mode set before.
    CPlayerPrefs::useRijndael(true);
    numofEnterScene = CUtils::IncreaseNumofEnterScene(sceneName);
}

void BaseController::Start()
{
    CPlayerPrefs::Save();
    Music::PlayTrack(music);
}

void BaseController::OnApplicationPause(bool paused)
{
    engine::LogLine("On Application Pause");
    // Saved now because a paused app may be ended in the background without another call.
    CPlayerPrefs::Save();
    if (!paused) {
        Timer::Schedule(*this, 0.5f, [] { CUtils::ShowInterstitialAd(); });
    }
}

void BaseController::DeclareFields(engine::FieldList& fields)
{
    fields.Field("gameMaster", &BaseController::gameMaster)
        .Field("sceneName", &BaseController::sceneName)
        .Enum("music", &BaseController::music,
              {{"None", Music::Type::None}, {"MainMusic", Music::Type::MainMusic}, {"SpeedX2", Music::Type::SpeedX2}});
}

} // namespace Vantorel
