/*
 * Checks how Vantorel::Timer runs delayed tasks for an owning component. Each test schedules small
 * lambdas, steps the world with Frame or Advance, and reads a counter or string that the tasks
 * change. Together they pin down when a task runs, that it runs once, and that it is lost when its
 * owner is destroyed or inactive.
 */
#include "framework/timer/Timer.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class Probe final : public engine::Behaviour<Probe> {
public:
    std::function<void(Probe&)> onUpdate;
    void Update() override
    {
        if (onUpdate) {
            onUpdate(*this);
        }
    }
};

class TimerTest : public ::testing::Test, protected GameTestWorld {
protected:
    Probe& owner = world().CreateObject("Owner").AddComponent<Probe>();
    int runs = 0;
};

TEST_F(TimerTest, ZeroDelayRunsOnTheNextFrameNeverInsideSchedule)
{
    Vantorel::Timer::Schedule(owner, 0.0f, [this] { ++runs; });
    EXPECT_EQ(runs, 0);
    Frame();
    EXPECT_EQ(runs, 1);
    Advance(1.0);
    EXPECT_EQ(runs, 1) << "a task runs once";
}

TEST_F(TimerTest, ZeroDelayScheduledDuringAFrameWaitsForTheNextOne)
{
    // A task set up in the middle of a frame (after a layout change) must not
    // run in that same frame's deferred pass.
    owner.onUpdate = [this](Probe& self) {
        self.onUpdate = nullptr;
        Vantorel::Timer::Schedule(self, 0.0f, [this] { ++runs; });
    };
    Frame();
    EXPECT_EQ(runs, 0);
    Frame();
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerTest, RunsAfterItsDelayInGameTime)
{
    Vantorel::Timer::Schedule(owner, 0.5f, [this] { ++runs; });
    // The two steps stop at 0.45 s and 0.55 s, on either side of the 0.5 s delay, so the exact
    // frame boundary does not decide the result.
    Advance(0.45);
    EXPECT_EQ(runs, 0);
    Advance(0.1);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerTest, TasksOfOneOwnerAreIndependent)
{
    std::string order;
    // The later task is scheduled first, so running tasks in scheduling order would give "late
    // early " and fail.
    Vantorel::Timer::Schedule(owner, 0.2f, [&order] { order += "late "; });
    Vantorel::Timer::Schedule(owner, 0.1f, [&order] { order += "early "; });
    Advance(0.5);
    EXPECT_EQ(order, "early late ");
}

struct Loss {
    const char* name;
    std::function<void(engine::World&, Probe&)> act;
    // Must stay false for the cases that destroy the probe, because the reactivation step uses it
    // again.
    bool reactivate;
};

TEST_F(TimerTest, TaskDiesWithItsOwner)
{
    const Loss losses[] = {
        {"object destroyed", [](engine::World& w, Probe& p) { w.Destroy(p.Object()); }, false},
        {"component destroyed", [](engine::World& w, Probe& p) { w.Destroy(p); }, false},
        {"object deactivated, then back", [](engine::World&, Probe& p) { p.Object().SetActive(false); }, true},
        {"parent deactivated, then back", [](engine::World&, Probe& p) { p.Object().Parent()->SetActive(false); }, true},
    };
    for (const auto& loss : losses) {
        SCOPED_TRACE(loss.name);
        auto& parent = world().CreateObject("Parent");
        auto& probe = world().CreateObject("Owner", &parent).AddComponent<Probe>();
        int count = 0;
        Vantorel::Timer::Schedule(probe, 0.3f, [&count] { ++count; });
        // Only 0.1 s of the 0.3 s has passed when the owner is lost, so the task is still pending.
        // The full second afterwards covers the rest, so a zero count means cancelled, not late.
        Advance(0.1);
        loss.act(world(), probe);
        if (loss.reactivate) {
            Frame();
            // Both objects are switched on because one case switches off the owner and the other
            // its parent.
            probe.Object().SetActive(true);
            parent.SetActive(true);
        }
        Advance(1.0);
        EXPECT_EQ(count, 0);
    }
}

TEST_F(TimerTest, InactiveOwnerGetsNoTask)
{
    // The request is dropped when it is made, not held until the owner is active again.
    owner.Object().SetActive(false);
    Vantorel::Timer::Schedule(owner, 0.0f, [this] { ++runs; });
    owner.Object().SetActive(true);
    Advance(0.5);
    EXPECT_EQ(runs, 0);
}

} // namespace
