#include "scenes/TitleScene.h"

#include "scenes/RootObject.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/RewardedVideoButton.h"
#include "framework/audio/ButtonMusicToggle.h"
#include "framework/audio/ButtonSoundToggle.h"
#include "framework/audio/Music.h"
#include "framework/scene/ButtonGotoScene.h"
#include "framework/scene/FirstSceneController.h"
#include "framework/screen/CanvasRefiner.h"

namespace scenes {

namespace {

template <class Toggle>
void AddToggle(engine::World& world, engine::GameObject& parent, const char* name, const char* onSprite,
               const char* offSprite, engine::Vec2 position)
{
    auto& button = MakeButton(world, &parent, name, onSprite, position, {90.0f, 90.0f});
    auto& toggle = button.Object().AddComponent<Toggle>();
    toggle.button = &button;
    toggle.on = onSprite;
    toggle.off = offSprite;
}

} // namespace

void BuildTitleScene(engine::World& world)
{
    engine::GameObject& rootTemplate = BuildRootTemplate(world);

    // The controller wakes first, so the root object's services exist for everything after it.
    auto& controllerObject = world.CreateObject("FirstSceneController");
    auto& controller = controllerObject.AddComponent<Vantorel::FirstSceneController>();
    controller.gameMaster = &rootTemplate;
    controller.sceneName = "FirstScene";
    controller.music = Vantorel::Music::Type::MainMusic;

    engine::Camera& camera = BuildMainCamera(world);

    // The background fills the whole visible area; the rest keeps to the design area.
    auto& backgroundCanvas = MakeCanvas(world, "BackgroundCanvas", &camera, -10);
    backgroundCanvas.Object().AddComponent<Vantorel::CanvasRefiner>().isFullScreen = true;
    auto& background = MakeStretched(world, &backgroundCanvas.Object(), "TitleBackground");
    background.Object().AddComponent<engine::Image>().sprite = "title_background";

    auto& canvas = MakeCanvas(world, "Canvas", &camera, 0);
    canvas.Object().AddComponent<Vantorel::CanvasRefiner>();
    engine::GameObject& ui = canvas.Object();
    MakeImage(world, &ui, "TitleLogo", "title_logo", {0.0f, 330.0f}, {600.0f, 260.0f});

    auto& play = MakeButton(world, &ui, "PlayButton", "button_green", {0.0f, -200.0f}, {300.0f, 110.0f});
    MakeImage(world, &play.Object(), "PlayIcon", "icon_play", {}, {64.0f, 64.0f}).raycastTarget = false;
    auto& gotoScene = play.Object().AddComponent<Vantorel::ButtonGotoScene>();
    gotoScene.button = &play;
    gotoScene.sceneIndex = HOME_SCENE;
    gotoScene.useScreenFader = true;

    // A free ruby gift for a watched video.
    auto& gift = MakeButton(world, &ui, "WatchVideoButton", "button_round_green", {250.0f, 540.0f}, {120.0f, 120.0f});
    MakeImage(world, &gift.Object(), "WatchVideoIcon", "icon_ruby_plus", {}, {76.0f, 76.0f}).raycastTarget = false;
    auto& reward = gift.Object().AddComponent<Vantorel::RewardedVideoButton>();
    gift.onClick.Add([r = &reward] { r->OnClick(); });
    MakeText(world, &ui, "WatchVideoCaption", "FREE", 28, {250.0f, 460.0f}, {160.0f, 40.0f}).bold = true;
    MakeToast(world, ui, {0.0f, -560.0f});

    AddToggle<Vantorel::ButtonSoundToggle>(world, ui, "SoundToggle", "button_sound_on", "button_sound_off",
                                           {-70.0f, -420.0f});
    AddToggle<Vantorel::ButtonMusicToggle>(world, ui, "MusicToggle", "button_music_on", "button_music_off",
                                           {70.0f, -420.0f});
}

} // namespace scenes
