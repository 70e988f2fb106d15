/*
 * Fills a registry supplied by the caller with the framework's components, pairing each class with
 * a text name. The work is one chain of Add calls, and no state is kept here: the result lives
 * entirely in the registry. The includes supply the full class definitions those calls are
 * instantiated with, one header per registered class, while callers see only a forward declaration
 * of ComponentTypes. A new component therefore takes two edits here, its include and its Add call.
 */
#include "framework/FrameworkComponents.h"

#include "framework/audio/ButtonMusicToggle.h"
#include "framework/audio/ButtonSoundToggle.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/audio/TButton.h"
#include "framework/audio/ToggleButton.h"
#include "framework/dialog/ButtonMoreGames.h"
#include "framework/dialog/ButtonOpenDialog.h"
#include "framework/dialog/ButtonPause.h"
#include "framework/dialog/ButtonPlay.h"
#include "framework/dialog/ButtonRate.h"
#include "framework/dialog/ButtonReplay.h"
#include "framework/dialog/Dialog.h"
#include "framework/dialog/DialogController.h"
#include "framework/dialog/DialogOverlay.h"
#include "framework/dialog/OkDialog.h"
#include "framework/dialog/PauseDialog.h"
#include "framework/dialog/QuitGameDialog.h"
#include "framework/dialog/RateDialog.h"
#include "framework/dialog/SaveProblemNotice.h"
#include "framework/dialog/ShowRateDialog.h"
#include "framework/dialog/TabDialog.h"
#include "framework/dialog/YesNoDialog.h"
#include "framework/lists/ScrollViewContent.h"
#include "framework/lists/SnapScrollRect.h"
#include "framework/motion/CRotate.h"
#include "framework/motion/CollisionTrigger.h"
#include "framework/motion/DestroyAfterTime.h"
#include "framework/motion/MoveOnCircle.h"
#include "framework/motion/MoveOnLine.h"
#include "framework/motion/MoveOnPath.h"
#include "framework/motion/MultiPooler.h"
#include "framework/motion/PathedProjectile.h"
#include "framework/motion/PathedProjectileSpawner.h"
#include "framework/motion/Projectile.h"
#include "framework/motion/Rb2DFollowTarget.h"
#include "framework/motion/Shooter.h"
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
#include "framework/widgets/ButtonShake.h"
#include "framework/widgets/CButton.h"
#include "framework/widgets/CTextNumber.h"
#include "framework/widgets/RadioGroup.h"
#include "framework/widgets/TabBehaviour.h"
#include "framework/widgets/TextWithIcon.h"
#include "framework/widgets/TimerText.h"
#include "framework/widgets/ToggleSprite.h"
#include "framework/widgets/TrimNumberText.h"

#include "engine/core/ComponentTypes.h"

namespace Vantorel {

// The registry is borrowed for the length of the call and filled in place. Run this before loading
// a scene that names one of these types, since this is where the registry learns them. The set is
// the same on every call, with no condition or platform switch. A class left out of the chain
// still compiles and can be used from C++, but its name is not made known here. A second call on
// the same registry would offer every name again.
void AddFrameworkComponents(engine::ComponentTypes& types)
{
    // The string, not the C++ class name, is what scene data refers to. Renaming a class leaves
    // existing scenes working as long as its string stays, while editing a string cuts off the
    // scenes that use the old one. The compiler does not compare the two: swapping "CanvasRefiner"
    // and "RefineCanvas" would build and bind each name to the wrong class. Each string occurs
    // once, so keep new ones distinct. Base classes that are components themselves need their own
    // entry, as TButton has beside ButtonMusicToggle, which derives from it. The list is only
    // roughly alphabetical, so search it before adding a name.
    types.Add<ButtonGotoScene>("ButtonGotoScene")
        .Add<ButtonMoreGames>("ButtonMoreGames")
        .Add<ButtonMusicToggle>("ButtonMusicToggle")
        .Add<ButtonOpenDialog>("ButtonOpenDialog")
        .Add<ButtonPause>("ButtonPause")
        .Add<ButtonPlay>("ButtonPlay")
        .Add<ButtonRate>("ButtonRate")
        .Add<ButtonReplay>("ButtonReplay")
        .Add<ButtonShake>("ButtonShake")
        .Add<ButtonSoundToggle>("ButtonSoundToggle")
        .Add<CanvasRefiner>("CanvasRefiner")
        .Add<CButton>("CButton")
        .Add<CCamera>("CCamera")
        .Add<CollisionTrigger>("CollisionTrigger")
        .Add<CopyCamera>("CopyCamera")
        .Add<Cover>("Cover")
        .Add<CRotate>("CRotate")
        .Add<CTextNumber>("CTextNumber")
        .Add<DayAction>("DayAction")
        .Add<DDOLCameraUI>("DDOLCameraUI")
        .Add<DestroyAfterTime>("DestroyAfterTime")
        .Add<Dialog>("Dialog")
        .Add<DialogController>("DialogController")
        .Add<DialogOverlay>("DialogOverlay")
        .Add<FirstSceneController>("FirstSceneController")
        .Add<GameMaster>("GameMaster")
        .Add<GotoScene>("GotoScene")
        .Add<LimitPosition>("LimitPosition")
        .Add<LimitRectSize>("LimitRectSize")
        .Add<MarginObject>("MarginObject")
        .Add<MoveOnCircle>("MoveOnCircle")
        .Add<MoveOnLine>("MoveOnLine")
        .Add<MoveOnPath>("MoveOnPath")
        .Add<MultiPooler>("MultiPooler")
        .Add<Music>("Music")
        .Add<NotificationAlert>("NotificationAlert")
        .Add<OkDialog>("OkDialog")
        .Add<SaveProblemNotice>("SaveProblemNotice")
        .Add<PathedProjectile>("PathedProjectile")
        .Add<PathedProjectileSpawner>("PathedProjectileSpawner")
        .Add<PauseDialog>("PauseDialog")
        .Add<Projectile>("Projectile")
        .Add<QuitGameDialog>("QuitGameDialog")
        .Add<RadioGroup>("RadioGroup")
        .Add<RateDialog>("RateDialog")
        .Add<Rb2DFollowTarget>("Rb2DFollowTarget")
        .Add<RefineCanvas>("RefineCanvas")
        .Add<RepeatingAction>("RepeatingAction")
        .Add<ScreenFader>("ScreenFader")
        .Add<ScrollViewContent>("ScrollViewContent")
        .Add<Shooter>("Shooter")
        .Add<ShowRateDialog>("ShowRateDialog")
        .Add<SnapScrollRect>("SnapScrollRect")
        .Add<Sound>("Sound")
        .Add<TabBehaviour>("TabBehaviour")
        .Add<TabDialog>("TabDialog")
        .Add<TButton>("TButton")
        .Add<TextWithIcon>("TextWithIcon")
        .Add<TimerText>("TimerText")
        .Add<Toast>("Toast")
        .Add<ToggleButton>("ToggleButton")
        .Add<ToggleSprite>("ToggleSprite")
        .Add<TrimNumberText>("TrimNumberText")
        .Add<UICamera>("UICamera")
        .Add<YesNoDialog>("YesNoDialog");
}

} // namespace Vantorel
