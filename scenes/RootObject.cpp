#include "scenes/RootObject.h"

#include "scenes/SceneKit.h"

#include "advertising/ConfigController.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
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

#include <nlohmann/json.hpp>

#include <limits>
#include <string>

namespace scenes {

namespace {

// Above every scene canvas, so the fade covers dialogs too.
constexpr int FADER_SORTING_ORDER = 1000;

// Each member is read on its own: a missing one keeps the record's empty
// default, a mistyped one does too and says so in the log.
class ConfigReader final {
public:
    explicit ConfigReader(const nlohmann::json& node) : node(node) {}

    void Text(const char* key, std::string& out) const
    {
        if (const auto* value = Find(key); value != nullptr) {
            if (value->is_string()) {
                out = value->get<std::string>();
            } else {
                Complain(key, "a string");
            }
        }
    }
    void Int(const char* key, int& out) const
    {
        if (const auto* value = Find(key); value != nullptr) {
            bool fits = false;
            if (value->is_number_unsigned()) {
                fits = value->get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max());
            } else if (value->is_number_integer()) {
                const auto v = value->get<long long>();
                fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
            }
            if (fits) {
                out = value->get<int>();
            } else {
                Complain(key, "a whole number in the int range");
            }
        }
    }
    void Float(const char* key, float& out) const
    {
        if (const auto* value = Find(key); value != nullptr) {
            const double d = value->is_number() ? value->get<double>() : 0.0;
            if (value->is_number() && d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max()) {
                out = static_cast<float>(d);
            } else {
                Complain(key, "a number in the float range");
            }
        }
    }
    [[nodiscard]] ConfigReader Member(const char* key) const
    {
        const auto* value = Find(key);
        if (value != nullptr && !value->is_object()) {
            Complain(key, "an object");
            value = nullptr;
        }
        return ConfigReader(value != nullptr ? *value : Empty());
    }

private:
    [[nodiscard]] const nlohmann::json* Find(const char* key) const
    {
        if (!node.is_object()) {
            return nullptr;
        }
        const auto it = node.find(key);
        return it == node.end() ? nullptr : &*it;
    }
    static void Complain(const char* key, const char* expected)
    {
        engine::LogLine(std::string("config.json: \"") + key + "\" must be " + expected + "; the default is kept");
    }
    static const nlohmann::json& Empty()
    {
        static const nlohmann::json empty = nlohmann::json::object();
        return empty;
    }

    const nlohmann::json& node;
};

Vantorel::GameConfig ReadConfig()
{
    const nlohmann::json data = LoadData("config.json");
    const ConfigReader root(data);
    Vantorel::GameConfig config;
    const ConfigReader admob = root.Member("admob");
    admob.Text("androidBanner", config.admob.androidBanner);
    admob.Text("iosBanner", config.admob.iosBanner);
    admob.Text("androidInterstitial", config.admob.androidInterstitial);
    admob.Text("iosInterstitial", config.admob.iosInterstitial);
    admob.Text("androidRewarded", config.admob.androidRewarded);
    admob.Text("iosRewarded", config.admob.iosRewarded);
    root.Int("adPeriod", config.adPeriod);
    root.Int("rewardedVideoPeriod", config.rewardedVideoPeriod);
    root.Int("rewardedVideoAmount", config.rewardedVideoAmount);
    root.Text("androidPackageID", config.androidPackageID);
    root.Text("iosAppID", config.iosAppID);
    root.Text("macAppID", config.macAppID);
    root.Text("facebookPageID", config.facebookPageID);
    root.Float("priceIncreasePercent", config.priceIncreasePercent);
    root.Float("offlineEarningRate", config.offlineEarningRate);
    return config;
}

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
    root.AddComponent<Vantorel::ConfigController>().config = ReadConfig();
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
