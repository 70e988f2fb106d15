/*
 * Checks that a world stops its frames while at least one background reason holds, and that
 * components, services and the audio sink hear of each change once. The fixture gives each test a
 * new world holding one component, which notes pauses and counts updates, and one service, which
 * notes pauses and can run a callback at frame start. Tests switch reasons with SetBackground,
 * offer time through Frame or Advance, then compare the notes and counters.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Background = engine::World::Background;

class PauseProbe final : public engine::Behaviour<PauseProbe> {
public:
    explicit PauseProbe(std::vector<std::string>* journal_) : journal(journal_) {}
    std::vector<std::string>* journal;
    int updates = 0;

    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { journal->push_back(paused ? "pause" : "resume"); }
};

// A service whose frame start may do anything, as an ad network's delivery does.
class FrameStartProbe final : public engine::Subsystem {
public:
    std::function<void(double)> onBegin;
    std::vector<bool> heardPauses;

    void BeginFrame(double delta) override
    {
        // Calling an empty std::function throws, and several tests leave the callback unset.
        if (onBegin) {
            onBegin(delta);
        }
    }
    void AppPaused(bool paused) override { heardPauses.push_back(paused); }
};

class BackgroundTest : public ::testing::Test {
protected:
    // Declaration order matters here: the probe keeps the journal's address, so the journal is
    // built before the world and destroyed after it, and the two references below need a finished
    // world.
    std::vector<std::string> journal;
    engine::World world;
    PauseProbe& probe = world.CreateObject("probe").AddComponent<PauseProbe>(&journal);
    FrameStartProbe& service = world.Install(std::make_unique<FrameStartProbe>());
};

TEST_F(BackgroundTest, Reasons_PauseOnTheFirstAndResumeOnTheLast)
{
    world.SetBackground(Background::Covered, true);
    world.SetBackground(Background::Suspended, true);
    // Reasons are held or not held, never counted: Covered is set twice, yet the one `false` below
    // ends it.
    world.SetBackground(Background::Covered, true);
    EXPECT_EQ(journal, std::vector<std::string>{"pause"});
    world.SetBackground(Background::Covered, false);
    EXPECT_TRUE(world.InBackground());
    EXPECT_TRUE(world.InBackground(Background::Suspended));
    EXPECT_FALSE(world.InBackground(Background::Covered));
    world.SetBackground(Background::Suspended, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(service.heardPauses, (std::vector<bool>{true, false})) << "services hear it after the components";
    world.SetBackground(Background::Suspended, false);
    EXPECT_EQ(journal.size(), 2u) << "ending a reason that does not hold changes nothing";
}

TEST_F(BackgroundTest, InTheBackground_NoFrameRuns)
{
    world.Frame(1.0 / 60);
    const int updates = probe.updates;
    int starts = 0;
    service.onBegin = [&starts](double) { ++starts; };
    world.SetBackground(Background::Suspended, true);
    // A full second is offered and dropped. Game time stays at the single 1/60 s run before, and
    // the first frame after the resume gives one update, not sixty to catch up.
    world.Advance(1.0);
    EXPECT_EQ(probe.updates, updates);
    EXPECT_EQ(starts, 0) << "not even the frame start";
    EXPECT_NEAR(world.GetTime().time, 1.0 / 60, 1e-9);
    world.SetBackground(Background::Suspended, false);
    world.Frame(1.0 / 60);
    EXPECT_EQ(probe.updates, updates + 1);
}

TEST_F(BackgroundTest, AFrameStartThatCoversTheApp_EndsTheFrameBeforeTimeMoves)
{
    world.Frame(1.0 / 60);
    const auto frames = world.GetTime().frameCount;
    const int updates = probe.updates;
    // The reason is set from inside BeginFrame, when Frame is already under way. The frame has to
    // look again after the services ran, or the components would be updated right after hearing
    // the pause.
    service.onBegin = [this](double) { world.SetBackground(Background::Covered, true); };
    world.Frame(1.0 / 60);
    EXPECT_EQ(journal, std::vector<std::string>{"pause"});
    EXPECT_EQ(probe.updates, updates);
    EXPECT_EQ(world.GetTime().frameCount, frames);
}

TEST_F(BackgroundTest, FrameStart_ComesFirstWithTheFramesLength)
{
    std::vector<std::string> order;
    double heard = 0.0;
    service.onBegin = [&](double delta) {
        heard = delta;
        // The update count is written into the note to prove the order: "begin@0" means no Update
        // had run yet, where a late call would have left "begin@1".
        order.push_back("begin@" + std::to_string(probe.updates));
    };
    world.Frame(0.25);
    EXPECT_DOUBLE_EQ(heard, 0.25);
    EXPECT_EQ(order, std::vector<std::string>{"begin@0"});
}

TEST_F(BackgroundTest, Audio_HoldsWhileTheAppIsInTheBackground)
{
    auto& audio = world.Get<engine::AudioSystem>();
    std::vector<bool> sinkHeard;
    // Of the four sink callbacks just the last, which hears pauses, is set; the other three stay
    // empty.
    audio.SetSink({nullptr, nullptr, nullptr, [&sinkHeard](bool paused) { sinkHeard.push_back(paused); }});
    world.SetBackground(Background::Covered, true);
    EXPECT_TRUE(audio.Paused());
    world.SetBackground(Background::Covered, false);
    EXPECT_FALSE(audio.Paused());
    EXPECT_EQ(sinkHeard, (std::vector<bool>{true, false}));
}

} // namespace
