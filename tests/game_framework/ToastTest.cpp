/*
 * Builds small toast and alert hierarchies in code, gives them animator controllers loaded by
 * name, and steps the world through their timing. A toast message shows, holds for its duration,
 * then takes 0.75 s to hide, and the toast counts as busy until that ends. Several tests ask for a
 * second message in that busy time to see whether it is shown or dropped. Progress is read from
 * the panel's active flag, the animator's "show" value and the text.
 */
#include "framework/toast/NotificationAlert.h"
#include "framework/toast/Toast.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vantorel::Toast;

constexpr float AUTHORED_WIDTH = 400.0f;
constexpr float AUTHORED_HEIGHT = 80.0f;

// A toast laid out as a scene author would: panel and text as children,
// both hidden until a message comes, and the toast's own animator.
class ToastTest : public ::testing::Test, protected GameTestWorld {
protected:
    ToastTest()
    {
        auto& root = world().CreateObject("Toast");
        animator = &root.AddComponent<engine::Animator>();
        animator->controller = engine::LoadAnimatorController("toast");
        auto& background = world().CreateObject("Background", &root);
        auto& backgroundRect = background.AddComponent<engine::RectTransform>();
        backgroundRect.sizeDelta = {AUTHORED_WIDTH, AUTHORED_HEIGHT};
        auto& message = world().CreateObject("Message", &background);
        auto& messageRect = message.AddComponent<engine::RectTransform>();
        text = &message.AddComponent<engine::Text>();
        toast = &root.AddComponent<Toast>();
        // The references are set and the panel is hidden before the first Frame, so the toast
        // never runs a frame half wired.
        toast->backgroundTransform = &backgroundRect;
        toast->messageTransform = &messageRect;
        background.SetActive(false);
        Frame();
    }

    // Relies on the background being the root's first child.
    [[nodiscard]] bool PanelVisible() const { return toast->Object().Child(0)->ActiveSelf(); }
    [[nodiscard]] float PanelWidth() const { return toast->backgroundTransform->Size().x; }
    [[nodiscard]] std::string Shown() const { return text->text; }

    Toast* toast = nullptr;
    engine::Animator* animator = nullptr;
    engine::Text* text = nullptr;
    std::vector<std::string> announced;
    // onShown is static and outlives the fixture, so the subscription is held as a member.
    // Declared after the list it fills, it is destroyed before that list.
    engine::Subscription announcing =
        Toast::onShown.Subscribe([this](const std::string& msg) { announced.push_back(msg); });
};

TEST_F(ToastTest, ControllerLoadsAndTheToastRegisters)
{
    ASSERT_NE(animator->controller, nullptr);
    EXPECT_NE(animator->controller->FindState("Show"), nullptr);
    EXPECT_NEAR(animator->ClipLength("Hide"), 0.75f, 1e-6f) << "matches the wait before CompleteHiding";
    EXPECT_EQ(Toast::instance, toast);
}

TEST_F(ToastTest, ShowsHoldsHidesAndClears)
{
    toast->ShowMessage("No more parking space!", 2.0f);
    EXPECT_TRUE(toast->IsShowing());
    EXPECT_TRUE(PanelVisible());
    EXPECT_EQ(Shown(), "No more parking space!");
    EXPECT_TRUE(animator->GetBool("show"));

    Frame();
    EXPECT_EQ(animator->CurrentStateName(), "Show");
    Advance(1.9);
    EXPECT_TRUE(animator->GetBool("show"));
    // This step carries the toast past its 2 s duration; the check before it was still short of
    // that.
    Advance(0.1);
    EXPECT_FALSE(animator->GetBool("show")) << "hiding after the duration";
    EXPECT_TRUE(toast->IsShowing()) << "still busy while it hides";
    EXPECT_TRUE(PanelVisible());
    Frame();
    EXPECT_EQ(animator->CurrentStateName(), "Hide");

    // Together with the frame above, this covers the whole 0.75 s hide, after which the toast is
    // free and the panel is off.
    Advance(0.75);
    EXPECT_FALSE(toast->IsShowing());
    EXPECT_FALSE(PanelVisible());
}

TEST_F(ToastTest, PanelFollowsTheTextOneFrameLater)
{
    struct Case {
        const char* msg;
    };
    for (const Case c : {Case{""}, Case{"Not enough coins!"}}) {
        SCOPED_TRACE(c.msg);
        toast->SetMessage(c.msg);
        EXPECT_FLOAT_EQ(PanelWidth(), AUTHORED_WIDTH) << "not measured before the layout pass";
        Frame();
        EXPECT_FLOAT_EQ(PanelWidth(), text->PreferredWidth() + 30.0f);
        EXPECT_FLOAT_EQ(toast->backgroundTransform->Size().y, AUTHORED_HEIGHT);
        // Restores the authored size, so the next pass can tell a resize that has not happened yet
        // from a width left by the previous message.
        toast->backgroundTransform->SetSize({AUTHORED_WIDTH, AUTHORED_HEIGHT});
    }
    // The loop compares against the measured text width; this check uses a fixed number, so the
    // empty text itself must measure 0.
    toast->SetMessage("");
    Frame();
    EXPECT_FLOAT_EQ(PanelWidth(), 30.0f) << "an empty message leaves only the padding";
}

