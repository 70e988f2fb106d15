#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using BodyType = engine::Rigidbody2D::BodyType;

// Records every contact its object hears as "<self> <event> <other>".
class ContactLog final : public engine::Behaviour<ContactLog> {
public:
    std::vector<std::string>* log = nullptr;
    // Called on trigger enter, e.g. to destroy the other object from inside a callback.
    std::function<void(Collider2D&)> onEnter;

    void OnTriggerEnter2D(Collider2D& other) override
    {
        Write("trigger-enter", other);
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerExit2D(Collider2D& other) override { Write("trigger-exit", other); }
    void OnCollisionEnter2D(Collider2D& other) override { Write("collision-enter", other); }
    void OnCollisionExit2D(Collider2D& other) override { Write("collision-exit", other); }

private:
    void Write(const char* what, Collider2D& other)
    {
        log->push_back(Object().Name() + " " + what + " " + other.Object().Name());
    }
};

// Moves its object along +x at a fixed speed every frame, as a tween would.
class Mover final : public engine::Behaviour<Mover> {
public:
    float speed = 0.0f;
    void Update() override
    {
        auto p = Object().Position();
        p.x += speed * GetWorld().GetTime().deltaTime;
        Object().SetPosition(p);
    }
};

class Physics2DTest : public ::testing::Test {
protected:
    GameObject& Box(const std::string& name, engine::Vec3 at, engine::Vec2 size, bool trigger)
    {
        GameObject& object = world.CreateObject(name);
        object.SetPosition(at);
        auto& box = object.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        object.AddComponent<ContactLog>().log = &log;
        return object;
    }
    static Rigidbody2D& Body(GameObject& object, BodyType type)
    {
        auto& body = object.AddComponent<Rigidbody2D>();
        body.bodyType = type;
        return body;
    }
    // Frames until the log holds `count` entries, or -1 after `limit` frames.
    int FramesUntil(std::size_t count, int limit = 1200)
    {
        for (int i = 1; i <= limit; ++i) {
            world.Frame(1.0 / 60.0);
            if (log.size() >= count) {
                return i;
            }
        }
        return -1;
    }

