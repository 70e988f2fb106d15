/*
 * Drives scenes through their loads and checks what survives, what is counted and what the
 * player's keys, pauses and fades set off. A test enters a scene, moves time on with Frame() or
 * Advance(), then reads the world, the log and the static instance pointers of the services. The
 * root object carries services across loads, so several tests note the pointers before a change
 * and compare them after it. Scene 0 is the first scene with its play button, and the probe scene
 * holds components that record their lifecycle calls.
 */
#include "SceneTestWorld.h"

#include "framework/CUtils.h"
#include "framework/dialog/DialogController.h"
#include "framework/dialog/QuitGameDialog.h"
#include "framework/scene/ButtonGotoScene.h"
#include "framework/scene/FirstSceneController.h"
#include "framework/scene/GotoScene.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

using Vantorel::CUtils;
using Vantorel::GameMaster;
using Vantorel::ScreenFader;

class SceneFlowTest : public ::testing::Test, protected SceneTestWorld {
protected:
    // Both helpers follow their pointers unchecked, so enter a scene that holds the object first.
    [[nodiscard]] ProbeController& Controller() { return *world().FindComponent<ProbeController>(); }
    [[nodiscard]] engine::Button& ButtonNamed(const char* name)
    {
        return *world().Find(name)->GetComponent<engine::Button>();
    }
};

TEST_F(SceneFlowTest, EveryAwakeRunsBeforeAnyStartAndTheServicesExistByThen)
{
    Enter(PROBE_SCENE);

    const auto& events = LifecycleEvents();
    std::size_t lastAwake = 0;
    // One past the end stands for no start seen yet. Without any start event the comparison below
    // could still pass, which is why the count of three is checked as well.
    std::size_t firstStart = events.size();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].starts_with("awake")) {
            lastAwake = i;
        } else if (events[i].starts_with("start") && firstStart == events.size()) {
            firstStart = i;
        }
    }
    EXPECT_LT(lastAwake, firstStart) << "no component starts before every component has woken";
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("start"); }), 3);
    for (auto* probe : world().FindComponents<LifecycleProbe>()) {
        EXPECT_TRUE(probe->servicesAtStart) << probe->label << " started before the root object's services woke";
    }
    EXPECT_EQ(Controller().numofEnterScene, 1);
    EXPECT_TRUE(Vantorel::CPlayerPrefs::UsesRijndael());
    EXPECT_TRUE(world().Get<engine::Tweens>().Mode2D());
}

TEST_F(SceneFlowTest, TheRootObjectIsCreatedOnceAcrossSceneLoads)
{
    Enter(0);
    GameMaster* root = GameMaster::instance;
    Vantorel::Sound* sound = Vantorel::Sound::instance;
    ASSERT_NE(root, nullptr);

    Enter(PROBE_SCENE);
    Enter(0);
    EXPECT_EQ(GameMaster::instance, root) << "the first root object survives";
    EXPECT_EQ(Vantorel::Sound::instance, sound);
    EXPECT_EQ(ActiveRootObjects(), 1) << "the later scenes' templates made no copy";
}

TEST_F(SceneFlowTest, ASecondCopyOfTheRootObjectDestroysItselfBeforeItsServicesWake)
{
    Enter(0);
    GameMaster* root = GameMaster::instance;
    ScreenFader* fader = ScreenFader::instance;
    Vantorel::ConfigController* config = Vantorel::ConfigController::instance;
    engine::GameObject* rootTemplate = Vantorel::FirstSceneController::instance->gameMaster;
    ASSERT_NE(rootTemplate, nullptr);

    // Instantiating runs the copy's awake at once, so the copy is already marked destroyed before
    // any frame.
    engine::GameObject& copy = world().Instantiate(*rootTemplate);
    EXPECT_TRUE(copy.IsDestroyed());
    EXPECT_EQ(ScreenFader::instance, fader) << "the copy's fader never registered";
    EXPECT_EQ(Vantorel::ConfigController::instance, config);
    // The copy's removal must not clear the pointer to the first root object, not even a frame
    // later.
    Frame();
    EXPECT_EQ(GameMaster::instance, root);
    EXPECT_EQ(ActiveRootObjects(), 1);
}

