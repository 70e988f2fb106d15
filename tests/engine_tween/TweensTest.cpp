/*
 * Checks the tween system frame by frame: timing, paths, facing, loops, delays, and what happens
 * when tweens are killed or their objects vanish. A test sets up objects, starts tweens with
 * settings that mostly come from Linear, steps the world and compares positions and the completion
 * count with values worked out by hand. The linear ease keeps those values simple, as distance
 * grows evenly with time. The ease curves and the facing arithmetic are tested at the end without
 * a world, against known values and against atan2.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Facing.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace {

using engine::GameObject;
using engine::LoopType;
using engine::TweenSettings;
using engine::Vec3;

// The step by which Advance covers its time as well: Advance(0.1) makes six updates.
constexpr double FRAME = 1.0 / 60.0;

// A tolerance of 0 demands exact equality; the tests use it for end positions, which must be the
// target itself and not merely close to it.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Runs `action` from its own Update in the frame it is armed for, as game code would.
class Starter final : public engine::Behaviour<Starter> {
public:
    std::function<void()> action;
    void Update() override
    {
        if (action) {
            // The action is taken out and cleared before it runs, so it runs once, and it may arm
            // a new one from inside itself. Clearing is needed because a moved-from std::function
            // is left in an unspecified state.
            auto run = std::move(action);
            action = nullptr;
            run();
        }
    }
};

class TweensTest : public ::testing::Test {
protected:
    TweensTest() : tweens(world.Get<engine::Tweens>()) { engine::PlatformLog().SetEchoToStderr(false); }

    // Settings whose completion counts into the fixture and notes the frame number. All tweens
    // made with them share one counter, so a test with several tweens checks their sum.
    TweenSettings Linear()
    {
        TweenSettings s;
        s.ease = engine::Ease::Linear;
        s.onComplete = [this] {
            ++completions;
            completedAt.push_back(world.GetTime().frameCount);
        };
        return s;
    }

    // Declared before tweens, which is fetched from it in the constructor's initialiser list;
    // members are built in the order of declaration.
    engine::World world;
    engine::Tweens& tweens;
    int completions = 0;
    std::vector<std::uint64_t> completedAt;
};

// The timing rule of the header: a tween started during frame N's updates
// first moves in frame N, so speed × time is covered after whole frames and
// the completion runs once, in frame N + frames - 1.
TEST_F(TweensTest, SpeedBasedMoveReachesTargetAtDistanceOverSpeedAndCompletesOnce)
{
    GameObject& plane = world.CreateObject("plane");
    plane.SetPosition({1.0f, 2.0f, 5.0f});
    auto& starter = plane.AddComponent<Starter>();
    TweenSettings settings = Linear();
    settings.speedBased = true;
    starter.action = [&] { tweens.MoveTo(plane, {4.0f, 6.0f, 5.0f}, 2.0f, settings); }; // 5 units at 2/s: 2.5 s
    world.Frame(FRAME); // frame 1 starts it and moves it one frame
    // The way is 3 across and 4 up, 5 units long, so its direction is (0.6, 0.8) and one frame
    // covers 2 / 60 units of it.
    ExpectNear(plane.Position(), {1.0f + 0.6f * 2.0f / 60.0f, 2.0f + 0.8f * 2.0f / 60.0f, 5.0f});
    world.Advance(1.0);
    // 61 frames of movement: the starting frame and the 60 of this second.
    ExpectNear(plane.Position(), {1.0f + 0.6f * 2.0f * 61 / 60.0f, 2.0f + 0.8f * 2.0f * 61 / 60.0f, 5.0f});
    world.Advance(89 * FRAME); // frames 62..150
    EXPECT_EQ(completions, 1);
    // 2.5 s are 150 frames, and as the tween moved in frame 1 already, it ends in frame 150 and
    // not 151.
    EXPECT_EQ(completedAt, (std::vector<std::uint64_t>{150}));
    ExpectNear(plane.Position(), {4.0f, 6.0f, 5.0f}, 0.0f);
    EXPECT_FALSE(tweens.IsTweening(plane));
    // A further second would show a completion that runs again.
    world.Advance(1.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, NothingToCoverCompletesOnTheNextUpdate)
{
    // Each case leaves no usable duration: there is no distance, or the speed is zero, negative or
    // not a number. The object must then stand on its target after one update.
    const struct {
        const char* name;
        Vec3 to;
        float speed;
    } cases[] = {
        {"already there", {3.0f, 0.0f, 0.0f}, 5.0f},
        {"zero speed", {9.0f, 0.0f, 0.0f}, 0.0f},
        {"negative speed", {9.0f, 0.0f, 0.0f}, -1.0f},
        {"speed not a number", {9.0f, 0.0f, 0.0f}, std::nanf("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        GameObject& plane = world.CreateObject("plane");
        plane.SetPosition({3.0f, 0.0f});
        plane.SetRotation(33.0f);
        TweenSettings settings = Linear();
        settings.speedBased = true;
        settings.orientToPath = true;
        tweens.MoveTo(plane, c.to, c.speed, settings);
        // The completion must not run inside MoveTo itself, where the caller may not be ready for
        // it.
        EXPECT_EQ(completions, 0);
        world.Frame(FRAME);
        EXPECT_EQ(completions, 1);
        ExpectNear(plane.Position(), c.to, 0.0f);
        if (c.to == Vec3{3.0f, 0.0f, 0.0f}) {
            EXPECT_EQ(plane.Rotation(), 33.0f) << "an object that does not move keeps its rotation";
        }
    }
}

// A square track flown anticlockwise: the nose (local up) points along each side.
TEST_F(TweensTest, PathTweenFacesAlongItsTravel)
{
    GameObject& track = world.CreateObject("track");
    track.SetActive(false); // authored before it wakes, as in a scene
    track.SetPosition({10.0f, 0.0f});
    auto& path = track.AddComponent<engine::TweenPath>();
    path.pathName = "Square";
    // With the track at (10, 0) these are (14, 0), (14, 4), (10, 4) and (10, 0) in the world. The
    // way from the plane's own position to the first point is the first side, which makes four
    // sides of 4 units, one second each at speed 4.
    path.localPoints = {{4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}};
    track.SetActive(true);
    GameObject& plane = world.CreateObject("plane");
    plane.SetPosition({10.0f, 0.0f});
    TweenSettings settings = Linear();
    settings.speedBased = true;
    settings.orientToPath = true;
    ASSERT_NE(tweens.MovePath(plane, "Square", 4.0f, settings), 0u);

    const struct {
        double at;
        Vec3 position;
        float rotation;
    } samples[] = {
        {0.5, {12, 0, 0}, -90.0f}, // +x
        {1.5, {14, 2, 0}, 0.0f},   // +y
        {2.5, {12, 4, 0}, 90.0f},  // -x
        {3.5, {10, 2, 0}, -180.0f} // -y
    };
    // Samples hold times from the start while Advance takes a span, so the loop advances by the
    // difference. Each sample lies in the middle of a side, where the facing is beyond doubt.
    double now = 0.0;
    for (const auto& s : samples) {
        SCOPED_TRACE(s.at);
        world.Advance(s.at - now);
        now = s.at;
        ExpectNear(plane.Position(), s.position, 1e-3f);
        // Angles a full turn apart are the same facing: remainder brings 180 - (-180) = 360 down
        // to 0.
        const float turn = std::remainder(plane.Rotation() - s.rotation, 360.0f);
        EXPECT_NEAR(turn, 0.0f, 1e-3f) << plane.Rotation();
    }
    world.Advance(0.5);
    EXPECT_EQ(completions, 1);
    ExpectNear(plane.Position(), {10, 0, 0}, 0.0f);
    EXPECT_NEAR(std::remainder(plane.Rotation() + 180.0f, 360.0f), 0.0f, 1e-3f) << "arrives facing along the last side";
}

// Along a straight side the facing is not set again while it stays; one
// that code changed meanwhile must still be turned back on the next frame,
// for a plane alone and for one hung below a turned parent.
TEST_F(TweensTest, AFacingTurnedByCodeIsSetAgainOnTheNextFrame)
{
    // The path is 100 units long and the 10 given to MovePath below is a duration, since
    // speedBased is not set.
    tweens.RegisterPath("Line", {{{0, 0, 0}, {100, 0, 0}}});
    GameObject& carrier = world.CreateObject("carrier");
    carrier.SetRotation(30.0f);
    // The cast gives both entries of the list the same type, without which the loop would not
    // compile.
    for (GameObject* parent : {static_cast<GameObject*>(nullptr), &carrier}) {
        SCOPED_TRACE(parent == nullptr ? "alone" : "below a parent");
        GameObject& plane = world.CreateObject("plane", parent);
        TweenSettings settings = Linear();
        settings.orientToPath = true;
        ASSERT_NE(tweens.MovePath(plane, "Line", 10.0f, settings), 0u);
        world.Advance(10 * FRAME);
        const float facing = plane.Rotation();
        // Rotation is the one in the world: travel along +x is -90 even below a carrier turned by
        // 30.
        EXPECT_NEAR(std::remainder(facing + 90.0f, 360.0f), 0.0f, 1e-3f);
        plane.SetRotation(33.0f);
        world.Frame(FRAME);
        // Exact equality, because the same direction must give the same rotation as before the
        // change.
        EXPECT_EQ(plane.Rotation(), facing);
        // Removes the plane together with its endless-looking way before the next round makes its
        // own.
        world.Destroy(plane);
    }
}

// Each update starts its search of the path where the last one ended; the
// way must come out right however far and in whichever direction the tween
// went meanwhile: back along a ping-pong, over a doubled point, past several
// stretches in one update, round to the start of a loop, onto a new path.
TEST_F(TweensTest, APathIsWalkedRightWhereverTheLastUpdateLeftIt)
{
    tweens.RegisterPath("Loop", {{{4, 0, 0}, {4, 4, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}}); // 16 units
    tweens.RegisterPath("Other", {{{4, 6, 0}, {0, 6, 0}}});
    GameObject& plane = world.CreateObject("plane");
    TweenSettings there = Linear();
    there.speedBased = true;
    there.orientToPath = true;
    // Two plays, out and back, take 8 s in all.
    there.loopType = LoopType::PingPong;
    there.loops = 2;
    tweens.MovePath(plane, "Loop", 4.0f, there); // 4 s each way

    GameObject& fast = world.CreateObject("fast");
    TweenSettings round;
    round.ease = engine::Ease::Linear;
    round.speedBased = true;
    round.loopType = LoopType::Restart;
    round.loops = -1;
    // 320 units a second are 320 / 60 = 5.33 an update, more than a 4-unit side, so each update
    // passes at least one corner.
    tweens.MovePath(fast, "Loop", 320.0f, round); // three updates a lap, 5.33 units each

    GameObject& retargeted = world.CreateObject("retargeted");
    TweenSettings first = there;
    // Copied from the ping-pong settings; with no loop type the copied count of 2 has no effect.
    first.loopType = LoopType::None;
    tweens.MovePath(retargeted, "Loop", 4.0f, first);

    // Distances 5.33, 10.67 and 16 along the square. The second is 8 units to the doubled corner
    // and 2.67 more along the top, so x = 4 - 2.67 = 1.33; the third is the end of the lap.
    const Vec3 fastWay[] = {{4, 4.0f / 3.0f, 0}, {4.0f / 3.0f, 4, 0}, {0, 0, 0}};
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        world.Frame(FRAME);
        ExpectNear(fast.Position(), fastWay[frame % 3]);
    }

    // On the way back the position at time t is the one at 8 - t with the opposite facing: 5.5 s
    // gives (2, 4) as 2.5 s does, but faces -90 and not 90. The sample at 2.0 s falls on the
    // doubled point, where the facing must already be that of the next side.
    const struct {
        double at;
        Vec3 position;
        float rotation;
    } samples[] = {
        {0.5, {2, 0, 0}, -90.0f}, {1.5, {4, 2, 0}, 0.0f},   {2.0, {4, 4, 0}, 90.0f}, {2.5, {2, 4, 0}, 90.0f},
        {3.5, {0, 2, 0}, 180.0f}, {4.5, {0, 2, 0}, 0.0f},   {5.5, {2, 4, 0}, -90.0f}, {6.5, {4, 2, 0}, 180.0f},
        {7.5, {2, 0, 0}, 90.0f},
    };
    // The six frames above have already moved the plane.
    double now = 6 * FRAME;
    for (const auto& s : samples) {
        SCOPED_TRACE(s.at);
        world.Advance(s.at - now);
        now = s.at;
        ExpectNear(plane.Position(), s.position);
        EXPECT_NEAR(std::remainder(plane.Rotation() - s.rotation, 360.0f), 0.0f, 1e-3f) << plane.Rotation();
        if (s.at == 1.5) {
            ExpectNear(retargeted.Position(), {4, 2, 0});
            // The old tween is stopped first, or two tweens would move the object. From (4, 2) the
            // new path is 4 units up to (4, 6) and 4 units left to (0, 6): 2 units are done at 2.0
            // s, 4 at 2.5 s and all 8 at 3.5 s.
            tweens.Kill(retargeted);
            tweens.MovePath(retargeted, "Other", 4.0f, first);
        } else if (s.at == 2.0) {
            ExpectNear(retargeted.Position(), {4, 4, 0});
        } else if (s.at == 2.5) {
            ExpectNear(retargeted.Position(), {4, 6, 0});
            EXPECT_NEAR(std::remainder(retargeted.Rotation() - 90.0f, 360.0f), 0.0f, 1e-3f) << retargeted.Rotation();
        } else if (s.at == 3.5) {
            ExpectNear(retargeted.Position(), {0, 6, 0});
        }
    }
}

TEST_F(TweensTest, MoveToFacesItsTargetFromTheFirstFrame)
{
    GameObject& plane = world.CreateObject("plane");
    TweenSettings settings = Linear();
    settings.orientToPath = true;
    // The direction (-3, 3) lies at 135 degrees from +x; a rotation of 0 points up, so 90 is taken
    // off and 45 remains.
    tweens.MoveTo(plane, {-3.0f, 3.0f, 0.0f}, 1.0f, settings);
    world.Frame(FRAME);
    EXPECT_NEAR(plane.Rotation(), 45.0f, 1e-3f); // up-left
}

TEST_F(TweensTest, LoopsPlayTheirCountThenCompleteOnce)
{
    // One play lasts 1 s. At 1.25 s a restart is a quarter into its second play, x = 0.25, while a
    // ping-pong has come back a quarter from the target, x = 0.75. At 2.5 s both are halfway
    // through their third play.
    const struct {
        const char* name;
        LoopType loop;
        int loops;
        std::vector<std::pair<double, float>> samples; // time, x
        float end;
    } cases[] = {
        {"no loop ignores the count", LoopType::None, 3, {{0.25, 0.25f}}, 1.0f},
        {"restart", LoopType::Restart, 3, {{0.25, 0.25f}, {1.25, 0.25f}, {2.5, 0.5f}}, 1.0f},
        {"ping-pong, odd count ends at the target", LoopType::PingPong, 3, {{0.25, 0.25f}, {1.25, 0.75f}, {2.5, 0.5f}}, 1.0f},
        {"ping-pong, even count ends where it began", LoopType::PingPong, 2, {{1.75, 0.25f}}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A world of its own for each case, so that no earlier box or tween takes part.
        engine::World w;
        auto& t = w.Get<engine::Tweens>();
        GameObject& box = w.CreateObject("box");
        int done = 0;
        TweenSettings settings;
        settings.ease = engine::Ease::Linear;
        settings.loopType = c.loop;
        settings.loops = c.loops;
        settings.onComplete = [&done] { ++done; };
        t.MoveTo(box, {1.0f, 0.0f, 0.0f}, 1.0f, settings);
        double now = 0.0;
        for (const auto& [at, x] : c.samples) {
            w.Advance(at - now);
            now = at;
            EXPECT_NEAR(box.Position().x, x, 1e-3f) << "at " << at;
            // The samples all lie before the end, so a completion here would have come after a
            // single play.
            EXPECT_EQ(done, 0);
        }
        // Goes to 4 s, past the longest case of 3 s, to catch a second completion too.
        w.Advance(4.0 - now);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(box.Position().x, c.end);
    }
}

TEST_F(TweensTest, EndlessLoopNeverCompletes)
{
    GameObject& box = world.CreateObject("box");
    TweenSettings settings = Linear();
    settings.loopType = LoopType::PingPong;
    settings.loops = -1;
    tweens.MoveTo(box, {1.0f, 0.0f, 0.0f}, 0.5f, settings);
    world.Advance(10.25);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tweens.IsTweening(box));
    // 10.25 s are 20.5 plays of 0.5 s, so the box is halfway through its 21st.
    EXPECT_NEAR(box.Position().x, 0.5f, 1e-3f);
}

TEST_F(TweensTest, LoopOfPlaysShorterThanTheEndTolerance_PlaysOncePerUpdate)
{
    GameObject& endless = world.CreateObject("endless");
    GameObject& counted = world.CreateObject("counted");
    TweenSettings forever = Linear();
    forever.loopType = LoopType::Restart;
    forever.loops = -1;
    TweenSettings thrice = Linear();
    thrice.loopType = LoopType::PingPong;
    thrice.loops = 3;
    // A play of 1e-12 s is far shorter than a frame. One update must still count one play only, so
    // that an endless loop gives control back.
    tweens.MoveTo(endless, {1.0f, 0.0f, 0.0f}, 1e-12f, forever);
    tweens.MoveTo(counted, {1.0f, 0.0f, 0.0f}, 1e-12f, thrice);
    world.Advance(0.1); // six updates, where each used to spin for ever
    EXPECT_EQ(completedAt, (std::vector<std::uint64_t>{3})) << "only the counted loop completes, on its third play";
    EXPECT_TRUE(tweens.IsTweening(endless));
    // Restart leaves the box at the target after each play, not back at the start.
    EXPECT_EQ(endless.Position().x, 1.0f);
    EXPECT_EQ(counted.Position().x, 1.0f) << "an odd ping-pong ends at the target";
}

TEST_F(TweensTest, KilledTweensNeverComplete)
{
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b");
    GameObject& c = world.CreateObject("c");
    // b and c finish in the same update as a; completions of a kill them
    // after they finished but before their completions have run.
    TweenSettings first = Linear();
    // Counts itself, so the total of 1 expected at the end is this completion alone; b, c and d
    // would each add to it.
    first.onComplete = [&] {
        ++completions;
        tweens.Kill(b);
    };
    tweens.MoveTo(a, {1, 0, 0}, 0.5f, first);
    tweens.MoveTo(b, {1, 0, 0}, 0.5f, Linear());
    // Declared early because the lambda refers to it. It gets its value only once c's tween
    // exists, which is before any completion can run.
    engine::TweenId cId = 0;
    TweenSettings killsC = Linear();
    killsC.onComplete = [&] { tweens.Kill(cId); };
    // A second move on the same object leaves the first one running: both of a's completions are
    // needed here, one to kill by object and one to kill by id. Each is started ahead of the tween
    // it kills.
    tweens.MoveTo(a, {1, 0, 0}, 0.5f, killsC);
    cId = tweens.MoveTo(c, {1, 0, 0}, 0.5f, Linear());
    GameObject& d = world.CreateObject("d");
    const engine::TweenId dId = tweens.MoveTo(d, {1, 0, 0}, 1.0f, Linear());
    world.Advance(0.25);
    // Stopped in mid-flight, a quarter of the way to x = 1.
    tweens.Kill(dId);
    EXPECT_NEAR(d.Position().x, 0.25f, 1e-4f) << "a killed tween leaves the object where it is";
    world.Advance(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweensTest, TargetGoneStopsSilently)
{
    // The ways a target can go: by itself, through its parent, or within the very update in which
    // its own tweens end.
    enum class Gone { Destroyed, Deactivated, ParentDeactivated, DestroyedByAnotherCompletion };
    for (const Gone gone : {Gone::Destroyed, Gone::Deactivated, Gone::ParentDeactivated, Gone::DestroyedByAnotherCompletion}) {
        SCOPED_TRACE(static_cast<int>(gone));
        completions = 0;
        GameObject& parent = world.CreateObject("parent");
        GameObject& plane = world.CreateObject("plane", &parent);
        if (gone == Gone::DestroyedByAnotherCompletion) {
            // Ends in the same update as the plane's tweens, and completes first.
            GameObject& other = world.CreateObject("other", &parent);
            TweenSettings s;
            // Does not count, so completions must stay at 0 in this case as well.
            s.onComplete = [&] { world.Destroy(plane); };
            tweens.MoveTo(other, {1, 0, 0}, 1.0f, s);
        }
        float value = 0.0f;
        tweens.MoveTo(plane, {1, 0, 0}, 1.0f, Linear());
        // Owned by the plane though it moves nothing, which shows that ownership alone ties a
        // tween to its object.
        tweens.Value(plane, 0.0f, 10.0f, 1.0f, [&value](float v) { value = v; }, Linear());
        world.Advance(0.5);
        switch (gone) {
        case Gone::Destroyed:
            world.Destroy(plane);
            break;
        case Gone::Deactivated:
            plane.SetActive(false);
            break;
        case Gone::ParentDeactivated:
            parent.SetActive(false);
            break;
        case Gone::DestroyedByAnotherCompletion:
            break;
        }
        // Taken halfway, at 0.5 s; the value must not change after the owner has gone.
        const float stopped = value;
        world.Advance(1.0);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(tweens.IsTweening(plane));
        // In the remaining case the plane lives until the tweens end, so the value rightly goes on
        // past the halfway mark.
        if (gone != Gone::DestroyedByAnotherCompletion) {
            EXPECT_EQ(value, stopped) << "a value tween dies with its owner";
        }
        // Clears this round's objects, and the frame lets that take effect before the next round.
        world.Destroy(parent);
        world.Frame(FRAME);
    }
}

// The game's lap: each completion starts the next lap on the same object,
// after stopping whatever still runs on it.
TEST_F(TweensTest, CompletionStartsTheNextLap)
{
    tweens.RegisterPath("Road", {{{2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}}}); // 8 units
    GameObject& plane = world.CreateObject("plane");
    int laps = 0;
    // A named std::function, so that the completion can call it again. It is captured by reference
    // and has to outlive the tweens, which it does within this test.
    std::function<void()> lap = [&] {
        TweenSettings s;
        s.ease = engine::Ease::Linear;
        s.speedBased = true;
        s.orientToPath = true;
        s.onComplete = [&] {
            ++laps;
            // Runs from inside a completion: killing by object must stop the old tweens without
            // touching the one that lap() starts next.
            tweens.Kill(plane);
            lap();
        };
        tweens.MovePath(plane, "Road", 4.0f, s); // 2 s a lap
    };
    lap();
    world.Advance(10.0);
    // Each lap ends on a whole frame: five laps of 120 frames fill 600.
    EXPECT_EQ(laps, 5);
    // The one still active is the sixth lap, started by the fifth completion.
    EXPECT_EQ(tweens.ActiveCount(), 1);
    world.Advance(1.0);
    // One second at speed 4 is 4 units, the corner (2, 2). The tolerance of 0.1 leaves room for
    // one frame's travel, 4 / 60 = 0.067.
    ExpectNear(plane.Position(), {2, 2, 0}, 0.1f);
}

TEST_F(TweensTest, PathsRegisterInWorldSpaceAndLeaveWithTheirObject)
{
    GameObject& track = world.CreateObject("track");
    track.SetActive(false);
    track.SetPosition({1.0f, 1.0f});
    track.SetLocalScale(2.0f);
    auto& path = track.AddComponent<engine::TweenPath>();
    path.pathName = "Road";
    path.localPoints = {{1, 0, 0}, {1, 1, 0}};
    track.SetActive(true);
    const auto* road = tweens.FindPath("Road");
    ASSERT_NE(road, nullptr);
    // Scaled by 2 first and then shifted by (1, 1): (1, 0) becomes (3, 1) and (1, 1) becomes (3,
    // 3), so the length is 2 and not 1.
    EXPECT_EQ(road->points, (std::vector<Vec3>{{3, 1, 0}, {3, 3, 0}}));
    EXPECT_FLOAT_EQ(road->Length(), 2.0f);
    world.Destroy(track);
    world.Frame(FRAME);
    // The path leaves the register with its object, after the frame that follows Destroy.
    EXPECT_EQ(tweens.FindPath("Road"), nullptr);

    engine::PlatformLog().Clear();
    GameObject& plane = world.CreateObject("plane");
    // An unknown path gives the id 0 and one log line; the log was cleared just before so that the
    // count holds.
    EXPECT_EQ(tweens.MovePath(plane, "Road", 1.0f), 0u);
    EXPECT_EQ(engine::PlatformLog().Lines().size(), 1u);
}

TEST_F(TweensTest, ScaleAndValueTweens)
{
    GameObject& box = world.CreateObject("box");
    box.SetLocalScale(2.0f);
    // Lies outside the range 10 to 20, so a callback that is never called would show.
    float value = -1.0f;
    tweens.ScaleTo(box, {4, 4, 4}, 1.0f, Linear());
    tweens.Value(box, 10.0f, 20.0f, 1.0f, [&value](float v) { value = v; }, Linear());
    world.Advance(0.5);
    ExpectNear(box.LocalScale(), {3, 3, 3});
    EXPECT_NEAR(value, 15.0f, 1e-3f);
    world.Advance(0.5);
    EXPECT_EQ(value, 20.0f);
    // The two tweens share the counter, one completion each.
    EXPECT_EQ(completions, 2);
}

TEST_F(TweensTest, DelayHoldsTheStartAndReadsThePositionWhenItEnds)
{
    GameObject& box = world.CreateObject("box");
    TweenSettings settings = Linear();
    settings.delay = 0.5f;
    tweens.MoveTo(box, {2, 0, 0}, 1.0f, settings);
    world.Advance(0.25);
    EXPECT_EQ(box.Position().x, 0.0f);
    box.SetPosition({1, 0, 0}); // moved while the tween waits
    world.Advance(0.75);
    // After 1 s in all the move itself has run for 0.5 s, from 1 to 2, so x is 1.5. Had the start
    // been read when MoveTo was called, it would be 1.0.
    EXPECT_NEAR(box.Position().x, 1.5f, 1e-3f);
    world.Advance(0.5);
    EXPECT_EQ(completions, 1);
}

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndClamp)
{
    using engine::Ease;
    // The Back curves leave the range from 0 to 1 on purpose, as InBack's -0.0877 shows, so only
    // the input is clamped and not the result.
    const struct {
        Ease ease;
        float half; // value at t = 0.5
    } cases[] = {
        {Ease::Linear, 0.5f},     {Ease::InSine, 0.29289f},   {Ease::OutSine, 0.70711f},  {Ease::InOutSine, 0.5f},
        {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},     {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f}, {Ease::InOutCubic, 0.5f},   {Ease::InBack, -0.0877f},   {Ease::OutBack, 1.0877f},
        {Ease::InOutBack, 0.5f},  {Ease::OutBounce, 0.7656f}, {Ease::OutElastic, 1.0156f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(engine::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(engine::Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.half, 1e-3f);
        EXPECT_EQ(engine::Evaluate(c.ease, -2.0f), 0.0f);
        EXPECT_EQ(engine::Evaluate(c.ease, 7.0f), 1.0f);
        // NaN counts as the start, so it cannot spread into a position.
        EXPECT_EQ(engine::Evaluate(c.ease, std::nanf("")), 0.0f);
        // The value at 1 is checked for exactly 1 above; this one close to it would reveal a curve
        // that jumps there.
        EXPECT_NEAR(engine::Evaluate(c.ease, 0.999f), 1.0f, 0.02f) << "continuous at the end";
    }
}

// Directions along an axis at every length (down to the smallest and up to
// infinity) with both signs of zero, some others, no way at all and NaN.
std::vector<engine::Vec2> Directions()
{
    using Limits = std::numeric_limits<float>;
    // Both ends of the float range are included, since code that squares or divides a length would
    // underflow or overflow there.
    const float lengths[] = {Limits::denorm_min(), 1e-30f, 1e-6f, 0.27f, 1.0f, 3.3f, 1e30f, Limits::max(), Limits::infinity()};
    std::vector<engine::Vec2> directions = {{0.6f, 0.8f},          {-3.0f, 3.0f},          {1e-7f, -2.0f}, {-5.0f, -1e-20f},
                                            {0.0f, 0.0f},          {Limits::quiet_NaN(), 0.0f}, {0.0f, Limits::quiet_NaN()}};
    for (const float l : lengths) {
        // The sign of a zero matters to atan2: for (-1, 0) it gives 180 degrees and for (-1, -0)
        // it gives -180, so the rotations are 90 and -270.
        for (const float zero : {0.0f, -0.0f}) {
            directions.insert(directions.end(), {{l, zero}, {-l, zero}, {zero, l}, {zero, -l}});
        }
    }
    return directions;
}

// Compares floats by their bits: == would call 0 and -0 equal, and a NaN different from itself.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Facing answers directions along an axis without atan2: the rotation must
// be the very one atan2 gives, and so must any other way.
TEST(FacingTest, IsBitForBitWhatAtan2Gives)
{
    for (const engine::Vec2 d : Directions()) {
        SCOPED_TRACE(testing::Message() << d.x << ", " << d.y << (std::signbit(d.x) ? " (x negative)" : "")
                                        << (std::signbit(d.y) ? " (y negative)" : ""));
        // Measured from +x by atan2 and from local up by a rotation, hence the 90 taken off.
        const float expected = std::atan2(d.y, d.x) * engine::RAD_TO_DEG - 90.0f;
        EXPECT_EQ(Bits(engine::Facing(d)), Bits(expected));
    }
}

// The memo keeps atan2's answers by direction: asked again, after many other
// directions have taken its slot or not, and for directions that differ in
// one coordinate or in one bit, it must still give what Facing gives.
TEST(FacingTest, TheMemoGivesWhatFacingGivesForEveryDirectionAskedAgain)
{
    std::vector<engine::Vec2> directions = Directions();
    for (int i = 0; i < 5000; ++i) { // more directions than slots: they take each other's places
        // The angle goes round the circle several times and x is stretched by 1 to 7, so both
        // angle and length vary.
        const float a = static_cast<float>(i) * 0.0137f;
        directions.push_back({std::cos(a) * (1.0f + static_cast<float>(i % 7)), std::sin(a)});
    }
    // Close relatives of one direction: coordinates swapped, y one float step higher, and one sign
    // turned. A memo that compared only part of the direction would mix them up.
    const engine::Vec2 near{0.3f, 0.4f};
    directions.insert(directions.end(), {near, {near.y, near.x}, {near.x, std::nextafter(near.y, 1.0f)},
                                         {-near.x, near.y}, {near.x, -near.y}});
    // Kept across the passes, so the later ones meet answers stored by the earlier.
    engine::FacingMemo memo;
    for (int pass = 0; pass < 3; ++pass) {
        // Counted rather than checked one by one, so a fault gives one message a pass and not
        // thousands.
        int wrong = 0;
        for (const engine::Vec2 d : directions) {
            wrong += Bits(memo(d)) == Bits(engine::Facing(d)) ? 0 : 1;
        }
        EXPECT_EQ(wrong, 0) << "pass " << pass;
        std::reverse(directions.begin(), directions.end()); // another order, other evictions
    }
}

} // namespace
