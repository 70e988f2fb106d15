#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct First final : engine::Subsystem {
    explicit First(engine::World& /*world*/) {}
};
struct Second final : engine::Subsystem {
    explicit Second(engine::World& /*world*/) {}
};

TEST(ServiceLookupTest, EachWorldFindsItsOwnServicesWhateverTheOrderTheyCameIn)
{
    engine::World one;
    engine::World two;
    EXPECT_EQ(one.TryGet<Second>(), nullptr) << "a type no world has installed yet";
    auto& firstOfOne = one.Get<First>();
    auto& secondOfTwo = two.Get<Second>();
    EXPECT_EQ(one.TryGet<First>(), &firstOfOne);
    EXPECT_EQ(one.TryGet<Second>(), nullptr);
    EXPECT_EQ(two.TryGet<First>(), nullptr);
    EXPECT_EQ(two.TryGet<Second>(), &secondOfTwo);
    auto& firstOfTwo = two.Get<First>();
    EXPECT_NE(&firstOfTwo, &firstOfOne);
    EXPECT_EQ(&two.Get<First>(), &firstOfTwo) << "Get installs once";
}

// What a frame calls on the services: every hook a service has, once per
// frame (the fixed step once per step), and none it lacks, also when the
// service is installed as a base type of what it is.
struct Journal final : engine::Subsystem {
    explicit Journal(engine::World& /*world*/) {}
    std::vector<std::string> calls;
    void BeginFrame(double /*delta*/) override { calls.emplace_back("begin"); }
    void FixedStep() override { calls.emplace_back("fixed"); }
    void Update() override { calls.emplace_back("update"); }
    void LateUpdate() override { calls.emplace_back("late"); }
    void FrameEnd() override { calls.emplace_back("end"); }
};
struct Facility : engine::Subsystem {};
struct Network final : Facility {
    int steps = 0;
    void FixedStep() override { ++steps; }
};
struct Quiet final : engine::Subsystem {
    explicit Quiet(engine::World& /*world*/) {}
};

TEST(ServiceHooksTest, AFrameCallsEachHookAServiceHas_EvenThroughABaseType)
{
    engine::World world;
    world.Get<Quiet>();
    auto& journal = world.Get<Journal>();
    auto network = std::make_unique<Network>();
    Network& installed = *network;
    world.Install<Facility>(std::move(network));
    world.Frame(0.02);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"begin", "fixed", "update", "late", "end"}));
    EXPECT_EQ(installed.steps, 1);
}

} // namespace