TEST_F(SceneFlowTest, EveryEntryCountsReloadsAndReturnsIncluded)
{
    Enter(PROBE_SCENE);              // first start
    CUtils::ReloadScene(false);      // a reload
    Frame();
    Frame();
    CUtils::LoadScene(0, false);     // to the menu...
    Frame();
    CUtils::LoadScene(PROBE_SCENE, false); // ...and back
    Frame();
    Frame();

    EXPECT_EQ(world().ActiveSceneIndex(), PROBE_SCENE);
    // Start, reload and return make three; the trip to the menu counts once, for FirstScene alone.
    EXPECT_EQ(Controller().numofEnterScene, 3);
    EXPECT_EQ(CUtils::GetNumofEnterScene(PROBE_SCENE_NAME), 3);
    EXPECT_EQ(CUtils::GetNumofEnterScene("FirstScene"), 1);
}

TEST_F(SceneFlowTest, TheEntryCounterStopsAtTheTopOfTheRange)
{
    CUtils::SetNumofEnterScene(PROBE_SCENE_NAME, INT_MAX);
    // Adding one to INT_MAX would overflow a signed int, which C++ leaves undefined, so the
    // counter stays put.
    EXPECT_EQ(CUtils::IncreaseNumofEnterScene(PROBE_SCENE_NAME), INT_MAX);
    EXPECT_EQ(CUtils::GetNumofEnterScene(PROBE_SCENE_NAME), INT_MAX);
}

// Counts reads of the wall clock: the paced interstitial request reads it
// (once "show_ads" has a stamp) to decide whether an ad may show.
class CountingClock final : public engine::Clock {
public:
    explicit CountingClock(double start) : now(start) {}
    [[nodiscard]] double NowLocalSeconds() const override
    {
        ++reads;
        return now;
    }
    // Time moves on with the frames and is not counted as a read.
    void OnFrame(double deltaSeconds) override { now += deltaSeconds; }
    mutable int reads = 0;

private:
    double now;
};

TEST_F(SceneFlowTest, ResumeRequestsAnInterstitialHalfASecondLaterAndPauseDoesNot)
{
    struct Case {
        bool paused;
        bool expectRequest;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.paused ? "pause" : "resume");
        Enter(PROBE_SCENE);
        // Without this stamp a request would not read the clock, and the resume case could not be
        // told from the pause case.
        CUtils::SetActionTime("show_ads", StartSeconds());
        auto counting = std::make_unique<CountingClock>(StartSeconds());
        // The reference is taken before the move; the world owns the clock from then on, and the
        // next round replaces it.
        CountingClock& clock = *counting;
        world().SetClock(std::move(counting));
        // Leaves something unwritten, so a pending count of zero proves that a flush took place.
        Vantorel::CPlayerPrefs::SetInt("unsaved", 1);
        // Emptied so that lines from entering the scene or from the previous round are not
        // counted.
        engine::PlatformLog().Clear();

        world().Pause(c.paused);
        EXPECT_EQ(prefs().PendingCount(), 0u) << "the store is flushed on pause and on resume";
        EXPECT_EQ(std::count(engine::PlatformLog().Lines().begin(), engine::PlatformLog().Lines().end(),
                             "On Application Pause"), 1);
        // 0.45 s and then 0.1 s more put the two checks on either side of the half second.
        Advance(0.45);
        EXPECT_EQ(clock.reads, 0) << "nothing is asked before half a second";
        Advance(0.1);
        EXPECT_EQ(clock.reads > 0, c.expectRequest);
    }
}

TEST_F(SceneFlowTest, AFadedSceneChangeCoversLoadsAndUncovers)
{
    Enter(0);
    ScreenFader& fader = *ScreenFader::instance;
    ASSERT_NE(fader.image, nullptr);
    ASSERT_NE(fader.animator, nullptr);
    EXPECT_FALSE(fader.image->IsEnabled()) << "the screen is open while nothing fades";
    bool coveredAtLoad = false;
    // Looks at the fader at the moment of the load, since the uncovering follows it. The
    // subscription is declared after the flag its handler captures, so it is destroyed first.
    auto watch = world().SceneLoaded().Subscribe([&](int) {
        coveredAtLoad = fader.image->IsEnabled() && fader.image->color.a > 0.99f;
    });

    // 22 frames of 1/60 s are the last ones before the fade's duration is up.
    const double justBefore = ScreenFader::DURATION - 0.005;
    ButtonNamed("PlayButton").Click();
    Advance(justBefore);
    EXPECT_TRUE(fader.image->IsEnabled());
    EXPECT_EQ(fader.animator->CurrentStateName(), ScreenFader::STATE_OUT);
    EXPECT_EQ(world().ActiveSceneIndex(), 0) << "the scene waits for the fade";

    // One more frame takes the fade past its duration, and the load happens in that frame.
    Frame();
    ASSERT_EQ(world().ActiveSceneIndex(), 1);
    EXPECT_TRUE(coveredAtLoad) << "fully covered within the fade's duration";
    Advance(justBefore);
    EXPECT_TRUE(fader.image->IsEnabled());
    Frame();
    EXPECT_FALSE(fader.image->IsEnabled()) << "uncovered one duration after the load";
    EXPECT_EQ(ScreenFader::instance, &fader) << "the fader survived the change";
}

