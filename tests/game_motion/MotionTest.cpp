/*
 * Drives the motion components in a simulated world and checks where objects end up, which events
 * they raise and when they vanish. A test builds its objects, fills in the components' fields,
 * then lets time run. Components start on the first frame, so the fields are set before it. Tests
 * that need exact sums pass their own frame lengths to world().Frame and open with a zero-length
 * one, which starts the components without using up time. The others step with Frame or Advance
 * and allow a small tolerance.
 */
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
#include "framework/motion/Shooter.h"
#include "framework/screen/UICamera.h"

#include "engine/core/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace {

using engine::Vec3;
using namespace Vantorel;

class MotionTest : public ::testing::Test, protected GameTestWorld {
protected:
    engine::GameObject& Point(const char* name, Vec3 at)
    {
        auto& object = world().CreateObject(name);
        object.SetPosition(at);
        return object;
    }

    // An object at the origin shuttling between a and b at one unit a second.
    engine::GameObject& Shuttle(Vec3 a, Vec3 b)
    {
        // The mover is never positioned, so it starts at the origin; whether that lies on point A
        // decides which leg comes first.
        auto& mover = world().CreateObject("mover");
        auto& line = mover.AddComponent<MoveOnLine>();
        line.pointA = &Point("A", a);
        line.pointB = &Point("B", b);
        line.speed = 1.0f;
        return mover;
    }

    // The first `count` waypoint indexes a path walker heads for (fewer when it stops).
    std::vector<int> Visits(MoveOnPath::LoopType loop, std::size_t count)
    {
        // Each call adds another walker to the same world, and the earlier ones stay there. The
        // caller relies on this when it picks the newest with back().
        auto& walker = world().CreateObject("walker");
        auto& path = walker.AddComponent<MoveOnPath>();
        path.SetWaypoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
        path.loopType = loop;
        path.speed = 20.0f; // each move takes a few frames
        std::vector<int> visits;
        // The frame limit ends the loop for a path that stops before `count` visits. With
        // LoopType::none it runs all 200 frames, so the walker has long been at rest when the
        // caller looks at it.
        for (int frame = 0; frame < 200 && visits.size() < count; ++frame) {
            Frame();
            // Only changes of index are recorded, so the frames spent on one leg count as a single
            // visit. The walker stands on waypoint 0 at the start, hence the first entry is
            // already 1.
            if (visits.empty() || path.currentIndex != visits.back()) {
                visits.push_back(path.currentIndex);
            }
        }
        return visits;
    }
};

