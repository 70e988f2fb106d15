/*
 * Checks the order and timing of component hooks through creation, scene loads, deactivation and
 * destruction. A recording component writes each hook as "label:hook" into a journal owned by the
 * fixture, and the tests compare that journal with the expected sequence after running frames.
 * Waking and enabling happen while objects are being built, starting and updating wait for a
 * frame, and destruction and queued scene changes wait for the frame's end.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

// Records every hook it hears into a shared journal.
class Recorder final : public engine::Behaviour<Recorder> {
public:
    Recorder(std::vector<std::string>* journal_, std::string label_) : journal(journal_), label(std::move(label_)) {}

    // Not owned. A copied component writes to the same journal, which is how the copy of a
    // template shows up there under the template's label.
    std::vector<std::string>* journal;
    std::string label;

    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* hook) { journal->push_back(label + ":" + hook); }
};

// Compares line endings and keeps their order. "start" picks that hook from every label, and
// "other:destroy" picks one component's. "x:disable" does not end in "enable", so those two counts
// stay apart.
std::vector<std::string> Filter(const std::vector<std::string>& journal, const std::string& suffix)
{
    std::vector<std::string> out;
    for (const auto& line : journal) {
        if (line.ends_with(suffix)) {
            out.push_back(line);
        }
    }
    return out;
}

class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> journal; // outlives the world, whose end is journaled too
    engine::World world;

    Recorder& Add(engine::GameObject& object, std::string label)
    {
        // An active object wakes a new component at once, so it must know its journal first.
        return object.AddComponent<Recorder>(&journal, std::move(label));
    }
};

TEST_F(LifecycleTest, SceneLoad_RunsEveryCreationStepBeforeAnyStart)
{
    // The lambda only runs inside LoadSceneNow, so nothing is journaled at registration.
    world.RegisterScene(0, "Test", [this](engine::World& w) {
        auto& a = w.CreateObject("a");
        Add(a, "a");
        auto& b = w.CreateObject("b", &a);
        Add(b, "b");
        Add(w.CreateObject("c"), "c");
    });
    world.LoadSceneNow(0);
    // Each component is woken and enabled as it is added, so the pairs follow one another instead
    // of all the awakes coming first.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable", "c:awake", "c:enable"}));
    world.Frame(1.0 / 60);
    EXPECT_EQ(Filter(journal, "start").size(), 3u);
    // Start comes before the first update of every component.
    const auto firstUpdate = std::find(journal.begin(), journal.end(), "a:update");
    const auto lastStart = std::find(journal.begin(), journal.end(), "c:start");
    EXPECT_LT(lastStart, firstUpdate);
}

TEST_F(LifecycleTest, SceneLoadedEvent_ComesAfterWakingAndBeforeStarting)
{
    world.RegisterScene(0, "Test", [this](engine::World& w) { Add(w.CreateObject("a"), "a"); });
    auto token = world.SceneLoaded().Subscribe([this](int index) { journal.push_back("loaded:" + std::to_string(index)); });
    world.LoadSceneNow(0);
    world.Frame(1.0 / 60);
    // Index 1 is "a:enable", which puts the loaded event third and the start fourth.
    EXPECT_EQ(journal[0], "a:awake");
    EXPECT_EQ(journal[2], "loaded:0");
    EXPECT_EQ(journal[3], "a:start");
}

TEST_F(LifecycleTest, Destroy_TakesEffectAtTheEndOfTheFrame)
{
    auto& object = world.CreateObject("doomed");
    Add(object, "d");
    world.Frame(1.0 / 60);
    // Searches the raw object list, since Find already hides a destroyed object while the list
    // holds it until the frame ends.
    auto exists = [this] {
        return std::any_of(world.Objects().begin(), world.Objects().end(),
                           [](const auto& o) { return o->Name() == "doomed"; });
    };
    world.Destroy(object);
    EXPECT_TRUE(exists()) << "still there until the frame ends";
    // The reference is still good here because the object lives until the next frame ends; after
    // that frame it must not be touched.
    EXPECT_TRUE(object.IsDestroyed());
    EXPECT_EQ(world.Find("doomed", true), nullptr) << "but no longer found";
    EXPECT_TRUE(Filter(journal, "destroy").empty());
    world.Frame(1.0 / 60);
    EXPECT_FALSE(exists());
    EXPECT_EQ(Filter(journal, "destroy").size(), 1u);
}

TEST_F(LifecycleTest, DestroyedObject_GetsNoMoreUpdates)
{
    auto& object = world.CreateObject("x");
    Add(object, "x");
    world.Frame(1.0 / 60);
    world.Destroy(object);
    // Cleared after Destroy, so the disable expected below proves that this hook also waits for
    // the frame and does not run inside Destroy.
    journal.clear();
    world.Frame(1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"x:disable", "x:destroy"}));
}

// Destroyed on its own, it takes its object along from its destroy hook.
class TakesObjectAlong final : public engine::Behaviour<TakesObjectAlong> {
public:
    // Must be set before the destroy hook runs, because the hook dereferences it without a check.
    int* destroys = nullptr;
    void OnDestroy() override
    {
        ++*destroys;
        // Asks for the whole object while this component is already being destroyed, so the
        // component could come round a second time; its hook must still run once.
        GetWorld().Destroy(Object());
    }
};

TEST_F(LifecycleTest, ComponentDestroyingItsObjectFromItsDestroyHook_HearsItOnce)
{
    auto& object = world.CreateObject("x");
    Add(object, "other");
    int destroys = 0;
    auto& doomed = object.AddComponent<TakesObjectAlong>();
    doomed.destroys = &destroys;
    world.Frame(1.0 / 60);
    // Destroys just the component. Its hook then takes the object, and the single frame below has
    // to finish both.
    world.Destroy(doomed);
    world.Frame(1.0 / 60);
    EXPECT_EQ(destroys, 1);
    EXPECT_EQ(Filter(journal, "other:destroy").size(), 1u);
    EXPECT_EQ(world.Find("x", true), nullptr);
}

TEST_F(LifecycleTest, InactiveTemplate_IsNotWokenButItsCopyIs)
{
    auto& templ = world.CreateObject("template");
    // Switched off before the component is added, because adding to an active object would wake it
    // at once.
    templ.SetActive(false);
    Add(templ, "t");
    EXPECT_TRUE(journal.empty());
    auto& copy = world.Instantiate(templ, engine::Vec3{1, 2, 0}, 0.0f);
    EXPECT_TRUE(copy.ActiveSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"t:awake", "t:enable"}));
    EXPECT_EQ(copy.Position(), (engine::Vec3{1, 2, 0}));
}

TEST_F(LifecycleTest, Deactivation_DisablesAndReactivationEnablesWithoutASecondStart)
{
    auto& object = world.CreateObject("x");
    Add(object, "x");
    world.Frame(1.0 / 60);
    object.SetActive(false);
    // Off and on again between two frames still delivers both hooks. Together with the enable from
    // adding the component this makes two enables and one disable.
    object.SetActive(true);
    world.Frame(1.0 / 60);
    EXPECT_EQ(Filter(journal, "start").size(), 1u);
    EXPECT_EQ(Filter(journal, "disable").size(), 1u);
    EXPECT_EQ(Filter(journal, "enable").size(), 2u);
}

TEST_F(LifecycleTest, SceneChange_KeepsOnlyObjectsMarkedToSurvive)
{
    world.RegisterScene(0, "A", [](engine::World& w) {
        w.CreateObject("scene-a");
        auto& root = w.CreateObject("survivor");
        w.DontDestroyOnLoad(root);
    });
    world.RegisterScene(1, "B", [](engine::World& w) { w.CreateObject("scene-b"); });
    // This load takes effect at once, while the LoadScene below is only queued; that is why the
    // index is still 0 before the frame.
    world.LoadSceneNow(0);
    world.LoadScene(1);
    EXPECT_EQ(world.ActiveSceneIndex(), 0) << "the change waits for the end of the frame";
    world.Frame(1.0 / 60);
    EXPECT_EQ(world.ActiveSceneIndex(), 1);
    EXPECT_EQ(world.Find("scene-a"), nullptr);
    EXPECT_NE(world.Find("survivor"), nullptr);
    EXPECT_NE(world.Find("scene-b"), nullptr);
    EXPECT_EQ(world.ActiveSceneName(), "B");
}

} // namespace