    engine::World world;
    std::vector<std::string> log;
};

struct Crossing {
    const char* name;
    float speed;          // world units per second along +x
    float gateWidth;
    BodyType gateBody;    // Static: a bare collider
    bool moverTrigger;
    bool gateTrigger;
    const char* kind;     // "trigger" or "collision"
};

// A kinematic body crossing a gate reports enter once and exit once, to both
// sides, however slow (a body Box2D would put to sleep) or fast (further in
// one step than the gate is wide) it goes.
TEST_F(Physics2DTest, KinematicCrossingReportsEnterAndExitOnce)
{
    const Crossing cases[] = {
        {"trigger gate, slow: crossing takes 3.75 s", 0.4f, 1.0f, BodyType::Static, true, true, "trigger"},
        {"solid gate, trigger mover", 3.0f, 1.0f, BodyType::Static, true, false, "trigger"},
        {"solid gate, solid mover", 3.0f, 1.0f, BodyType::Static, false, false, "collision"},
        // 2 units a frame from x = -3.5: no step ever finds it over the gate.
        {"thin gate, jumped over", 120.0f, 0.05f, BodyType::Static, true, true, "trigger"},
        {"dynamic sensor gate asleep, slow", 0.4f, 1.0f, BodyType::Dynamic, true, true, "trigger"},
        {"dynamic sensor gate, fast", 20.0f, 0.5f, BodyType::Dynamic, true, true, "trigger"},
        // Two kinematic bodies: the pair is tested once, with the mover's sweep.
        {"kinematic gate, slow", 0.4f, 1.0f, BodyType::Kinematic, true, true, "trigger"},
        {"kinematic thin gate, jumped over", 120.0f, 0.05f, BodyType::Kinematic, true, true, "trigger"},
        {"kinematic solid gate, solid mover", 3.0f, 1.0f, BodyType::Kinematic, false, false, "collision"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World w;
        std::vector<std::string> events;
        auto make = [&](const std::string& name, float x, float width, bool trigger) -> GameObject& {
            GameObject& o = w.CreateObject(name);
            o.SetPosition({x, 0.0f});
            auto& box = o.AddComponent<BoxCollider2D>();
            box.SetSize({width, 0.5f});
            box.SetTrigger(trigger);
            o.AddComponent<ContactLog>().log = &events;
            return o;
        };
        GameObject& gate = make("gate", 0.0f, c.gateWidth, c.gateTrigger);
        if (c.gateBody != BodyType::Static) {
            Body(gate, c.gateBody);
        }
        GameObject& plane = make("plane", -3.5f, 0.5f, c.moverTrigger);
        Body(plane, BodyType::Kinematic);
        plane.AddComponent<Mover>().speed = c.speed;

        const std::string kind = c.kind;
        // Far enough to be past the gate, plus time to be sure nothing else arrives.
        w.Advance(5.0f / c.speed + 1.0);
        const std::vector<std::string> expected = {
            "gate " + kind + "-enter plane", "plane " + kind + "-enter gate",
            "gate " + kind + "-exit plane", "plane " + kind + "-exit gate",
        };
        EXPECT_EQ(events, expected);
        EXPECT_NEAR(gate.Position().x, 0.0f, 1e-4f) << "a kinematic body must not push the gate";
    }
}

TEST_F(Physics2DTest, EnterComesWhenTheShapesMeet)
{
    Box("gate", {0.0f, 0.0f}, {1.0f, 1.0f}, true);
    GameObject& plane = Box("plane", {-2.0f, 0.0f}, {1.0f, 1.0f}, true);
    Body(plane, BodyType::Kinematic);
    plane.AddComponent<Mover>().speed = 1.0f;
    // The edges meet after 1 s of travel; reports come on the next fixed step.
    const int frames = FramesUntil(2);
    EXPECT_GE(frames, 58);
    EXPECT_LE(frames, 62);
}

TEST_F(Physics2DTest, SpawnedBodyPlacedByCodeDoesNotSweepFromWhereItWasMade)
{
    Box("gate", {5.0f, 0.0f}, {0.2f, 1.0f}, true);
    // A template spawned at the origin and put past the gate before its first step.
    GameObject& tmpl = world.CreateObject("template");
    tmpl.SetActive(false);
    tmpl.AddComponent<BoxCollider2D>().SetTrigger(true);
    Body(tmpl, BodyType::Kinematic);
    GameObject& copy = world.Instantiate(tmpl);
    copy.SetName("plane");
    copy.AddComponent<ContactLog>().log = &log;
    copy.SetPosition({10.0f, 0.0f});
    world.Advance(0.5);
    EXPECT_TRUE(log.empty());
    // The copy has a body of its own: moving it back over the gate is reported.
    copy.SetPosition({5.0f, 0.0f});
    world.Advance(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"gate trigger-enter plane", "plane trigger-enter gate"}));
}

TEST_F(Physics2DTest, KinematicBodyWithAVelocityMovesAndStopsWhenItIsZero)
{
    Box("gate", {2.0f, 0.0f}, {0.5f, 1.0f}, true);
    GameObject& plane = Box("plane", {0.0f, 0.0f}, {0.5f, 0.5f}, true);
    auto& body = Body(plane, BodyType::Kinematic);
    world.Advance(0.1);
    body.SetVelocity({4.0f, 0.0f});
    world.Advance(1.0);
    EXPECT_NEAR(plane.Position().x, 4.0f, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"gate trigger-enter plane", "plane trigger-enter gate",
                                             "gate trigger-exit plane", "plane trigger-exit gate"}));
    body.SetVelocity({0.0f, 0.0f});
    world.Advance(0.1);
    const float stopped = plane.Position().x;
    world.Advance(1.0);
    EXPECT_EQ(plane.Position().x, stopped);
}

