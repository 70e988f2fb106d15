#include "scenes/RootObject.h"

#include "scenes/SceneKit.h"

#include "advertising/AdmobController.h"
#include "advertising/ConfigController.h"
#include "advertising/GameConfig.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/scene/GameMaster.h"
#include "framework/scene/ScreenFader.h"
#include "framework/screen/CanvasRefiner.h"
#include "framework/screen/DDOLCameraUI.h"
#include "framework/screen/UICamera.h"

#include <string>

namespace scenes {

namespace {

// Above every scene canvas, so the fade covers dialogs too.
constexpr int FADER_SORTING_ORDER = 1000;

void AddSound(engine::World& world, engine::GameObject& root)
{
    auto& object = world.CreateObject("Sound", &root);
    auto& effects = object.AddComponent<engine::AudioSource>();
    auto& loop = object.AddComponent<engine::AudioSource>();
    loop.loop = true;
    auto& sound = object.AddComponent<Vantorel::Sound>();
    sound.audioSource = &effects;
    sound.loopAudioSource = &loop;
    sound.buttonClips = {"button_click"};
    sound.otherClips = {"goal", "merge", "return", "start", "unswap", "buy", "merge_new", "level_up"};
}

void AddMusic(engine::World& world, engine::GameObject& root)
{
    auto& object = world.CreateObject("Music", &root);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.loop = true;
    auto& music = object.AddComponent<Vantorel::Music>();
    music.audioSource = &source;
    music.musicClips = {"", "music_main", "music_speed"};
}

void AddScreenFader(engine::World& world, engine::GameObject& root)
{
    // Its own full-screen canvas, drawn through whichever scene's main camera is current.
    auto& canvas = MakeCanvas(world, "ScreenFaderCanvas", nullptr, FADER_SORTING_ORDER);
    canvas.Object().SetParent(&root, false);
    canvas.Object().AddComponent<Vantorel::CanvasRefiner>().isFullScreen = true;
    canvas.Object().AddComponent<Vantorel::DDOLCameraUI>();

    auto& rect = MakeStretched(world, &canvas.Object(), "ScreenFaderImage");
    auto& image = rect.Object().AddComponent<engine::Image>();
    image.color = engine::Color::Black();
    image.SetEnabled(false); // on only while the screen is covered
    auto& animator = AddAnimator(rect.Object(), "fader");
    auto& fader = rect.Object().AddComponent<Vantorel::ScreenFader>();
    fader.image = &image;
    fader.animator = &animator;
}

} // namespace

engine::GameObject& BuildRootTemplate(engine::World& world)
{
    auto& root = world.CreateObject("GameMaster");
    root.SetActive(false);
    // First, so that a second copy destroys itself before its services wake.
    root.AddComponent<Vantorel::GameMaster>();
    root.AddComponent<Vantorel::ConfigController>().config = Vantorel::GameConfigFile().Get();
    root.AddComponent<Vantorel::AdmobController>();
    AddSound(world, root);
    AddMusic(world, root);
    AddScreenFader(world, root);
    return root;
}

engine::Camera& BuildMainCamera(engine::World& world)
{
    auto& object = world.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographicSize = 6.4f;
    auto& fit = object.AddComponent<Vantorel::UICamera>();
    fit.minWidth = 720.0f;
    fit.maxWidth = 720.0f;
    fit.minHeight = 1280.0f;
    fit.maxHeight = 1560.0f;
    return camera;
}

} // namespace scenes
