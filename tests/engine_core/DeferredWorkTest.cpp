/*
 * Checks work that components put off: routines that wait in game time and delayed or repeating
 * calls. Tests start the work, move the world on by frames, and count how far it got. A
 * parameterised test then removes or switches off the owner in several ways and expects the
 * pending work to be dropped. The last two cover a routine that destroys its own owner and one
 * started on an inactive object.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

class Worker final : public engine::Behaviour<Worker> {
public:
    int steps = 0;
    int calls = 0;

    // `steps` shows how far the body has come: 1 at the first wait, 2 at the second, 3 at the end.
    engine::Routine Count(float wait)
    {
        ++steps;
        co_await engine::WaitSeconds(wait);
        ++steps;
        co_await engine::WaitSeconds(wait);
        ++steps;
    }
};

constexpr double FRAME = 1.0 / 60;

class DeferredWorkTest : public ::testing::Test {
protected:
    engine::World world;
    engine::GameObject& object = world.CreateObject("worker");
    Worker& worker = object.AddComponent<Worker>();
};

TEST_F(DeferredWorkTest, Routine_RunsToItsFirstWaitAtOnceThenStepsWithGameTime)
{
    worker.StartRoutine(worker.Count(0.5f));
    EXPECT_EQ(worker.steps, 1);
    // One frame short of the wait: 29 frames pass and the routine stays put, then the thirtieth
    // reaches 0.5 s and resumes it.
    world.Advance(0.5 - FRAME);
    EXPECT_EQ(worker.steps, 1);
    world.Frame(FRAME);
    EXPECT_EQ(worker.steps, 2) << "0.5 s are thirty frames at 60 fps";
    world.Advance(0.5);
    EXPECT_EQ(worker.steps, 3);
}

TEST_F(DeferredWorkTest, DelayedCallWithDelayZero_RunsOnTheNextFrameNeverInside)
{
    worker.Invoke([this] { ++worker.calls; }, 0.0f);
    EXPECT_EQ(worker.calls, 0);
    world.Frame(FRAME);
    EXPECT_EQ(worker.calls, 1);
    world.Advance(1.0);
    EXPECT_EQ(worker.calls, 1);
}

TEST_F(DeferredWorkTest, DelayedCallScheduledFromADelayedCall_WaitsForTheFollowingFrame)
{
    // The inner call is queued while the frame is working through its due calls. Were it picked up
    // in the same pass, a call that kept rescheduling itself with delay 0 would never let the
    // frame end.
    worker.Invoke([this] { worker.Invoke([this] { ++worker.calls; }, 0.0f); }, 0.0f);
    world.Frame(FRAME);
    EXPECT_EQ(worker.calls, 0);
    world.Frame(FRAME);
    EXPECT_EQ(worker.calls, 1);
}

TEST_F(DeferredWorkTest, RepeatingCall_FiresAtItsRate)
{
    // First after 0.1 s, then every 0.25 s. A fifth call would be due at 1.1 s, beyond the second
    // advanced here but within the next one, so the cancel is really put to the test.
    worker.InvokeRepeating([this] { ++worker.calls; }, 0.1f, 0.25f);
    world.Advance(1.0);
    EXPECT_EQ(worker.calls, 4); // 0.1, 0.35, 0.6, 0.85
    worker.CancelInvoke();
    world.Advance(1.0);
    EXPECT_EQ(worker.calls, 4);
}

struct DropCase {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing;
    // what they need comes in as arguments.
    void (*drop)(engine::World&, engine::GameObject&, Worker&);
};

// Counts kept outside the worker, which may be freed by the case.
struct Counts {
    int steps = 0;
    int calls = 0;
};

// A free function, so it touches no worker member. The pointer is copied into the coroutine's own
// frame, and the counters it leads to must outlive the routine.
engine::Routine CountSteps(Counts* counts)
{
    ++counts->steps;
    co_await engine::WaitSeconds(0.1f);
    ++counts->steps;
}

class DeferredWorkDropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DeferredWorkDropTest, OwnerGone_DropsRoutinesAndDelayedCalls)
{
    engine::World world;
    auto& object = world.CreateObject("worker");
    auto& worker = object.AddComponent<Worker>();
    Counts counts;
    // The first step runs inside this call, before the owner is dropped, which is why one step is
    // expected below and not none.
    worker.StartRoutine(CountSteps(&counts));
    worker.Invoke([&counts] { ++counts.calls; }, 0.1f);
    GetParam().drop(world, object, worker);
    world.Advance(1.0);
    EXPECT_EQ(counts.steps, 1) << "only the step before the first wait ran";
    EXPECT_EQ(counts.calls, 0);
}

INSTANTIATE_TEST_SUITE_P(Owners, DeferredWorkDropTest,
                         ::testing::Values(
                             DropCase{"ObjectDestroyed", [](engine::World& w, engine::GameObject& o, Worker&) { w.Destroy(o); }},
                             DropCase{"ComponentDestroyed", [](engine::World& w, engine::GameObject&, Worker& c) { w.Destroy(c); }},
                             DropCase{"ObjectDeactivated", [](engine::World&, engine::GameObject& o, Worker&) { o.SetActive(false); }},
                             DropCase{"ParentDeactivated",
                                      [](engine::World& w, engine::GameObject& o, Worker&) {
                                          // The object itself is never switched off here; it turns
                                          // inactive through its parent, and that has to drop the
                                          // work just the same.
                                          auto& parent = w.CreateObject("parent");
                                          o.SetParent(&parent);
                                          parent.SetActive(false);
                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

class SelfDestroyer final : public engine::Behaviour<SelfDestroyer> {
public:
    engine::Routine DieLater()
    {
        co_await engine::WaitSeconds(0.1f);
        GetWorld().Destroy(Object()); // the frame must not be freed while it runs
        // This line still runs after the Destroy above, so the routine hands control back at a
        // wait, not by finishing.
        co_await engine::WaitSeconds(0.1f);
    }
};

TEST(DeferredWorkSelfTest, RoutineDestroyingItsOwner_IsSafe)
{
    engine::World world;
    auto& object = world.CreateObject("self");
    auto& c = object.AddComponent<SelfDestroyer>();
    c.StartRoutine(c.DieLater());
    world.Advance(0.5);
    EXPECT_EQ(world.Find("self", true), nullptr);
}

TEST(DeferredWorkSelfTest, RoutineOnInactiveObject_NeverStarts)
{
    engine::World world;
    auto& object = world.CreateObject("idle");
    auto& worker = object.AddComponent<Worker>();
    object.SetActive(false);
    // Calling Count merely creates the routine. Its body is left to StartRoutine, which does not
    // run it for an inactive object, so not even the first step is counted.
    worker.StartRoutine(worker.Count(0.1f));
    EXPECT_EQ(worker.steps, 0);
}

} // namespace
