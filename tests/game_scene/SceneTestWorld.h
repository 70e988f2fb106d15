#pragma once

#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/scene/BaseController.h"
#include "framework/scene/GameMaster.h"
#include "framework/scene/ScreenFader.h"
#include "advertising/Advertising.h"
#include "advertising/ConfigController.h"
#include "scenes/RootObject.h"
#include "scenes/TitleScene.h"

#include "engine/core/World.h"

#include "support/GameTestWorld.h"

#include <string>
#include <vector>

// What the probes of a test saw, in order.
inline std::vector<std::string>& LifecycleEvents()
{
    static std::vector<std::string> events;
    return events;
}

// Records its wake, start and quit, and whether the run-long services
// already existed when it started.
class LifecycleProbe final : public engine::Behaviour<LifecycleProbe> {
public:
    std::string label;
    bool servicesAtStart = false;

    void Awake() override { LifecycleEvents().push_back("awake " + label); }
    void Start() override
    {
        LifecycleEvents().push_back("start " + label);
        servicesAtStart = Vantorel::GameMaster::instance != nullptr && Vantorel::Sound::instance != nullptr &&
                          Vantorel::Music::instance != nullptr && Vantorel::ScreenFader::instance != nullptr &&
                          Vantorel::ConfigController::instance != nullptr;
    }
    void OnApplicationQuit() override { LifecycleEvents().push_back("quit " + label); }
};

// A scene controller as the home scene's would be, logging its own steps.
class ProbeController final : public engine::Behaviour<ProbeController, Vantorel::BaseController> {
public:
    void Awake() override
    {
        BaseController::Awake();
        LifecycleEvents().push_back("awake controller");
    }
    void Start() override
    {
        BaseController::Start();
        LifecycleEvents().push_back("start controller");
    }
};

// Scene 0 is the real title scene; scene 1 stands in for the home scene:
// a probe, its controller (with the root template) and another probe.
class SceneTestWorld : protected GameTestWorld {
public:
    static constexpr int PROBE_SCENE = 1;
    static constexpr const char* PROBE_SCENE_NAME = "ProbeScene";

    SceneTestWorld()
    {
        LifecycleEvents().clear();
        Vantorel::InstallAdvertising();
        world().RegisterScene(0, "FirstScene", [](engine::World& w) { scenes::BuildTitleScene(w); });
        world().RegisterScene(PROBE_SCENE, PROBE_SCENE_NAME, [](engine::World& w) { BuildProbeScene(w); });
    }

    static void BuildProbeScene(engine::World& w)
    {
        engine::GameObject& root = scenes::BuildRootTemplate(w);
        w.CreateObject("Before").AddComponent<LifecycleProbe>().label = "before";
        auto& controller = w.CreateObject("Controller").AddComponent<ProbeController>();
        controller.gameMaster = &root;
        controller.sceneName = PROBE_SCENE_NAME;
        controller.music = Vantorel::Music::Type::MainMusic;
        w.CreateObject("After").AddComponent<LifecycleProbe>().label = "after";
    }

    // Load now and run the first frame (the start steps).
    void Enter(int sceneIndex)
    {
        world().LoadSceneNow(sceneIndex);
        Frame();
    }

    // Live root objects (templates are inactive and do not count).
    [[nodiscard]] int ActiveRootObjects() { return static_cast<int>(world().FindComponents<Vantorel::GameMaster>().size()); }
};