TEST_F(ToastTest, ZeroDurationStartsHidingOnTheNextFrame)
{
    toast->ShowMessage("Ad is not available at the moment", 0.0f);
    EXPECT_TRUE(animator->GetBool("show"));
    Frame();
    EXPECT_FALSE(animator->GetBool("show"));
    EXPECT_TRUE(toast->IsShowing());
    // 0.7 s is just short of the hide time and the next step ends at 0.8 s, just past it.
    Advance(0.7);
    EXPECT_TRUE(toast->IsShowing()) << "the hide still takes 0.75 s";
    Advance(0.1);
    EXPECT_FALSE(toast->IsShowing());
}

TEST_F(ToastTest, SecondMessageOfTheSameFrameIsStaleWhenTheFirstEnds)
{
    toast->ShowMessage("Not enough coins!", 2.0f);
    toast->ShowMessage("Not enough rubies!", 2.0f);
    EXPECT_EQ(Shown(), "Not enough coins!");
    // The first message is busy for 2 + 0.75 = 2.75 s. The second, asked for at the start, has
    // then waited longer than the two seconds allowed and is dropped.
    Advance(2.8);
    EXPECT_FALSE(toast->IsShowing());
    EXPECT_FALSE(PanelVisible());
    EXPECT_EQ(Shown(), "Not enough coins!");
    EXPECT_EQ(announced, std::vector<std::string>{"Not enough coins!"}) << "a dropped message is never announced";
}

TEST_F(ToastTest, MessageDuringTheLastTwoSecondsFollowsAtOnce)
{
    struct Case {
        const char* name;
        double requestedAfter; // the first toast is busy for 2.75 s
        bool shown;
    };
    // The wait is the busy time less the request time: 2.75 - 1.0 = 1.75 s is within two seconds,
    // while 2.75 - 0.5 = 2.25 s is not.
    const Case cases[] = {
        {"1.0 s in: waited 1.75 s", 1.0, true},
        {"0.5 s in: waited 2.25 s", 0.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toast->ShowMessage("first", 2.0f);
        Advance(c.requestedAfter);
        toast->ShowMessage("second", 3.0f);
        EXPECT_EQ(Shown(), "first") << "a waiting message never interrupts";
        // Brings both cases to 2.8 s after the first request, just after the first toast ends.
        Advance(2.75 - c.requestedAfter + 0.05);
        EXPECT_EQ(toast->IsShowing(), c.shown);
        EXPECT_EQ(Shown(), c.shown ? "second" : "first");
        EXPECT_EQ(PanelVisible(), c.shown);
        EXPECT_EQ(animator->GetBool("show"), c.shown);
        // A second message needs 3 + 0.75 = 3.75 s, so four seconds empties the toast. If it were
        // still busy, the next case's "first" would have to wait.
        Advance(4.0); // let everything finish before the next case
        ASSERT_FALSE(toast->IsShowing());
    }
}

TEST_F(ToastTest, InstanceClearsWhenDestroyed)
{
    world().Destroy(toast->Object());
    // The check comes a frame after Destroy, so the test does not require the static pointer to
    // clear within the call itself.
    Frame();
    EXPECT_EQ(Toast::instance, nullptr);
}

// The alert needs no toast, so its test starts from a bare world.
class NotificationAlertTest : public ::testing::Test, protected GameTestWorld {};

TEST_F(NotificationAlertTest, HiddenAtStartShownForItsTimeThenHides)
{
    auto& root = world().CreateObject("Alert");
    auto& animator = root.AddComponent<engine::Animator>();
    animator.controller = engine::LoadAnimatorController("notification");
    auto& note = world().CreateObject("Note", &root);
    auto& alert = root.AddComponent<Vantorel::NotificationAlert>();
    alert.notificationObj = &note;
    Frame();
    EXPECT_EQ(alert.anim, &animator) << "found on its own object";
    EXPECT_FALSE(note.ActiveSelf());

    alert.OnAlertNotification();
    EXPECT_TRUE(note.ActiveSelf());
    EXPECT_TRUE(animator.GetBool("show"));
    // The checks at 4.9 s and 5.1 s bracket the moment when "show" drops, about five seconds after
    // the alert.
    Advance(4.9);
    EXPECT_TRUE(animator.GetBool("show"));
    Advance(0.2);
    EXPECT_FALSE(animator.GetBool("show"));
    // The timed part checked above only drops the animator value; the step that switches the note
    // off is called by hand here.
    alert.OnHideNotification();
    EXPECT_FALSE(note.ActiveSelf());
}

} // namespace
