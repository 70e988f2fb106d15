#include "framework/FrameworkComponents.h"

#include "framework/audio/ButtonMusicToggle.h"
#include "framework/audio/ButtonSoundToggle.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/audio/TButton.h"
#include "framework/audio/ToggleButton.h"
#include "framework/dialog/DialogController.h"
#include "framework/scene/ButtonGotoScene.h"
#include "framework/scene/FirstSceneController.h"
#include "framework/scene/GameMaster.h"
#include "framework/scene/GotoScene.h"
#include "framework/scene/ScreenFader.h"
#include "framework/screen/CCamera.h"
#include "framework/screen/CanvasRefiner.h"
#include "framework/screen/CopyCamera.h"
#include "framework/screen/Cover.h"
#include "framework/screen/DDOLCameraUI.h"
#include "framework/screen/LimitPosition.h"
#include "framework/screen/LimitRectSize.h"
#include "framework/screen/MarginObject.h"
#include "framework/screen/RefineCanvas.h"
#include "framework/screen/UICamera.h"
#include "framework/timer/DayAction.h"
#include "framework/timer/RepeatingAction.h"
#include "framework/toast/NotificationAlert.h"
#include "framework/toast/Toast.h"

#include "engine/core/ComponentTypes.h"

namespace Vantorel {

void AddFrameworkComponents(engine::ComponentTypes& types)
{
    types.Add<ButtonGotoScene>("ButtonGotoScene")
        .Add<ButtonMusicToggle>("ButtonMusicToggle")
        .Add<ButtonSoundToggle>("ButtonSoundToggle")
        .Add<CCamera>("CCamera")
        .Add<CanvasRefiner>("CanvasRefiner")
        .Add<CopyCamera>("CopyCamera")
        .Add<Cover>("Cover")
        .Add<DDOLCameraUI>("DDOLCameraUI")
        .Add<DayAction>("DayAction")
        .Add<DialogController>("DialogController")
        .Add<FirstSceneController>("FirstSceneController")
        .Add<GameMaster>("GameMaster")
        .Add<GotoScene>("GotoScene")
        .Add<LimitPosition>("LimitPosition")
        .Add<LimitRectSize>("LimitRectSize")
        .Add<MarginObject>("MarginObject")
        .Add<Music>("Music")
        .Add<NotificationAlert>("NotificationAlert")
        .Add<RefineCanvas>("RefineCanvas")
        .Add<RepeatingAction>("RepeatingAction")
        .Add<ScreenFader>("ScreenFader")
        .Add<Sound>("Sound")
        .Add<TButton>("TButton")
        .Add<Toast>("Toast")
        .Add<ToggleButton>("ToggleButton")
        .Add<UICamera>("UICamera");
}

} // namespace Vantorel
