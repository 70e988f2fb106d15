/*
 * Feeds pointer and key events to a world and checks which hooks the hit object hears. The fixture
 * registers a raycaster that answers with a single object, and a component on that object counts
 * its pointer hooks. Events go in first, then Frame runs, and only then are the counters read.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

// Hits one object wherever the pointer is inside a square of screen pixels.
class SquareCaster final : public engine::PointerRaycaster {
public:
    engine::GameObject* target = nullptr;
    // Only upper bounds are tested: {50, 50} hits, while {300, 300} or a coordinate of exactly 100
    // misses.
    engine::GameObject* Raycast(engine::Vec2 p) override { return p.x < 100 && p.y < 100 ? target : nullptr; }
};

class Touchy final : public engine::Behaviour<Touchy> {
public:
    int downs = 0, drags = 0, ups = 0, clicks = 0;
    void OnPointerDown(const engine::PointerEvent&) override { ++downs; }
    void OnPointerDrag(const engine::PointerEvent&) override { ++drags; }
    void OnPointerUp(const engine::PointerEvent&) override { ++ups; }
    void OnPointerClick(const engine::PointerEvent&) override { ++clicks; }
};

class InputTest : public ::testing::Test {
protected:
    engine::World world;
    SquareCaster caster;
    Touchy* touchy = nullptr;

    void SetUp() override
    {
        auto& object = world.CreateObject("touchy");
        touchy = &object.AddComponent<Touchy>();
        caster.target = &object;
        world.GetInput().AddRaycaster(caster, 0);
    }
    // The caster is declared after the world and so dies before it. Removing it here keeps the
    // world from outliving a raycaster it still has registered.
    void TearDown() override { world.GetInput().RemoveRaycaster(caster); }
    void Frame() { world.Frame(1.0 / 60); }
};

TEST_F(InputTest, DragThenReleaseOutside_DragsEveryMovedFrameAndReleasesWithoutClick)
{
    auto& input = world.GetInput();
    input.PointerDown({10, 10});
    Frame();
    input.PointerMove({50, 50});
    // Two moves before one frame count as a single drag, so the three moves of this test give two
    // drags.
    input.PointerMove({60, 60});
    Frame();
    Frame(); // held, not moved: no drag
    input.PointerMove({300, 300});
    Frame();
    input.PointerUp({300, 300});
    Frame();
    EXPECT_EQ(touchy->downs, 1);
    EXPECT_EQ(touchy->drags, 2);
    EXPECT_EQ(touchy->ups, 1);
    EXPECT_EQ(touchy->clicks, 0);
}

TEST_F(InputTest, TapOnTheSameObject_Clicks)
{
    world.GetInput().PointerDown({10, 10});
    // Press and release both arrive before the one frame, and the two-pixel shift still counts as
    // a click.
    world.GetInput().PointerUp({12, 12});
    Frame();
    EXPECT_EQ(touchy->ups, 1);
    EXPECT_EQ(touchy->clicks, 1);
}

TEST_F(InputTest, KeyDown_LastsOneFrame)
{
    world.GetInput().KeyDown(engine::Key::Escape);
    class KeyWatcher final : public engine::Behaviour<KeyWatcher> {
    public:
        int seen = 0;
        void Update() override { seen += GetWorld().GetInput().GetKeyDown(engine::Key::Escape) ? 1 : 0; }
    };
    auto& watcher = world.CreateObject("watcher").AddComponent<KeyWatcher>();
    Frame();
    Frame();
    EXPECT_EQ(watcher.seen, 1);
}

TEST_F(InputTest, PressedObjectDestroyedBeforeRelease_IsForgotten)
{
    world.GetInput().PointerDown({10, 10});
    Frame();
    world.Destroy(touchy->Object());
    Frame();
    EXPECT_EQ(world.GetInput().PressedObject(), nullptr);
    world.GetInput().PointerUp({10, 10});
    Frame(); // must not reach the freed object
}

} // namespace