TEST_F(SceneFlowTest, WithoutAFaderAFadedChangeStillLoads)
{
    // This scene has no root object, so loading it first gives a world in which no fader has
    // woken.
    world().RegisterScene(2, "Bare", [](engine::World& w) { w.CreateObject("Nothing"); });
    world().LoadSceneNow(2);
    ASSERT_EQ(ScreenFader::instance, nullptr);
    // The fade is asked for, but with no fader to run it the scene loads with the next frame.
    CUtils::LoadScene(PROBE_SCENE, true);
    Frame();
    EXPECT_EQ(world().ActiveSceneIndex(), PROBE_SCENE);
}

TEST_F(SceneFlowTest, EscapeInTheFirstSceneQuitsAndEveryComponentHearsIt)
{
    Enter(0);
    world().CreateObject("Listener").AddComponent<LifecycleProbe>().label = "listener";
    Advance(0.5);
    EXPECT_FALSE(world().GetPlatform().QuitRequested());

    world().GetInput().KeyDown(engine::Key::Escape);
    Frame();
    EXPECT_TRUE(world().GetPlatform().QuitRequested());
    EXPECT_EQ(LifecycleEvents().back(), "quit listener");
}

TEST_F(SceneFlowTest, EscapeInTheFirstSceneWithADialogOpenOnlyClosesTheDialog)
{
    Enter(0);
    auto& dialogs = world().CreateObject("Dialogs");
    auto& controller = dialogs.AddComponent<Vantorel::DialogController>();
    auto& quitTemplate = world().CreateObject("QuitTemplate", &dialogs);
    quitTemplate.SetActive(false);
    controller.baseDialogs = {nullptr, nullptr, &quitTemplate.AddComponent<Vantorel::QuitGameDialog>()};
    controller.ShowDialog(Vantorel::DialogType::QuitGame, Vantorel::DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    Advance(0.5);

    world().GetInput().KeyDown(engine::Key::Escape);
    Frame();
    EXPECT_FALSE(controller.IsDialogShowing());
    EXPECT_FALSE(world().GetPlatform().QuitRequested());

    // With the dialog gone, the same key now reaches the scene and quits.
    world().GetInput().KeyDown(engine::Key::Escape);
    Frame();
    EXPECT_TRUE(world().GetPlatform().QuitRequested());
}

TEST_F(SceneFlowTest, SceneKeysLoadOnlyWhenEnabledAndTheirKeyGoesDown)
{
    enum class Kind { Plain, Button };
    struct Case {
        const char* name;
        Kind kind;
        bool useKeyCode;
        engine::Key pressed;
        bool loads;
    };
    // Each kind has one row that loads and one that does not: for the plain one the key is
    // switched off, for the button another key is pressed.
    const Case cases[] = {
        {"plain, its key", Kind::Plain, true, engine::Key::Enter, true},
        {"plain, keys off", Kind::Plain, false, engine::Key::Enter, false},
        {"button, its key", Kind::Button, true, engine::Key::Enter, true},
        {"button, another key", Kind::Button, true, engine::Key::Space, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entering anew drops the object and the key setting of the previous row.
        Enter(PROBE_SCENE);
        auto& object = world().CreateObject("Goto");
        if (c.kind == Kind::Plain) {
            auto& go = object.AddComponent<Vantorel::GotoScene>();
            go.useKeyCode = c.useKeyCode;
            go.keyCode = engine::Key::Enter;
        } else {
            auto& go = object.AddComponent<Vantorel::ButtonGotoScene>();
            go.useKeyCode = c.useKeyCode;
            go.keyCode = engine::Key::Enter;
        }
        // The component gets a frame to start, and the history is cleared after it, so a click
        // found later comes from the key.
        Frame();
        auto& audio = world().Get<engine::AudioSystem>();
        audio.ClearHistory();

        world().GetInput().KeyDown(c.pressed);
        Frame();
        // No target is set above, so the default one, scene 0, is what a load leads to.
        EXPECT_EQ(world().ActiveSceneIndex() == 0, c.loads);
        const bool clicked = std::any_of(audio.History().begin(), audio.History().end(),
                                         [](const engine::AudioSystem::Played& p) { return p.clip == "button_click"; });
        EXPECT_EQ(clicked, c.loads && c.kind == Kind::Button) << "a key acts as a click, sound included";
    }
}

} // namespace
