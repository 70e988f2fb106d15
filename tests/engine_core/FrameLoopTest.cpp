// The frame loop visits only active components with a hook for the phase,
// in registration order, however hooks switch things on and off meanwhile.
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Notes every frame hook; `onUpdate` lets a test act from inside the walk.
class Ticker final : public engine::Behaviour<Ticker> {
public:
    // The journal is borrowed and shared by the tickers of a test, so the order of its lines is
    // the order of the calls across components.
    Ticker(Journal* journal_, std::string label_) : journal(journal_), label(std::move(label_)) {}

    Journal* journal;
    std::string label;
    std::function<void()> onUpdate;

    void Awake() override { Note("awake"); }
    void Start() override { Note("start"); }
    void Update() override
    {
        // Noted before the callback acts, so whatever the callback switches on or off is heard
        // after this line.
        Note("update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void FixedUpdate() override { Note("fixed"); }
    void LateUpdate() override { Note("late"); }

private:
    // Gives lines such as "a:update"; the Updates helper picks its lines by that ending.
    void Note(const char* hook) { journal->push_back(label + ":" + hook); }
};

constexpr double FRAME = 1.0 / 60;

class FrameLoopTest : public ::testing::Test {
protected:
    Journal journal;
    // Stands after the journal so that it is destroyed first, while the tickers' pointer still
    // leads somewhere.
    engine::World world;

    Ticker& Add(engine::GameObject& object, std::string label)
    {
        return object.AddComponent<Ticker>(&journal, std::move(label));
    }
    // The hooks heard during a tenth of a second (fixed steps included).
    Journal Run()
    {
        // Drops what was noted before, such as the awake calls made while a test set up its
        // objects.
        journal.clear();
        world.Advance(0.1);
        return journal;
    }
    // The update calls of one frame, in order.
    Journal Updates()
    {
        journal.clear();
        world.Frame(FRAME);
        Journal updates;
        for (const auto& line : journal) {
            // Start, fixed and late calls are left out, so tests can compare the order of the
            // update walk by itself.
            if (line.ends_with(":update")) {
                updates.push_back(line);
            }
        }
        return updates;
    }
};

TEST_F(FrameLoopTest, InactiveComponent_HearsNoFrameHookWhicheverWayItIsOff)
{
    const struct {
        const char* form;
        std::function<void(engine::World&, engine::GameObject&, Ticker&)> switchOff;
    } cases[] = {
        {"object switched off", [](engine::World&, engine::GameObject& o, Ticker&) { o.SetActive(false); }},
        {"parent switched off",
         [](engine::World&, engine::GameObject& o, Ticker&) { o.Parent()->SetActive(false); }},
        {"component disabled", [](engine::World&, engine::GameObject&, Ticker& t) { t.SetEnabled(false); }},
        {"component destroyed", [](engine::World& w, engine::GameObject&, Ticker& t) { w.Destroy(t); }},
        {"object destroyed", [](engine::World& w, engine::GameObject& o, Ticker&) { w.Destroy(o); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // A component waiting for its start and one already running are different states, and
        // switching off has to silence both, the pending start included.
        for (const bool afterStart : {false, true}) {
            SCOPED_TRACE(afterStart ? "after its start" : "before its start");
            auto& parent = world.CreateObject("parent");
            auto& object = world.CreateObject("object", &parent);
            auto& ticker = Add(object, "t");
            if (afterStart) {
                EXPECT_FALSE(Run().empty());
            }
            c.switchOff(world, object, ticker);
            EXPECT_EQ(Run(), Journal{});
            // The world is shared by the rounds, so the leftovers are removed and a frame is run
            // before the next round builds its own objects.
            world.Destroy(parent);
            world.Frame(FRAME);
        }
    }
}

TEST_F(FrameLoopTest, TemplateNeverWoken_HearsNothingWhileItsCopyRuns)
{
    auto& templ = world.CreateObject("template");
    templ.SetActive(false);
    // Added to an inactive object, the ticker is not even woken, so the run below hears nothing at
    // all.
    Add(templ, "t");
    EXPECT_EQ(Run(), Journal{});
    // The copy is active although its template is not. It also takes over the label and the
    // journal, so both would write "t:start"; a count of exactly one shows that the template
    // stayed silent.
    world.Instantiate(templ);
    const Journal heard = Run();
    EXPECT_EQ(heard.front(), "t:start");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "t:start"), 1) << "the template itself never starts";
}

TEST_F(FrameLoopTest, ComponentSwitchedOn_StartsAtTheNextStartPassThenRunsEveryPhase)
{
    auto& object = world.CreateObject("object");
    object.SetActive(false);
    Add(object, "t");
    // Empties the journal, so the line checked next can come from nothing but the switching on.
    Run();
    object.SetActive(true);
    EXPECT_EQ(journal, Journal{"t:awake"}) << "woken at once, started only with the frame";
    const Journal heard = Run();
    EXPECT_EQ(heard.front(), "t:start");
    for (const char* hook : {"t:update", "t:fixed", "t:late"}) {
        EXPECT_NE(std::find(heard.begin(), heard.end(), hook), heard.end()) << hook;
    }
}

TEST_F(FrameLoopTest, Reactivation_KeepsTheRegistrationOrder)
{
    auto& a = world.CreateObject("a");
    Add(a, "a");
    auto& b = world.CreateObject("b");
    auto& bTicker = Add(b, "b");
    Add(world.CreateObject("c"), "c");
    world.Frame(FRAME);
    b.SetActive(false);
    world.Frame(FRAME);
    b.SetActive(true);
    // Goes through both ways of leaving and rejoining the walk, by object and by component. If
    // rejoining put `b` at the end, the order would be a, c, b.
    bTicker.SetEnabled(false);
    bTicker.SetEnabled(true);
    EXPECT_EQ(Updates(), (Journal{"a:update", "b:update", "c:update"}));
}

TEST_F(FrameLoopTest, SwitchedOnDuringTheWalk_RunsThisFrameOnlyWhenTheWalkHasNotPassedIt)
{
    auto& early = world.CreateObject("early");
    Add(early, "early");
    auto& middle = world.CreateObject("middle");
    auto& switcher = Add(middle, "middle");
    auto& late = world.CreateObject("late");
    Add(late, "late");
    // Gets the starts out of the way, so that the frames below differ by the switching alone.
    world.Frame(FRAME);
    early.SetActive(false);
    late.SetActive(false);
    // Runs while the walk stands at `middle`. `late` is still ahead and gets its update in this
    // frame; `early` lies behind and waits for the next one, since the walk does not turn back.
    switcher.onUpdate = [&] {
        early.SetActive(true);
        late.SetActive(true);
        switcher.onUpdate = nullptr;
    };
    EXPECT_EQ(Updates(), (Journal{"middle:update", "late:update"}));
    EXPECT_EQ(Updates(), (Journal{"early:update", "middle:update", "late:update"}));
}

TEST_F(FrameLoopTest, SwitchedOffDuringTheWalk_IsSkippedAtOnce)
{
    auto& first = Add(world.CreateObject("first"), "first");
    auto& second = world.CreateObject("second");
    Add(second, "second");
    world.Frame(FRAME);
    // `second` was active when the walk began, so its state has to be checked when its turn comes,
    // not once at the start of the frame.
    first.onUpdate = [&] { second.SetActive(false); };
    EXPECT_EQ(Updates(), Journal{"first:update"});
}

// Hooks declared in a base, privately, or only for one phase are all heard.
class SharedUpdate : public engine::Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
// Declares no hook of its own. Looking just at what the class itself overrides would miss the
// Update it inherits.
class FromBase final : public engine::Behaviour<FromBase, SharedUpdate> {};
class Private final : public engine::Behaviour<Private> {
public:
    int updates = 0;

private:
    // Access is checked against the class named in a call, so a virtual call through the base
    // reaches this override, while naming Private::Update from outside would not compile.
    void Update() override { ++updates; }
};
class LateOnly final : public engine::Behaviour<LateOnly> {
public:
    int lates = 0;
    void LateUpdate() override { ++lates; }
};

TEST_F(FrameLoopTest, HookFromABasePrivateOrForOnePhase_IsStillCalled)
{
    auto& object = world.CreateObject("object");
    auto& fromBase = object.AddComponent<FromBase>();
    auto& hidden = object.AddComponent<Private>();
    auto& late = object.AddComponent<LateOnly>();
    world.Advance(0.1);
    // A tenth of a second is six frames of 1/60 s, with one update and one late update in each.
    EXPECT_EQ(fromBase.updates, 6);
    EXPECT_EQ(hidden.updates, 6);
    EXPECT_EQ(late.lates, 6);
}

} // namespace
