/*
 * Tests the animator, the parser and loader of its controller texts, and the clock that wraps
 * looping clips. The fixture gives each test its own world and an object with a pose that is not
 * neutral, so a track that replaces the pose can be told from one that works relative to it. Tests
 * then set parameters, step the world by frames and compare state names, poses and alphas. Where a
 * test runs a table of cases in one world, each case destroys its object and steps a frame before
 * the next begins.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/LoopClock.h"
#include "engine/core/Graphic.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using engine::Animator;
using engine::GameObject;
using engine::Vec3;

// One frame at 60 per second. Clip times in the tests are counted in these: 0.5 s is 30 frames,
// 0.3 s is 18.
constexpr double FRAME = 1.0 / 60.0;

// The smallest concrete graphic: it adds nothing and exists so that alpha tracks have a color to
// act on.
class Sprite final : public engine::Behaviour<Sprite, engine::Graphic> {};

// A text that does not parse fails the test with the parser's own message and gives nullptr.
// EXPECT is used because ASSERT returns from the function without a value, which does not compile
// in a function that returns one.
std::shared_ptr<const engine::AnimatorController> Controller(const std::string& json)
{
    std::string error;
    auto parsed = engine::ParseAnimatorController(json, &error);
    EXPECT_TRUE(parsed.has_value()) << error;
    return parsed ? std::make_shared<const engine::AnimatorController>(std::move(*parsed)) : nullptr;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Stops only the copy to stderr; lines are still collected, as the loading test further down
    // relies on.
    AnimatorTest() { engine::PlatformLog().SetEchoToStderr(false); }

    // An object authored with a pose, its animator given the controller before it wakes.
    Animator& Animated(const std::string& json)
    {
        GameObject& object = world.CreateObject("plane");
        // The object is switched off before the animator is added, so the animator does not wake
        // until the controller and the pose are in place. Adding it to an active object would wake
        // it at once with no controller.
        object.SetActive(false);
        object.SetLocalPosition({1.0f, 1.0f, 0.0f});
        object.SetLocalScale(2.0f);
        object.SetLocalRotation(10.0f);
        auto& animator = object.AddComponent<Animator>();
        animator.controller = Controller(json);
        object.SetActive(true);
        return animator;
    }

    // Compares within a small tolerance, as the values come from interpolation in float. One scale
    // stands for both x and y; z is not looked at.
    static void ExpectPose(const GameObject& o, Vec3 position, float scale, float rotation)
    {
        EXPECT_NEAR(o.LocalPosition().x, position.x, 1e-4f);
        EXPECT_NEAR(o.LocalPosition().y, position.y, 1e-4f);
        EXPECT_NEAR(o.LocalScale().x, scale, 1e-4f);
        EXPECT_NEAR(o.LocalScale().y, scale, 1e-4f);
        EXPECT_NEAR(o.LocalRotation(), rotation, 1e-3f);
    }

    engine::World world;
};

// Idle has no tracks, so resting there leaves the object as authored. Halfway through Open, at
// 0.25 s, the tracks stand at scale 2, offset 0.5 and rotation 45. Scale multiplies the authored
// value; offset and rotation are added to it.
constexpr const char* OPEN = R"({
  "name": "Box", "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 0, "loop": true},
    {"name": "Open", "length": 0.5, "next": "Idle", "tracks": [
      {"property": "scale", "keys": [[0, 1], [0.25, 2], [0.5, 1.5]]},
      {"property": "offsetY", "keys": [[0, 0], [0.5, 1]]},
      {"property": "rotation", "keys": [[0, 0], [0.5, 90]]}]}],
  "transitions": [{"from": "Idle", "to": "Open", "trigger": "open"}]})";

TEST_F(AnimatorTest, TriggerPlaysItsClipThenReturnsToRestWithThePoseRestored)
{
    Animator& animator = Animated(OPEN);
    const GameObject& box = animator.Object();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator.ClipLength("Open"), 0.5f);

    animator.SetTrigger("open");
    // The frame that takes the trigger enters Open at time 0 and does not count towards the clip.
    // That is why the 15 frames after it land exactly on 0.25 s.
    world.Frame(FRAME);
    EXPECT_TRUE(animator.IsInState("Open"));
    world.Advance(15 * FRAME);
    // From the authored pose: scale 2 * 2 = 4, y 1 + 0.5 = 1.5, rotation 10 + 45 = 55.
    ExpectPose(box, {1.0f, 1.5f, 0.0f}, 4.0f, 55.0f); // halfway: tracks relative to the authored pose

    animator.SetTrigger("open"); // nothing leaves Open on it: it waits
    // 15 and 14 frames make 29, one short of the clip's 30. The single frame after this is the one
    // that ends it.
    world.Advance(14 * FRAME);
    EXPECT_TRUE(animator.IsInState("Open"));
    world.Frame(FRAME); // 0.5 s into the clip
    EXPECT_TRUE(animator.IsInState("Idle"));
    ExpectPose(box, {1.0f, 1.0f, 0.0f}, 2.0f, 10.0f);
    // Compared without tolerance, unlike ExpectPose: the authored scale has to come back as it
    // was, z included, not as the rounded result of multiplying and dividing.
    EXPECT_EQ(box.LocalScale(), (Vec3{2.0f, 2.0f, 2.0f})) << "restored exactly";

    world.Frame(FRAME);
    EXPECT_TRUE(animator.IsInState("Open")) << "the waiting trigger is taken from Idle";
    // 60 frames reach past the end of Open at frame 30. Had the trigger been kept, Open would
    // start again at frame 31 and still be playing at this point, so Idle shows it was used up.
    world.Advance(1.0);
    EXPECT_TRUE(animator.IsInState("Idle")) << "and consumed";
}

TEST_F(AnimatorTest, CodeMovingTheObjectDuringAClipIsKept)
{
    Animator& animator = Animated(OPEN);
    GameObject& box = animator.Object();
    animator.SetTrigger("open");
    // The first of these frames takes the trigger, so the clip stands at 14 frames and its offset
    // is 14/30, about 0.47.
    world.Advance(15 * FRAME);
    // The y read here already contains the clip's offset: about 1.47, and 4.47 after the move. The
    // animator has to credit the 3 to the object and not to its own track, which moves the resting
    // y from 1 to 4.
    box.SetLocalPosition({6.0f, box.LocalPosition().y + 3.0f, 0.0f});
    world.Advance(5 * FRAME);
    EXPECT_NEAR(box.LocalPosition().x, 6.0f, 1e-4f);
    world.Advance(1.0);
    // With the clip over, its offset is gone and the moves made by code remain: x 6 and y 1 + 3 =
    // 4. Scale and rotation return to the authored values.
    ExpectPose(box, {6.0f, 4.0f, 0.0f}, 2.0f, 10.0f);
}

TEST_F(AnimatorTest, BoolShowsAndHidesEveryGraphicBelow)
{
    // The transition to Show starts from Any, so it also holds while Show itself is the current
    // state. Show has no next state, and Hide leads back to Idle, which has no alpha track.
    Animator& animator = Animated(R"({
      "states": [
        {"name": "Idle", "loop": true},
        {"name": "Show", "length": 0.2, "tracks": [{"property": "alpha", "keys": [[0, 0], [0.2, 1]]}]},
        {"name": "Hide", "length": 0.3, "next": "Idle", "tracks": [{"property": "alpha", "keys": [[0, 1], [0.3, 0]]}]}],
      "transitions": [
        {"from": "Any", "to": "Show", "bool": "show", "value": true},
        {"from": "Show", "to": "Hide", "bool": "show", "value": false}]})");
    GameObject& toast = animator.Object();
    auto& own = toast.AddComponent<Sprite>();
    GameObject& text = world.CreateObject("text", &toast);
    auto& label = text.AddComponent<Sprite>();
    // An alpha below 1 shows whether the track multiplies the graphic's own value or overwrites
    // it.
    label.color.a = 0.8f;
    text.SetActive(false); // shown by code later; faded all the same

    world.Advance(0.5);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FALSE(animator.GetBool("show"));
    animator.SetBool("show", true);
    world.Frame(FRAME);
    EXPECT_EQ(animator.CurrentStateName(), "Show");
    // The first key already applies on the frame that enters the state, so the object is never
    // drawn at full alpha before it fades in.
    EXPECT_FLOAT_EQ(own.color.a, 0.0f);
    world.Advance(1.0); // the clip ends and holds: it does not restart while the bool stays
    EXPECT_EQ(animator.CurrentStateName(), "Show");
    EXPECT_FLOAT_EQ(own.color.a, 1.0f);
    // At the track's end the factor is 1, so the label is back at its own 0.8, not at 1, although
    // its object was switched off throughout.
    EXPECT_FLOAT_EQ(label.color.a, 0.8f);

    animator.SetBool("show", false);
    world.Advance(10 * FRAME);
    EXPECT_EQ(animator.CurrentStateName(), "Hide");
    // The first of the ten frames takes the transition, leaving 9 of the clip's 18: the factor is
    // 0.5 and the label's alpha 0.4.
    EXPECT_NEAR(label.color.a, 0.8f * (1.0f - 9.0f / 18.0f), 1e-4f);
    world.Advance(10 * FRAME);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // Hide ended with a factor of 0, yet Idle has no alpha track, so leaving Hide must give the
    // graphics back their own alphas.
    EXPECT_FLOAT_EQ(own.color.a, 1.0f);
    EXPECT_FLOAT_EQ(label.color.a, 0.8f);

    // Set while the object is off: remembered, taken once it is back.
    toast.SetActive(false);
    animator.SetBool("show", true);
    toast.SetActive(true);
    // Waking puts the animator in its default state and takes no transition by itself; the next
    // frame does that.
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    world.Frame(FRAME);
    EXPECT_EQ(animator.CurrentStateName(), "Show");
}

TEST_F(AnimatorTest, FaderHoldsTheCoveredStateBetweenItsTriggers)
{
    // The resting states carry a one-key alpha track, which holds its value for as long as the
    // state lasts. The cover therefore stays at 0 or 1 by the state itself, not by what the last
    // fade left behind.
    Animator& animator = Animated(R"({
      "states": [
        {"name": "Idle", "loop": true, "tracks": [{"property": "alpha", "keys": [[0, 0]]}]},
        {"name": "FadeOut", "length": 0.37, "next": "ScreenFader_Out",
         "tracks": [{"property": "alpha", "keys": [[0, 0], [0.37, 1]]}]},
        {"name": "ScreenFader_Out", "loop": true, "tracks": [{"property": "alpha", "keys": [[0, 1]]}]},
        {"name": "FadeIn", "length": 0.37, "next": "Idle", "tracks": [{"property": "alpha", "keys": [[0, 1], [0.37, 0]]}]}],
      "transitions": [
        {"from": "Idle", "to": "FadeOut", "trigger": "fade_out"},
        {"from": "ScreenFader_Out", "to": "FadeIn", "trigger": "fade_in"}]})");
    auto& image = animator.Object().AddComponent<Sprite>();
    world.Frame(FRAME);
    EXPECT_EQ(image.color.a, 0.0f);
    animator.SetTrigger("fade_out");
    // 0.4 s is 24 frames. One takes the trigger and the other 23 cover 0.383 s, just enough to
    // finish the 0.37 s fade and move to its next state.
    world.Advance(0.4);
    EXPECT_EQ(animator.CurrentStateName(), "ScreenFader_Out");
    // Two more seconds without a trigger: the covered state has no way out except fade_in, so the
    // alpha must still be exactly 1.
    world.Advance(2.0);
    EXPECT_EQ(image.color.a, 1.0f);
    animator.SetTrigger("fade_in");
    world.Advance(0.4);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_EQ(image.color.a, 0.0f);
}

// The alpha track keeps the graphics it found until something joins or
// leaves the object's subtree; each change must be seen on the next frame.
TEST_F(AnimatorTest, GraphicsJoiningDuringAFadeAreFadedAndThoseLeavingAreLetGo)
{
    using Change = std::function<engine::Graphic*(GameObject& dialog, GameObject& panel, GameObject& label)>;
    // Each change is made in the middle of a fade and returns the graphic to watch. joins chooses
    // what is expected of it: to follow the fade from then on, or to keep the alpha it had right
    // after leaving.
    const struct {
        const char* name;
        Change change; // returns the graphic that joined or left (nullptr: it is gone)
        bool joins;
    } cases[] = {
        {"a graphic added to a child", [](GameObject&, GameObject& panel, GameObject&) { return &panel.AddComponent<Sprite>(); }, true},
        {"a new child with a graphic",
         [this](GameObject&, GameObject& panel, GameObject&) { return &world.CreateObject("badge", &panel).AddComponent<Sprite>(); }, true},
        {"a copy hung below",
         [this](GameObject& dialog, GameObject&, GameObject&) {
             // The original goes at once, so the graphic to watch is the copy's, which sits below
             // the dialog.
             GameObject& original = world.CreateObject("original");
             original.AddComponent<Sprite>();
             GameObject& copy = world.Instantiate(original, &dialog);
             world.Destroy(original);
             return copy.GetComponent<Sprite>();
         }, true},
        {"an object moved in",
         [this](GameObject&, GameObject& panel, GameObject&) {
             GameObject& outside = world.CreateObject("outside");
             auto& sprite = outside.AddComponent<Sprite>();
             outside.SetParent(&panel);
             return &sprite;
         }, true},
        {"an object moved out",
         [](GameObject&, GameObject&, GameObject& label) {
             label.SetParent(nullptr);
             return label.GetComponent<Sprite>();
         }, false},
        {"a graphic destroyed",
         [this](GameObject&, GameObject&, GameObject& label) {
             // Destroys only the component; its object stays in the tree. The next case destroys
             // the object itself.
             world.Destroy(*label.GetComponent<Sprite>());
             return nullptr;
         }, false},
        {"a child destroyed",
         [this](GameObject&, GameObject&, GameObject& label) {
             world.Destroy(label);
             return nullptr;
         }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Animator& animator = Animated(R"({"states": [{"name": "Idle", "loop": true},
            {"name": "Show", "length": 0.5, "next": "Idle", "tracks": [{"property": "alpha", "keys": [[0, 0], [0.5, 1]]}]}]})");
        GameObject& dialog = animator.Object();
        GameObject& panel = world.CreateObject("panel", &dialog);
        // Stays in the tree for the whole case and gives the alpha the others are compared with.
        auto& reference = panel.AddComponent<Sprite>();
        GameObject& label = world.CreateObject("label", &panel);
        label.AddComponent<Sprite>();
        animator.Play("Show");
        // Play starts the clip at 0, so six frames bring the 30-frame fade to 0.2, and the six
        // after the change bring it to 0.4.
        world.Advance(6 * FRAME);
        engine::Graphic* changed = c.change(dialog, panel, label);
        // Has to be read before the world moves on: it is the value a graphic that left must still
        // have afterwards. A destroyed graphic gives nullptr and is not touched.
        const float left = changed != nullptr ? changed->color.a : 0.0f;
        world.Advance(6 * FRAME);
        // These guard the comparison below. At 0 or 1 a joined graphic could match the reference
        // without being faded at all.
        ASSERT_GT(reference.color.a, 0.0f);
        ASSERT_LT(reference.color.a, 1.0f);
        if (changed != nullptr) {
            EXPECT_EQ(changed->color.a, c.joins ? reference.color.a : left);
        }
        // With the 12 frames already played, this passes the clip's end at 0.5 s, and every alpha
        // must return to the graphic's own 1.
        world.Advance(0.5);
        EXPECT_EQ(animator.CurrentStateName(), "Idle");
        EXPECT_EQ(reference.color.a, 1.0f);
        if (changed != nullptr && c.joins) {
            EXPECT_EQ(changed->color.a, 1.0f) << "restored with the rest";
        }
        world.Destroy(dialog);
        // A label moved out is no longer below the dialog and would survive its destruction, so it
        // is destroyed separately. In the other leaving cases changed is nullptr.
        if (!c.joins && changed != nullptr) {
            world.Destroy(label);
        }
        world.Frame(FRAME);
    }
}

TEST_F(AnimatorTest, PlayStartsAtOnceAndTheClipEndRunsItsAction)
{
    const struct {
        const char* end;
        bool destroyed;
    } cases[] = {{"destroy", true}, {"deactivate", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        Animator& animator = Animated(std::string(R"({"states": [{"name": "Idle", "loop": true},
            {"name": "MergeDone", "length": 0.5, "end": ")") + c.end + R"(",
             "tracks": [{"property": "scale", "keys": [[0, 0.5], [0.5, 0]]}]}]})");
        GameObject& plane = animator.Object();
        // A name the controller lacks changes nothing: the current state goes on.
        animator.Play("NoSuchState");
        EXPECT_EQ(animator.CurrentStateName(), "Idle");
        animator.Play("MergeDone");
        EXPECT_EQ(animator.CurrentStateName(), "MergeDone");
        // No frame has run since Play, so the pose can only come from that call: the authored 2
        // times the first key's 0.5 is 1.
        EXPECT_FLOAT_EQ(plane.LocalScale().x, 1.0f) << "the first key is applied by Play itself";
        // 29 of the clip's 30 frames: the end action must not come early. The frame after these
        // reaches 0.5 s and runs it.
        world.Advance(29 * FRAME);
        EXPECT_TRUE(plane.ActiveSelf());
        EXPECT_FALSE(plane.IsDestroyed());
        world.Frame(FRAME);
        if (c.destroyed) {
            // The reference to the plane must not be used any more in this case, so the object is
            // looked up by name and the loop moves on.
            EXPECT_EQ(world.Find("plane", true), nullptr);
            continue;
        }
        EXPECT_FALSE(plane.ActiveSelf());
        EXPECT_FLOAT_EQ(plane.LocalScale().x, 0.0f) << "no next state: the last pose holds";
        animator.Play("MergeDone");
        EXPECT_FLOAT_EQ(plane.LocalScale().x, 0.0f) << "Play on an inactive animator is ignored";
        plane.SetActive(true);
        EXPECT_EQ(animator.CurrentStateName(), "Idle") << "waking again restarts the default state";
        // The clip had left the scale at 0. Waking drops that pose and shows the authored scale of
        // 2 again.
        EXPECT_FLOAT_EQ(plane.LocalScale().x, 2.0f);
        world.Destroy(plane);
        world.Frame(FRAME);
    }
}

TEST_F(AnimatorTest, WithoutControllerItRemembersParametersUntilOneArrives)
{
    GameObject& box = world.CreateObject("box");
    auto& animator = box.AddComponent<Animator>(); // woken at once, before the controller is set
    EXPECT_EQ(animator.CurrentStateName(), "");
    animator.SetTrigger("open");
    // Without a controller there are no states to play, so the name stays empty through this call
    // and the half second after it.
    animator.Play("Open");
    world.Advance(0.5);
    EXPECT_EQ(animator.CurrentStateName(), "");
    animator.controller = Controller(OPEN);
    // A single frame has to take up the new controller and get as far as Open; an animator that
    // first rested a frame in Idle would fail here.
    world.Frame(FRAME);
    EXPECT_EQ(animator.CurrentStateName(), "Open");
}

// An animator that found no transition to take does not look again until
// something they test changes: each kind of change must be seen.
TEST_F(AnimatorTest, ATransitionIsTakenOnceWhatItTestsChanges)
{
    // A bool condition without a value waits for true, so from Idle "shut" has to be set. From
    // Open it waits for false, which a bool that was never set already is.
    constexpr const char* WAITING = R"({"states": [{"name": "Idle", "loop": true}, {"name": "Open", "loop": true},
        {"name": "Shut", "loop": true}],
      "transitions": [{"from": "Idle", "to": "Open", "trigger": "open"}, {"from": "Idle", "to": "Shut", "bool": "shut"},
        {"from": "Open", "to": "Shut", "bool": "shut", "value": false}]})";
    // One frame takes one transition. After the trigger the animator is in Open, where "shut"
    // false would lead on to Shut, but that is left to a later frame, so Open is expected. Play
    // enters Open before the frame, so there the same transition is taken and Shut is expected.
    const struct {
        const char* name;
        std::function<void(Animator&)> change;
        const char* state;
    } cases[] = {
        {"a trigger", [](Animator& a) { a.SetTrigger("open"); }, "Open"},
        {"a bool", [](Animator& a) { a.SetBool("shut", true); }, "Shut"},
        {"the state", [](Animator& a) { a.Play("Open"); }, "Shut"}, // in Open, "shut" false holds at once
        {"the controller",
         [](Animator& a) {
             a.controller = Controller(R"({"states": [{"name": "Idle", "loop": true}, {"name": "Gone", "loop": true}],
                 "transitions": [{"from": "Idle", "to": "Gone", "bool": "shut", "value": false}]})");
         },
         "Gone"},
        {"a controller with transitions after one without",
         [](Animator& a) {
             a.controller = Controller(R"({"states": [{"name": "Idle", "loop": true}]})");
             a.GetWorld().Frame(FRAME); // nothing can fire: settled
             EXPECT_EQ(a.CurrentStateName(), "Idle");
             a.controller = Controller(R"({"states": [{"name": "Idle", "loop": true}, {"name": "Gone", "loop": true}],
                 "transitions": [{"from": "Idle", "to": "Gone", "bool": "shut", "value": false}]})");
         },
         "Gone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Animator& animator = Animated(WAITING);
        // Half a second with nothing to take gives the animator time to stop looking, which is the
        // condition each change has to undo.
        world.Advance(0.5);
        EXPECT_EQ(animator.CurrentStateName(), "Idle");
        c.change(animator);
        world.Frame(FRAME);
        EXPECT_EQ(animator.CurrentStateName(), c.state);
        world.Destroy(animator.Object());
        world.Frame(FRAME);
    }
}

// A resting animator (its clip over, no tracks, nothing to fire) only counts
// its time: that count must stay the per-frame sum, and a controller whose
// state animates, or switching the object off and on, must wake it.
TEST_F(AnimatorTest, ARestingAnimatorCountsItsTimeAndWakesForWhatChangesIt)
{
    // The clip ends after 0.2 s with no next state, no tracks and no transitions, so from then on
    // only the time moves.
    constexpr const char* DONE = R"({"defaultState": "Done", "states": [{"name": "Done", "length": 0.2}]})";
    // A negative time means that the count goes on from the sum so far. The new controller has a
    // state of the same name, so the time is kept, and its track gives 2 * 3 = 6. Switching off
    // and on starts the state again, so one frame later the time is that single frame.
    const struct {
        const char* name;
        std::function<void(Animator&)> change;
        float scale; // the object's scale one frame later
        double time; // StateTime then
    } cases[] = {
        {"a controller whose state animates",
         [](Animator& a) { a.controller = Controller(R"({"states": [{"name": "Done", "length": 1, "loop": true,
             "tracks": [{"property": "scale", "keys": [[0, 3]]}]}]})"); },
         6.0f, -1.0},
        {"switched off and on", [](Animator& a) { a.Object().SetActive(false); a.Object().SetActive(true); }, 2.0f, FRAME},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Animator& animator = Animated(DONE);
        double expected = 0.0;
        for (int frame = 0; frame < 100; ++frame) {
            const double dt = frame % 7 == 3 ? 0.1 : FRAME; // uneven frames: their rounding shows in the sum
            world.Frame(dt);
            // The equality below is exact, so the roundings must match too: each step is narrowed
            // to float, added up in double, and the sum is narrowed only when it is compared.
            expected += static_cast<float>(dt);
        }
        EXPECT_EQ(animator.CurrentStateName(), "Done");
        EXPECT_EQ(animator.StateTime(), static_cast<float>(expected));
        c.change(animator);
        world.Frame(FRAME);
        EXPECT_EQ(animator.Object().LocalScale().x, c.scale);
        const double time = c.time < 0.0 ? expected + static_cast<float>(FRAME) : c.time;
        EXPECT_EQ(animator.StateTime(), static_cast<float>(time));
        world.Destroy(animator.Object());
        world.Frame(FRAME);
    }
}

TEST_F(AnimatorTest, InstantiatedCopyStartsAfresh)
{
    Animator& animator = Animated(OPEN);
    animator.SetTrigger("open");
    world.Advance(10 * FRAME);
    // Set while Open is playing, so it is still waiting when the copy is made. The copy is thus
    // taken from an animator with both a running clip and a pending trigger.
    animator.SetTrigger("open");
    GameObject& copy = world.Instantiate(animator.Object());
    auto* copied = copy.GetComponent<Animator>();
    EXPECT_EQ(copied->CurrentStateName(), "Idle");
    // Idle leads to Open on this trigger, so a copy that had inherited it would be in Open after
    // this frame.
    world.Frame(FRAME);
    EXPECT_EQ(copied->CurrentStateName(), "Idle") << "triggers are not copied";
}

TEST(AnimatorControllerTest, MalformedTextsAreRefusedWithAClearMessage)
{
    // Each text breaks one rule, and most messages begin with the path to the faulty spot. The
    // unfinished text is 12 characters long, so its end is reported at column 13. 1e400 is beyond
    // a double, while 1e300 fits a double but not a float, so the two are refused with different
    // messages.
    const struct {
        const char* name;
        const char* json;
        const char* message; // part of the message
    } cases[] = {
        {"not JSON", R"({"states": [)", "is not valid JSON (line 1, column 13)"},
        {"number past any double", R"({"states": [{"name": "A", "length": 1e400}]})",
         "/states/0/length: is a number too large to hold: 1e400"},
        {"no states", R"({"name": "x"})", "/states: is missing"},
        {"empty states", R"({"states": []})", "/states: must list one state at least"},
        {"state without name", R"({"states": [{"length": 1}]})", "/states/0/name: is missing"},
        {"state name not text", R"({"states": [{"name": 3}]})", "/states/0/name: must be a text"},
        {"duplicate state", R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name: \"A\" is defined twice"},
        {"negative length", R"({"states": [{"name": "A", "length": -1}]})", "/states/0/length: must not be negative"},
        {"length not a number", R"({"states": [{"name": "A", "length": "long"}]})", "/states/0/length: must be a number"},
        {"unknown end", R"({"states": [{"name": "A", "end": "explode"}]})", "/states/0/end: must be \"destroy\""},
        {"unknown next", R"({"states": [{"name": "A", "next": "B"}]})", "/states/0/next: \"B\" is not a state"},
        {"unknown property", R"({"states": [{"name": "A", "tracks": [{"property": "colour", "keys": [[0, 1]]}]}]})",
         "/states/0/tracks/0/property: \"colour\" is not one of"},
        {"key not numeric", R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": [[0, "1"]]}]}]})",
         "/states/0/tracks/0/keys/0/1: must be a number"},
        {"key not a pair", R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": [[0, 1, 2]]}]}]})",
         "/states/0/tracks/0/keys/0: must be [time, value]"},
        {"no keys", R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": []}]}]})", "/states/0/tracks/0/keys: must be a list of one [time, value] or more"},
        {"negative key time", R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": [[-1, 1]]}]}]})",
         "/states/0/tracks/0/keys/0/0: a time must not be negative"},
        {"huge key", R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": [[0, 1e300]]}]}]})", "/states/0/tracks/0/keys/0/1: is out of range"},
        {"unknown key", R"({"states": [{"name": "A", "lenght": 1}]})", "/states/0/lenght: is not a known field"},
        {"unknown default", R"({"defaultState": "Idle", "states": [{"name": "A"}]})", "/defaultState: \"Idle\" is not a state"},
        {"transition to unknown", R"({"states": [{"name": "A"}], "transitions": [{"to": "B", "trigger": "t"}]})",
         "/transitions/0/to: \"B\" is not a state"},
        {"transition from unknown", R"({"states": [{"name": "A"}], "transitions": [{"from": "C", "to": "A", "trigger": "t"}]})",
         "/transitions/0/from: \"C\" is not a state"},
        {"transition without condition", R"({"states": [{"name": "A"}], "transitions": [{"to": "A"}]})", "/transitions/0: needs exactly one of"},
        {"transition with two conditions",
         R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "trigger": "t", "bool": "b"}]})", "exactly one of"},
        {"bool value not a bool", R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "bool": "b", "value": 1}]})",
         "/transitions/0/value: must be true or false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new string for each case, so a message left by an earlier one cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(engine::ParseAnimatorController(c.json, &error).has_value());
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(AnimatorControllerTest, DefaultsFillWhatTheTextLeavesOut)
{
    // The keys are given in reverse order and Idle comes second, so neither the sorting nor the
    // choice of default state can pass just by keeping the order of the text.
    const auto c = engine::ParseAnimatorController(R"({"states": [
        {"name": "Pop", "tracks": [{"property": "scale", "keys": [[0.5, 2], [0, 1]]}]}, {"name": "Idle"}],
        "transitions": [{"from": "Any", "to": "Pop", "bool": "b"}]})");
    ASSERT_TRUE(c.has_value());
    // Idle is chosen by its name although Pop is listed first. The last check of this test covers
    // a text with no Idle, where the only state becomes the default.
    EXPECT_EQ(c->defaultState, "Idle");
    const auto* pop = c->FindState("Pop");
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->loop);
    EXPECT_EQ(pop->endAction, engine::AnimatorState::EndAction::None);
    EXPECT_EQ(pop->tracks[0].keys[0].time, 0.0f) << "keys are sorted by time";
    // "Any" is stored as an empty name, so code that reads transitions must take an empty from as
    // matching every state.
    EXPECT_EQ(c->transitions[0].from, "");
    EXPECT_TRUE(c->transitions[0].boolValue);
    EXPECT_EQ(engine::ParseAnimatorController(R"({"states": [{"name": "Only"}]})")->defaultState, "Only");
}

TEST(AnimatorControllerTest, LoadingReadsOnceAndLogsEachFailureOnce)
{
    engine::PlatformLog().SetEchoToStderr(false);
    // Loads are cached for the process: every run gets a folder of its own.
    static int run = 0;
    // The process id keeps test processes running side by side apart; the counter does the same
    // for repeated runs within one process.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("skyfleet-anim-" + std::to_string(::getpid()) + "-" + std::to_string(++run));
    std::filesystem::create_directories(dir);
    // The text has no name field, so the name checked below has to come from the file's name.
    std::ofstream(dir / "Goal.json") << R"({"states": [{"name": "Idle"}, {"name": "ReachToGoal", "length": 1}]})";
    std::ofstream(dir / "Broken.json") << R"({"states": [{"name": "Idle", "tracks": [{"property": "size"}]}]})";
    // Empties the log so that its first line afterwards is the first failure caused by this test.
    engine::PlatformLog().Clear();

    const auto goal = engine::LoadAnimatorControllerFrom(dir.string(), "Goal");
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->name, "Goal");
    EXPECT_FLOAT_EQ(goal->FindState("ReachToGoal")->length, 1.0f);
    // Compares the pointers: both callers hold the same controller object, not two equal ones.
    EXPECT_EQ(engine::LoadAnimatorControllerFrom(dir.string(), "Goal"), goal) << "shared, not read again";

    // One file with a bad property, one that does not exist, and one name that points out of the
    // folder. Each is asked for twice but may add only one line, so a failure is remembered as
    // well as a success.
    for (const char* bad : {"Broken", "Missing", "../Goal"}) {
        SCOPED_TRACE(bad);
        const auto before = engine::PlatformLog().Lines().size();
        EXPECT_EQ(engine::LoadAnimatorControllerFrom(dir.string(), bad), nullptr);
        EXPECT_EQ(engine::LoadAnimatorControllerFrom(dir.string(), bad), nullptr);
        EXPECT_EQ(engine::PlatformLog().Lines().size(), before + 1);
    }
    const auto& lines = engine::PlatformLog().Lines();
    ASSERT_FALSE(lines.empty());
    // Broken is the first to be asked for, so its message is the first line. It names the path
    // within the file, which is what someone mending the file needs.
    EXPECT_NE(lines.front().find("/states/0/tracks/0/property: \"size\" is not one of"), std::string::npos) << lines.front();
    EXPECT_EQ(engine::LoadAnimatorController("no_such_controller"), nullptr);
    std::filesystem::remove_all(dir);
}

// The clock of a looping clip must give what fmod gives, to the bit: frame
// after frame for days of play, over lengths a frame does not divide, at
// exact multiples, after time jumps either way and a length changed midway,
// and for the times fmod alone answers (too many loops, negative, not finite).
TEST(LoopClockTest, WrapsExactlyAsFmod)
{
    // Compares bits, not values: == would take -0.0 for 0.0 and would never find two NaNs equal.
    const auto same = [](double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); };
    for (const float length : {1.0f, 0.45f, 1.2f, 0.1f, 1.0f / 3.0f, 7e-3f, 37.5f}) {
        SCOPED_TRACE(length);
        engine::LoopClock clock;
        double elapsed = 0.0;
        // Counts the differences and checks once per length, so a fault gives one failure and not
        // up to 200000 of them.
        int wrong = 0;
        for (int frame = 0; frame < 200000; ++frame) {
            // 199800 ordinary frames and 200 long ones add up to about 4070 s, with each long
            // frame skipping over one or more loops of the shorter lengths.
            elapsed += frame % 1000 == 999 ? 3.7 : FRAME; // now and then a long frame
            wrong += same(clock.Wrap(elapsed, length), std::fmod(elapsed, static_cast<double>(length))) ? 0 : 1;
        }
        EXPECT_EQ(wrong, 0);
        // The same clock goes on from the run above, so each time is a jump from the one before,
        // forwards or back. The products with length are exact in double, since a float has 24
        // significant bits and 12345 needs 14, so fmod gives exactly 0 for them. 2.5e-9 is shorter
        // than every length and must come back unchanged.
        for (const double jump : {elapsed * 1000.0, 0.5, 0.0, 86400.0 * 365.0, length * 12345.0, length * 3.0, 2.5e-9}) {
            SCOPED_TRACE(jump);
            EXPECT_TRUE(same(clock.Wrap(jump, length), std::fmod(jump, static_cast<double>(length))));
        }
    }

    engine::LoopClock clock;
    for (int frame = 1; frame <= 600; ++frame) {
        // The length changes while the clock is running. At frame 301, about 5.017 s, ten loops of
        // 0.5 leave 0.017, but seven loops of 0.7 leave about 0.117, so nothing worked out for the
        // old length may be used again.
        const float length = frame <= 300 ? 0.5f : 0.7f;
        const double elapsed = frame * FRAME;
        ASSERT_TRUE(same(clock.Wrap(elapsed, length), std::fmod(elapsed, static_cast<double>(length)))) << frame;
    }
    using Limits = std::numeric_limits<double>;
    // 1e12 over 1e-3 is about 1e15 loops. fmod keeps the sign of the time, so -2.5 over 1 gives
    // -0.5 and -0.0 stays -0.0. An infinite time, a NaN and a length of 0 all give NaN.
    const struct {
        double elapsed;
        float length;
    } fmodOnly[] = {
        {1e12, 1e-3f}, {-2.5, 1.0f}, {-0.0, 1.0f}, {Limits::infinity(), 1.0f}, {Limits::quiet_NaN(), 1.0f}, {2.0, 0.0f},
    };
    for (const auto& c : fmodOnly) {
        SCOPED_TRACE(testing::Message() << c.elapsed << " over " << c.length);
        const double wrapped = clock.Wrap(c.elapsed, c.length);
        const double expected = std::fmod(c.elapsed, static_cast<double>(c.length));
        // NaN has many bit patterns, so two NaNs count as equal here whatever their bits; every
        // other result must match exactly.
        EXPECT_TRUE(same(wrapped, expected) || (std::isnan(wrapped) && std::isnan(expected))) << wrapped;
    }
}

} // namespace