TEST_F(Physics2DTest, DynamicBodyFallsOntoGroundAndLeavesIt)
{
    Box("ground", {0.0f, -2.0f}, {10.0f, 1.0f}, false);
    GameObject& crate = Box("crate", {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    auto& body = Body(crate, BodyType::Dynamic);
    body.gravityScale = 1.0f;
    world.Advance(2.0);
    EXPECT_EQ(log, (std::vector<std::string>{"ground collision-enter crate", "crate collision-enter ground"}));
    EXPECT_NEAR(crate.Position().y, -1.0f, 0.05f) << "rests on the ground";

    log.clear();
    body.gravityScale = 0.0f;
    body.SetVelocity({0.0f, 0.0f});
    body.MovePosition({0.0f, 3.0f});
    world.Advance(0.1);
    EXPECT_NEAR(crate.Position().y, 3.0f, 1e-3f);
    EXPECT_EQ(log, (std::vector<std::string>{"ground collision-exit crate", "crate collision-exit ground"}));
}

// Box2D keeps a falling body's velocity when it turns kinematic: it goes on
// moving at that speed, and a step must still run for it.
TEST_F(Physics2DTest, ABodyTurnedKinematicWhileFallingKeepsMoving)
{
    GameObject& crate = Box("crate", {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    auto& body = Body(crate, BodyType::Dynamic);
    body.gravityScale = 1.0f;
    world.Advance(0.5);
    const float speed = body.Velocity().y;
    ASSERT_LT(speed, 0.0f);
    body.bodyType = BodyType::Kinematic;
    world.Advance(0.1);
    const float before = crate.Position().y;
    world.Advance(0.5);
    EXPECT_NEAR(crate.Position().y - before, speed * 0.5f, 0.05f);
}

// A mass set after the body woke, or changed later, is the one a push meets:
// the same force moves a body four times as heavy a quarter as fast.
TEST_F(Physics2DTest, AMassChangedAfterWakingIsTheOneAForceMeets)
{
    GameObject& light = Box("light", {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    GameObject& heavy = Box("heavy", {5.0f, 0.0f}, {1.0f, 1.0f}, false);
    auto& lightBody = Body(light, BodyType::Dynamic);
    auto& heavyBody = Body(heavy, BodyType::Dynamic);
    world.Advance(0.1);
    for (const float mass : {4.0f, 8.0f}) {
        SCOPED_TRACE(mass);
        heavyBody.mass = mass;
        lightBody.SetVelocity({0.0f, 0.0f});
        heavyBody.SetVelocity({0.0f, 0.0f});
        world.Frame(engine::Time::FIXED_DELTA_TIME); // the velocities are set
        lightBody.AddForce({10.0f, 0.0f});
        heavyBody.AddForce({10.0f, 0.0f});
        world.Frame(engine::Time::FIXED_DELTA_TIME);
        EXPECT_NEAR(heavyBody.Velocity().x * mass, lightBody.Velocity().x, 1e-4f);
        EXPECT_GT(lightBody.Velocity().x, 0.0f);
    }
}

// Box2D hears of moves made while nothing needed it only when a body comes
// that does: a crate dropped after the ground was moved lands where the
// ground is now, and once it is gone a kinematic crossing is reported again.
TEST_F(Physics2DTest, MovesMadeWhileNothingIsDynamicReachBox2DWhenABodyIs)
{
    GameObject& ground = Box("ground", {0.0f, -2.0f}, {10.0f, 1.0f}, false);
    Box("gate", {20.0f, 0.0f}, {1.0f, 1.0f}, true);
    GameObject& plane = Box("plane", {0.0f, 5.0f}, {0.5f, 0.5f}, true);
    Body(plane, BodyType::Kinematic);
    world.Advance(0.1);
    ground.SetPosition({0.0f, -10.0f});
    plane.SetPosition({18.0f, 5.0f});
    world.Advance(0.1);

    GameObject& crate = Box("crate", {0.0f, -8.0f}, {1.0f, 1.0f}, false);
    Body(crate, BodyType::Dynamic).gravityScale = 1.0f;
    world.Advance(2.0);
    EXPECT_EQ(log, (std::vector<std::string>{"ground collision-enter crate", "crate collision-enter ground"}));
    EXPECT_NEAR(crate.Position().y, -9.0f, 0.05f) << "rests on the ground where it was moved";

    log.clear();
    world.Destroy(crate);
    world.Advance(0.1);
    plane.AddComponent<Mover>().speed = 3.0f;
    plane.SetPosition({18.0f, 0.0f});
    world.Advance(2.0);
    EXPECT_EQ(log, (std::vector<std::string>{"gate trigger-enter plane", "plane trigger-enter gate",
                                             "gate trigger-exit plane", "plane trigger-exit gate"}));
}

TEST_F(Physics2DTest, OverlapPointAndRaycastPickTheTopmostEnabledCollider)
{
    GameObject& cameraObject = world.CreateObject("camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({0.0f, 0.0f, -10.0f});
    const auto& camera = cameraObject.AddComponent<engine::Camera>();
    GameObject& place = Box("place", {0.0f, 0.0f}, {2.0f, 2.0f}, false);
    GameObject& plane = Box("plane", {0.5f, 0.0f}, {1.0f, 1.0f}, false);
    auto& physics = world.Get<engine::Physics2D>();
    const engine::Vec2 centre = camera.WorldToScreen({0.5f, 0.0f, 0.0f});
    const engine::Vec2 edge = camera.WorldToScreen({-0.8f, 0.0f, 0.0f});
    const engine::Vec2 outside = camera.WorldToScreen({3.0f, 0.0f, 0.0f});

    const auto both = physics.OverlapPoint({0.5f, 0.0f});
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(&both[0]->Object(), &plane) << "the later object is on top";
    EXPECT_EQ(world.GetInput().Raycast(centre), &plane);
    EXPECT_EQ(world.GetInput().Raycast(edge), &place);
    EXPECT_EQ(world.GetInput().Raycast(outside), nullptr);

    // Dragged by code since the last step: the test follows the object.
    plane.SetPosition({-0.8f, 0.0f});
    EXPECT_EQ(world.GetInput().Raycast(edge), &plane);
    plane.GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(world.GetInput().Raycast(edge), &place);
    EXPECT_FALSE(plane.GetComponent<BoxCollider2D>()->OverlapPoint({-0.8f, 0.0f}));
    world.Destroy(place);
    EXPECT_EQ(world.GetInput().Raycast(edge), nullptr) << "an object being destroyed takes no touches";
}

TEST_F(Physics2DTest, RaycastWithoutMainCameraFindsNothing)
{
    Box("place", {0.0f, 0.0f}, {100.0f, 100.0f}, false);
    EXPECT_EQ(world.Get<engine::Physics2D>().Raycast({360.0f, 640.0f}), nullptr);
}

TEST_F(Physics2DTest, FixtureFollowsScaleAndTriggerFlag)
{
    Box("gate", {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    GameObject& plane = Box("plane", {1.5f, 0.0f}, {1.0f, 1.0f}, false);
    Body(plane, BodyType::Kinematic);
    world.Advance(0.1);
    EXPECT_TRUE(log.empty());
    plane.SetLocalScale(3.0f); // now reaches over the gate
    plane.GetComponent<BoxCollider2D>()->SetTrigger(true);
    world.Advance(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"gate trigger-enter plane", "plane trigger-enter gate"}));
    EXPECT_TRUE(plane.GetComponent<BoxCollider2D>()->OverlapPoint({0.2f, 0.0f}));
}

// A collider's pose and shape are kept from step to step while nothing that
// shapes them changed; any change, on the object or above it, is seen at the
// next step: a touch begins where the change puts the collider, and ends once
// it is undone.
TEST_F(Physics2DTest, ChangesOnTheColliderOrAboveItAreSeen)
{
    struct Scene {
        GameObject* holder = nullptr; // the gate's parent, at (3, 0)
        GameObject* gate = nullptr;   // a 1 x 1 static trigger box on the holder
        GameObject* pivot = nullptr;  // at (1.5, 0): turned half round, the plane lands on the gate
        GameObject* arm = nullptr;    // at (0, 0), under the pivot
        GameObject* plane = nullptr;  // a kinematic trigger circle of radius 0.5 on the arm
    };
    const struct {
        const char* name;
        std::function<void(Scene&, bool)> change; // true: make them touch, false: undo
    } cases[] = {
        {"gate's parent moved", [](Scene& s, bool on) { s.holder->SetPosition({on ? 0.5f : 3.0f, 0.0f}); }},
        {"gate's parent scaled", [](Scene& s, bool on) { s.holder->SetLocalScale(on ? 6.0f : 1.0f); }},
        {"gate moved under the plane's arm",
         [](Scene& s, bool on) { s.gate->SetParent(on ? s.arm : s.holder, false); }},
        {"gate's box resized", [](Scene& s, bool on) { s.gate->GetComponent<BoxCollider2D>()->SetSize({on ? 6.0f : 1.0f, 1.0f}); }},
        {"gate's box offset", [](Scene& s, bool on) { s.gate->GetComponent<BoxCollider2D>()->SetOffset({on ? -3.0f : 0.0f, 0.0f}); }},
        {"plane's grandparent turned", [](Scene& s, bool on) { s.pivot->SetLocalRotation(on ? 180.0f : 0.0f); }},
        {"plane's parent scaled", [](Scene& s, bool on) { s.arm->SetLocalScale(on ? 6.0f : 1.0f); }},
        {"plane's circle grown", [](Scene& s, bool on) { s.plane->GetComponent<CircleCollider2D>()->SetRadius(on ? 3.0f : 0.5f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World w;
        std::vector<std::string> events;
        Scene s;
        s.holder = &w.CreateObject("holder");
        s.holder->SetPosition({3.0f, 0.0f});
        s.gate = &w.CreateObject("gate", s.holder);
        s.gate->AddComponent<BoxCollider2D>().SetTrigger(true);
        s.gate->AddComponent<ContactLog>().log = &events;
        s.pivot = &w.CreateObject("pivot");
        s.pivot->SetPosition({1.5f, 0.0f});
        s.arm = &w.CreateObject("arm", s.pivot);
        s.arm->SetPosition({0.0f, 0.0f});
        s.plane = &w.CreateObject("plane", s.arm);
        s.plane->AddComponent<CircleCollider2D>().SetTrigger(true);
        Body(*s.plane, BodyType::Kinematic);
        s.plane->AddComponent<ContactLog>().log = &events;
        w.Advance(0.1);
        ASSERT_TRUE(events.empty());

        c.change(s, true);
        w.Advance(0.1);
        EXPECT_EQ(events, (std::vector<std::string>{"gate trigger-enter plane", "plane trigger-enter gate"}));
        events.clear();
        c.change(s, false);
        w.Advance(0.1);
        EXPECT_EQ(events, (std::vector<std::string>{"gate trigger-exit plane", "plane trigger-exit gate"}));
    }
}

// A kinematic collider that code both moved and turned since the last step
// is swept along the move at the rotation it had: a thin gate lying beyond
// both where it stood and where it stands now is still crossed.
TEST_F(Physics2DTest, AColliderMovedAndTurnedIsSweptAlongTheWholeMove)
{
    Box("gate", {7.0f, 0.0f, 0.0f}, {0.1f, 1.0f}, true);
    GameObject& plane = world.CreateObject("plane");
    auto& circle = plane.AddComponent<CircleCollider2D>();
    circle.SetTrigger(true);
    circle.SetOffset({5.0f, 0.0f}); // at (5, 0) now
    Body(plane, BodyType::Kinematic);
    plane.AddComponent<ContactLog>().log = &log;
    world.Advance(0.1);
    ASSERT_TRUE(log.empty());

    // Swept from (5, 0) to (8, 0); the circle ends at (-2, 0).
    plane.SetPosition({3.0f, 0.0f, 0.0f});
    plane.SetRotation(180.0f);
    world.Frame(engine::Time::FIXED_DELTA_TIME);
    EXPECT_EQ(log, (std::vector<std::string>{"gate trigger-enter plane", "plane trigger-enter gate"}));
}

// A body whose type changes is tested as what it is now: made static beside
// a static gate it stops touching it, and kinematic again it touches again.
TEST_F(Physics2DTest, ABodyWhoseTypeChangesIsTestedAsWhatItIsNow)
{
    Box("gate", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, true);
    GameObject& plane = Box("plane", {0.2f, 0.0f, 0.0f}, {1.0f, 1.0f}, true);
    Rigidbody2D& body = Body(plane, BodyType::Kinematic);
    const std::vector<std::string> enter{"gate trigger-enter plane", "plane trigger-enter gate"};
    const std::vector<std::string> exit{"gate trigger-exit plane", "plane trigger-exit gate"};
    world.Advance(0.1);
    EXPECT_EQ(log, enter);
    for (const auto& [type, heard] : {std::pair{BodyType::Static, exit}, std::pair{BodyType::Kinematic, enter}}) {
        log.clear();
        body.bodyType = type;
        world.Advance(0.1);
        EXPECT_EQ(log, heard);
    }
}

// A body's move during the step carries a static collider on a child of its
// object along at once: the child is looked at again, though nothing moved it
// before the step began.
TEST_F(Physics2DTest, AStaticColliderCarriedByABodysMoveIsSeenInThatStep)
{
    GameObject& holder = world.CreateObject("holder");
    holder.SetPosition({3.0f, 0.0f});
    Rigidbody2D& carrier = Body(holder, BodyType::Kinematic);
    GameObject& gate = world.CreateObject("gate", &holder);
    gate.AddComponent<BoxCollider2D>().SetTrigger(true);
    gate.AddComponent<ContactLog>().log = &log;
    GameObject& plane = world.CreateObject("plane");
    plane.AddComponent<CircleCollider2D>().SetTrigger(true);
    Body(plane, BodyType::Kinematic);
    plane.AddComponent<ContactLog>().log = &log;
    world.Advance(0.1);
    ASSERT_TRUE(log.empty());

    carrier.MovePosition({0.0f, 0.0f});
    world.Frame(engine::Time::FIXED_DELTA_TIME); // one fixed step
    EXPECT_EQ(log, (std::vector<std::string>{"gate trigger-enter plane", "plane trigger-enter gate"}));
}

// A body's colliders are kept with it: one added to a body that already
// stands, static or kinematic, moves with it when its object moves, and one
// switched off is left behind.
TEST_F(Physics2DTest, EveryColliderOfABodyMovesWithIt)
{
    for (const BodyType type : {BodyType::Static, BodyType::Kinematic}) {
        SCOPED_TRACE(type == BodyType::Static ? "static body" : "kinematic body");
        engine::World w;
        std::vector<std::string> events;
        GameObject& plane = w.CreateObject("plane");
        plane.AddComponent<CircleCollider2D>().SetTrigger(true);
        Body(plane, BodyType::Kinematic);
        plane.AddComponent<ContactLog>().log = &events;
        GameObject& wall = w.CreateObject("wall");
        wall.SetPosition({6.0f, 0.0f});
        Body(wall, type);
        wall.AddComponent<BoxCollider2D>().SetTrigger(true);
        wall.AddComponent<ContactLog>().log = &events;
        w.Advance(0.1);
        auto& added = wall.AddComponent<BoxCollider2D>();
        added.SetTrigger(true);
        added.SetOffset({-3.0f, 0.0f});
        w.Advance(0.1);
        ASSERT_TRUE(events.empty());

        wall.SetPosition({3.5f, 0.0f}); // the added box now covers 0 to 1
        w.Advance(0.1);
        EXPECT_EQ(events, (std::vector<std::string>{"plane trigger-enter wall", "wall trigger-enter plane"}));
        wall.SetPosition({6.0f, 0.0f});
        w.Advance(0.1);
        EXPECT_EQ(events.size(), 4u) << "exit once the wall left";
        events.clear();
        added.SetEnabled(false);
        wall.SetPosition({3.5f, 0.0f});
        w.Advance(0.1);
        EXPECT_TRUE(events.empty());
    }
}

// The flag alone changes on a collider that never moves: the next touch is a trigger's.
TEST_F(Physics2DTest, TriggerFlagSetOnAStillColliderIsSeen)
{
    GameObject& gate = Box("gate", {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    GameObject& plane = Box("plane", {3.0f, 0.0f}, {0.5f, 0.5f}, false);
    Body(plane, BodyType::Kinematic);
    world.Advance(0.1);
    gate.GetComponent<BoxCollider2D>()->SetTrigger(true);
    world.Advance(0.1);
    plane.SetPosition({0.0f, 0.0f});
    world.Advance(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"gate trigger-enter plane", "plane trigger-enter gate"}));
}

TEST_F(Physics2DTest, RemovedColliderSendsNothingMore)
{
    enum class Removal { DestroyMover, DestroyGate, DisableMoverCollider, DisableMoverBody };
    const struct {
        const char* name;
        Removal removal;
        std::vector<std::string> after; // what is heard after the removal
    } cases[] = {
        {"mover destroyed", Removal::DestroyMover, {}},
        {"gate destroyed", Removal::DestroyGate, {}},
        {"mover collider disabled", Removal::DisableMoverCollider, {}},
        // The collider stays and goes static: the touch ends, it is not removed.
        {"mover body disabled", Removal::DisableMoverBody, {"gate trigger-exit plane", "plane trigger-exit gate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        engine::World w;
        auto make = [&](const std::string& name, float x) -> GameObject& {
            GameObject& o = w.CreateObject(name);
            o.SetPosition({x, 0.0f});
            o.AddComponent<BoxCollider2D>().SetTrigger(true);
            o.AddComponent<ContactLog>().log = &log;
            return o;
        };
        GameObject& gate = make("gate", 0.0f);
        GameObject& plane = make("plane", 0.0f);
        Body(plane, BodyType::Kinematic);
        w.Advance(0.1);
        ASSERT_EQ(log.size(), 2u);
        log.clear();
        switch (c.removal) {
        case Removal::DestroyMover:
            w.Destroy(plane);
            break;
        case Removal::DestroyGate:
            w.Destroy(gate);
            break;
        case Removal::DisableMoverCollider:
            plane.GetComponent<BoxCollider2D>()->SetEnabled(false);
            break;
        case Removal::DisableMoverBody:
            plane.GetComponent<Rigidbody2D>()->SetEnabled(false);
            break;
        }
        w.Advance(0.5);
        EXPECT_EQ(log, c.after);
    }
}

TEST_F(Physics2DTest, ObjectDestroyedInsideAContactCallbackHearsNoMore)
{
    GameObject& gate = Box("gate", {0.0f, 0.0f}, {1.0f, 1.0f}, true);
    GameObject& plane = Box("plane", {0.0f, 0.0f}, {1.0f, 1.0f}, true);
    Body(plane, BodyType::Kinematic);
    // The gate hears first (it was made first) and removes the plane at once.
    gate.GetComponent<ContactLog>()->onEnter = [this](Collider2D& other) { world.Destroy(other.Object()); };
    world.Advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"gate trigger-enter plane"}));
    EXPECT_EQ(world.Find("plane"), nullptr);
}

TEST_F(Physics2DTest, ObjectWhoseDestructionIsPendingIsNotReported)
{
    Box("gate", {0.0f, 0.0f}, {1.0f, 1.0f}, true);
    GameObject& plane = Box("plane", {0.0f, 0.0f}, {1.0f, 1.0f}, true);
    Body(plane, BodyType::Kinematic);
    auto& physics = world.Get<engine::Physics2D>();
    world.Destroy(plane); // freed at the end of the frame, after its fixed step
    EXPECT_EQ(physics.OverlapPoint({0.0f, 0.0f}).size(), 1u);
    world.Frame(0.02);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.Find("plane"), nullptr);
}

} // namespace