TEST_F(MotionTest, MoveOnPath_VisitsWaypointsByItsLoopType)
{
    // With three waypoints, pingPong turns at 2 and at 0 without naming an end twice, loop jumps
    // from 2 straight to 0, and none gives up after 2 although three visits were asked for.
    EXPECT_EQ(Visits(MoveOnPath::LoopType::pingPong, 6), (std::vector<int>{1, 2, 1, 0, 1, 2}));
    EXPECT_EQ(Visits(MoveOnPath::LoopType::loop, 4), (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(Visits(MoveOnPath::LoopType::none, 3), (std::vector<int>{1, 2}));
    // The last walker made is the one with LoopType::none. It must rest exactly on the final
    // waypoint, with no tween left running on it.
    const auto* stopped = world().FindComponents<MoveOnPath>().back();
    EXPECT_EQ(stopped->Object().Position(), (Vec3{2, 0, 0}));
    EXPECT_FALSE(world().Get<engine::Tweens>().IsTweening(stopped->Object()));
}

TEST_F(MotionTest, MoveOnPath_WithFewerThanTwoWaypoints_StandsStill)
{
    // With 0 the path list stays empty; with 1 it holds a single point at (3, 3, 0). That point is
    // away from the origin, so a walker drawn to its only waypoint would be noticed.
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        auto& walker = world().CreateObject("walker");
        auto& path = walker.AddComponent<MoveOnPath>();
        path.loopType = MoveOnPath::LoopType::pingPong;
        if (count == 1) {
            path.paths = {&Point("only", {3, 3, 0})};
        }
        Advance(0.5);
        EXPECT_EQ(walker.Position(), (Vec3{}));
        EXPECT_EQ(path.currentIndex, 0);
        EXPECT_FALSE(world().Get<engine::Tweens>().IsTweening(walker));
    }
}

TEST_F(MotionTest, MoveOnPath_AuthoredBackwardsAtTheEnd_StaysInTheList)
{
    auto& walker = world().CreateObject("walker");
    auto& path = walker.AddComponent<MoveOnPath>();
    path.SetWaypoints({{0, 0, 0}, {1, 0, 0}});
    path.loopType = MoveOnPath::LoopType::pingPong;
    // Index 1 is the last of two waypoints while the step already points backwards, a start that
    // ordinary play from index 0 does not give.
    path.currentIndex = 1;
    path.plus = -1;
    // At 600 units a second a leg of one unit lasts 1/600 s, so the index is pushed against both
    // ends of the list again and again within the 30 frames.
    path.speed = 600.0f;
    for (int i = 0; i < 30; ++i) {
        Frame();
        ASSERT_GE(path.currentIndex, 0);
        ASSERT_LE(path.currentIndex, 1);
    }
}

TEST_F(MotionTest, MoveOnLine_StandingOnPointA_ShuttlesAtOnce)
{
    auto& mover = Shuttle({0, 0, 0}, {1, 0, 0});

    Advance(0.5);
    EXPECT_NEAR(mover.Position().x, 0.5f, 0.02f); // heading for B from the first frame
    // After 1.5 s in all, the mover has reached B at 1 s and come half way back, so x is 0.5 a
    // second time.
    Advance(1.0);
    EXPECT_NEAR(mover.Position().x, 0.5f, 0.03f); // and back again
    EXPECT_TRUE(world().Get<engine::Tweens>().IsTweening(mover));
}

TEST_F(MotionTest, MoveOnLine_ElsewhereGoesToPointAFirst)
{
    // The mover starts at the origin, one unit from A. At 0.5 s it is half way to A with y still
    // 0; at 1.5 s it has passed A and is half way up to B. Heading straight for B would raise x
    // and y together.
    auto& mover = Shuttle({1, 0, 0}, {1, 1, 0});

    Advance(0.5);
    EXPECT_NEAR(mover.Position().x, 0.5f, 0.02f);
    EXPECT_NEAR(mover.Position().y, 0.0f, 1e-4f);
    Advance(1.0);
    EXPECT_NEAR(mover.Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(mover.Position().y, 0.5f, 0.03f);
}

TEST_F(MotionTest, MoveOnCircle_KeepsItsAngleWithinOneTurn)
{
    auto& centre = Point("centre", {1, 1, 0});
    auto& mover = world().CreateObject("mover");
    auto& circle = mover.AddComponent<MoveOnCircle>();
    circle.center = &centre;
    circle.radius = 2.0f;
    circle.speed = std::numbers::pi_v<float> / 2.0f;
    // Neighbouring floats near 1.0e7 are a whole unit apart, so adding a step of about 0.39 there
    // would change nothing. The angle has to be brought back into one turn before the mover can
    // advance.
    circle.currentAngle = 1.0e7f; // a screen left on for months
    world().Frame(0.0);
    // Fifty steps of 0.25 s at a quarter turn a second make just over three turns, so the angle
    // passes the end of its range several times. The range reaches below zero because a remainder
    // may keep its sign.
    for (int i = 0; i < 50; ++i) {
        world().Frame(0.25);
        ASSERT_GE(circle.currentAngle, -2.0f * std::numbers::pi_v<float>);
        ASSERT_LT(circle.currentAngle, 2.0f * std::numbers::pi_v<float>);
    }
    EXPECT_NEAR(engine::Distance(mover.Position(), centre.Position()), 2.0f, 1e-4f);
}

TEST_F(MotionTest, CRotate_TurnsBySpeedTimesFrameTime)
{
    auto& spinner = world().CreateObject("spinner");
    spinner.AddComponent<CRotate>().speed = 90.0f;
    // Starts the component with no time passing, so only the next half second counts: 90 * 0.5 =
    // 45 degrees.
    world().Frame(0.0);
    world().Frame(0.5);
    EXPECT_FLOAT_EQ(spinner.LocalRotation(), 45.0f);
}

TEST_F(MotionTest, Spawner_FiresFirstAfterOneRate_ThenEveryRate)
{
    // About 48 units from the gun, which takes 12 s at speed 4. The first bullet is therefore
    // still in flight when the shots are counted at 4 s.
    auto& destination = Point("destination", {50, 0, 0});
    auto& templ = world().CreateObject("bullet");
    templ.SetActive(false);
    auto& bullet = templ.AddComponent<PathedProjectile>();
    auto& gun = world().CreateObject("gun");
    gun.SetPosition({2, 3, 0});
    auto& spawner = gun.AddComponent<PathedProjectileSpawner>();
    spawner.Projectile = &bullet;
    spawner.destination = &destination;
    spawner.speed = 4.0f;
    spawner.fireRate = 2.0f;

    // The inactive template carries a PathedProjectile too, yet zero is expected before the first
    // shot, so the count depends on the search leaving inactive objects out.
    const auto shots = [this] { return world().FindComponents<PathedProjectile>().size(); };
    world().Frame(0.0); // starts
    for (int i = 0; i < 3; ++i) {
        world().Frame(0.5);
    }
    EXPECT_EQ(shots(), 0u);
    world().Frame(0.5); // two seconds after the start
    ASSERT_EQ(shots(), 1u);
    const auto* fired = world().FindComponents<PathedProjectile>()[0];
    EXPECT_EQ(fired->destination, &destination);
    EXPECT_EQ(fired->speed, 4.0f);
    // The bullet appears at the gun and has not moved yet in the frame that fired it.
    EXPECT_EQ(fired->Object().Position(), (Vec3{2, 3, 0}));
    for (int i = 0; i < 4; ++i) {
        world().Frame(0.5);
    }
    EXPECT_EQ(shots(), 2u);
}

TEST_F(MotionTest, PathedProjectile_ArrivesWithoutOvershootAndIsGone)
{
    auto& destination = Point("destination", {1, 0, 0});
    auto& bullet = world().CreateObject("bullet");
    bullet.AddComponent<PathedProjectile>().Initalize(&destination, 1.0f);
    world().Frame(0.0);
    world().Frame(0.5);
    EXPECT_FLOAT_EQ(bullet.Position().x, 0.5f);
    // At speed 1 this frame would carry the bullet from 0.5 to 1.25, past the destination at 1. It
    // has to be gone by the end of that same frame.
    world().Frame(0.75);
    EXPECT_TRUE(world().Find("bullet") == nullptr);
}

TEST_F(MotionTest, RestingProjectileOffScreen_IsReportedEveryFrameUntilRemoved)
{
    auto& cameraObject = world().CreateObject("Main Camera");
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<UICamera>();
    auto& shotObject = world().CreateObject("shot");
    shotObject.SetPosition({1000, 0, 0});
    auto& shot = shotObject.AddComponent<Projectile>();
    int reports = 0;
    // The handler only counts and leaves the projectile in the world, so the report comes again on
    // each of the three frames.
    shot.onDestroy.Add([&reports](Projectile& p) {
        EXPECT_EQ(p.state, Projectile::STAND);
        ++reports;
    });
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(reports, 3);
    EXPECT_EQ(shotObject.Position().x, 1000.0f);
}

TEST_F(MotionTest, Shooter_PutsTheProjectileHereUnderItsRegion)
{
    auto& region = Point("region", {5, 5, 0});
    // The region's scale, the gun's rotation and the shot's scale of 7 all differ from the
    // defaults, so anything wrongly inherited shows up. Under this region the world position (1,
    // 2) corresponds to the local position (-2, -1.5).
    region.SetLocalScale(2.0f);
    auto& gun = Point("gun", {1, 2, 0});
    gun.SetRotation(30.0f);
    auto& shooter = gun.AddComponent<Shooter>();
    shooter.parentRegion = &region;
    shooter.defaultSpeed = 3.0f;
    shooter.direction = {0, 1, 0};
    shooter.autoMoveProjectile = true;
    auto& shotObject = world().CreateObject("shot");
    shotObject.SetLocalScale(7.0f);
    auto& shot = shotObject.AddComponent<Projectile>();
    Frame();

    shooter.Shoot(shot);
    EXPECT_EQ(shotObject.Parent(), &region);
    EXPECT_NEAR(shotObject.Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(shotObject.Position().y, 2.0f, 1e-5f);
    EXPECT_EQ(shotObject.LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(shot.speed, 3.0f);
    EXPECT_EQ(shot.state, Projectile::MOVE);
    // Half a second at speed 3 adds 1.5 to y. A step enlarged by the region's scale would end at 5
    // instead of 3.5.
    world().Frame(0.5);
    EXPECT_NEAR(shotObject.Position().y, 3.5f, 1e-4f);
}

TEST_F(MotionTest, DestroyAfterTime_RemovesItsObjectLater)
{
    auto& object = world().CreateObject("brief");
    object.AddComponent<DestroyAfterTime>().time = 1.0f;
    // The checks fall at 0.9 s and 1.1 s, leaving a margin on both sides of the one-second life
    // for the length of a frame.
    Advance(0.9);
    EXPECT_NE(world().Find("brief"), nullptr);
    Advance(0.2);
    EXPECT_EQ(world().Find("brief"), nullptr);
}

TEST_F(MotionTest, Pooler_ReturnsThePushedObject_AndRefusesUnknownIndexes)
{
    auto& templ = world().CreateObject("coin");
    templ.SetActive(false);
    auto& poolObject = world().CreateObject("pool");
    // The pool stays inactive until its template list is filled, so anything it does on becoming
    // active finds the list complete.
    poolObject.SetActive(false);
    auto& pool = poolObject.AddComponent<MultiPooler>();
    pool.objectTemplates = {&templ};
    poolObject.SetActive(true);

    auto* first = pool.GetPooledObject(0);
    // Nothing has been pushed back yet, so the second request must yield a different object.
    auto* second = pool.GetPooledObject(0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->ActiveSelf());
    // Pushing switches the object off and makes it the next one handed out for that index,
    // switched on again by GetPooledObject.
    pool.Push(*first, 0);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(pool.GetPooledObject(0), first);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(pool.GetObjectTemplate(0), &templ);

    // With one template only index 0 exists: -1 lies below it, 1 is the first past the end and 99
    // is far beyond.
    for (int bad : {-1, 1, 99}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(pool.GetPooledObject(bad), nullptr);
        EXPECT_EQ(pool.GetObjectTemplate(bad), nullptr);
    }
    // No pool has index 5, so the object cannot be kept for reuse and is destroyed.
    pool.Push(*second, 5);
    EXPECT_TRUE(second->IsDestroyed());
}

TEST_F(MotionTest, CollisionTrigger_PassesContactsOn)
{
    auto& object = world().CreateObject("relay");
    auto& relay = object.AddComponent<CollisionTrigger>();
    auto& otherObject = world().CreateObject("other");
    auto& other = otherObject.AddComponent<engine::BoxCollider2D>();
    std::vector<std::string> heard;
    relay.onTriggerEnter.Add([&heard](engine::Collider2D& c) { heard.push_back("enter " + c.Object().Name()); });
    relay.onCollisionExit.Add([&heard](engine::Collider2D& c) { heard.push_back("left " + c.Object().Name()); });
    // The contact methods are called directly, with no physics step. The names heard are those of
    // the other collider's object, not of the relay.
    relay.OnTriggerEnter2D(other);
    relay.OnTriggerExit2D(other); // nobody listens: nothing happens
    relay.OnCollisionExit2D(other);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter other", "left other"}));
}

} // namespace
