/*
 * Drives a scroll view with simulated pointer input and fixed frames, then checks where its
 * content ends up. The fixture builds one canvas with a view and a taller column; its helpers
 * press, move and lift a finger in canvas coordinates and run a frame after each step, so a
 * gesture's speed follows from its distance and frame count. Tests read the outcome from the
 * content's local position, the view's velocity and normalized position, and the events it raises.
 * Some tests add a button or a tap counter to check whether a gesture counts as a tap or a drag.
 */
#include "UiTestWorld.h"

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using Movement = engine::ScrollRect::MovementType;

// A 300 × 300 view over a 300 × 1000 column whose top starts at the view's
// top: the column can move up by 700 canvas pixels.
class Scrolling : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& canvas = ui.MakeCanvas("Canvas");
        auto& view = ui.MakeRect(canvas.Object(), "Scroll View", {0, 0}, {300, 300});
        scroll = &view.Object().AddComponent<engine::ScrollView>();
        // Anchor and pivot both sit at the top centre, so local y is 0 with the column's top at
        // the view's top and grows as the column moves up, reaching 1000 - 300 = 700 with its
        // bottom in view.
        content = &ui.MakeRect(view.Object(), "Content", {0, 0}, {300, 1000}, {0.5f, 1.0f}, {0.5f, 1.0f});
        content->Object().AddComponent<engine::Image>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.Add([this](Vec2 p) { heard.push_back(p); });
    }

    // With the fixture's sizes, normalized y is 1 - offset / 700: an offset of 200 gives 500 /
    // 700, about 0.714.
    float Offset() const { return content->Object().LocalPosition().y; }
    void Frame() { ui.world.Frame(1.0 / 60.0); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    void Press(Vec2 canvasPoint)
    {
        ui.world.GetInput().PointerDown(uitest::UiWorld::Screen(canvasPoint));
        Frame();
    }
    void MoveTo(Vec2 canvasPoint)
    {
        ui.world.GetInput().PointerMove(uitest::UiWorld::Screen(canvasPoint));
        Frame();
    }
    void Release(Vec2 canvasPoint)
    {
        ui.world.GetInput().PointerUp(uitest::UiWorld::Screen(canvasPoint));
        Frame();
    }
    // A finger drag over `frames` frames, held still for `hold` frames, then lifted.
    void Swipe(Vec2 from, Vec2 to, int frames, int hold = 0)
    {
        Press(from);
        for (int i = 1; i <= frames; ++i) {
            // The last step has i equal to frames and lands on `to`. A swipe of 100 pixels in 5
            // frames moves 20 pixels a frame, about 1200 pixels a second.
            MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        }
        // These frames pass without a pointer event while the finger is still down, so a hold
        // lowers the speed left at the lift.
        Frames(hold);
        Release(to);
    }

    uitest::UiWorld ui;
    // Both point at components owned by ui's world. A test that destroys the content must not call
    // Offset() afterwards, since `content` is not reset.
    engine::ScrollView* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<Vec2> heard;
};

TEST_F(Scrolling, ADragMovesTheContentWithTheFingerOnItsOwnAxisOnly)
{
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f) << "the top is in view";
    content->sizeDelta.x = 200.0f; // off-centre on the axis that does not scroll
    content->Object().SetLocalPosition({60.0f, 0.0f, 0.0f});
    Press({0, 0});
    // About 7.2 pixels from the press, counting both axes.
    MoveTo({4, 6});
    EXPECT_FALSE(scroll->Dragging()) << "within the tap's reach no drag begins";
    EXPECT_EQ(Offset(), 0.0f);
    MoveTo({40, 200});
    EXPECT_TRUE(scroll->Dragging());
    EXPECT_FLOAT_EQ(Offset(), 200.0f) << "measured from the press, nothing lost to the tap's reach";
    EXPECT_EQ(content->Object().LocalPosition().x, 60.0f) << "horizontal scrolling is off";
    EXPECT_NEAR(scroll->NormalizedPosition().y, 500.0f / 700.0f, 1e-5f);
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back().y, 500.0f / 700.0f, 1e-5f);
    Release({40, 200});
    EXPECT_FALSE(scroll->Dragging());
}

// Pulled 1000 pixels past either end: clamped content stops there, elastic
// content stretches a little and springs back once let go, unrestricted
// content goes where the finger takes it.
TEST_F(Scrolling, PastAnEndTheMovementTypeDecides)
{
    struct Case {
        Movement type;
        float pull; // finger travel from the press, canvas pixels up
        float end;  // the end it is pulled past
    };
    const Case cases[] = {
        {Movement::Clamped, 1700.0f, 700.0f},      {Movement::Clamped, -1000.0f, 0.0f},
        {Movement::Elastic, 1700.0f, 700.0f},      {Movement::Elastic, -1000.0f, 0.0f},
        {Movement::Unrestricted, 1700.0f, 700.0f}, {Movement::Unrestricted, -1000.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // The units digit of the trace is 1 for the end at 700 and 0 for the end at 0; the digits
        // before it are the movement type's value.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + (c.end > 0.0f ? 1 : 0));
        // All six cases share one content, and the unrestricted ones leave it at 1700 or -1000, so
        // each case starts by putting it back.
        content->Object().SetLocalPosition({0.0f, 0.0f, 0.0f});
        scroll->movementType = c.type;
        // Without inertia the drag's speed ends with the touch, so whatever moves the content
        // after the release is the spring alone.
        scroll->inertia = false;
        Press({0, 0});
        MoveTo({0, c.pull * 0.5f});
        MoveTo({0, c.pull});
        // The finger goes 1000 pixels past the end in each case, so an elastic stretch below 300
        // shows that the pull is damped.
        const float past = std::abs(Offset() - c.end);
        switch (c.type) {
        case Movement::Clamped:
            EXPECT_FLOAT_EQ(Offset(), c.end);
            break;
        case Movement::Elastic:
            EXPECT_GT(past, 0.0f) << "it stretches";
            EXPECT_LT(past, 300.0f) << "but less than the finger, never a whole view";
            break;
        case Movement::Unrestricted:
            EXPECT_FLOAT_EQ(Offset(), c.pull);
            break;
        }
        Release({0, c.pull});
        Frames(120);
        if (c.type == Movement::Unrestricted) {
            EXPECT_FLOAT_EQ(Offset(), c.pull) << "nothing pulls it back";
        } else {
            EXPECT_NEAR(Offset(), c.end, 1e-3f) << "back at the end";
        }
    }
}

TEST_F(Scrolling, AFlingGlidesOnSlowsDownAndEndsWithinTheEnds)
{
    // The drag takes the offset from 0 to 100, far from the end at 700, so the glide has room to
    // slow down by itself.
    Swipe({0, -100}, {0, 0}, 5);
    EXPECT_GT(scroll->velocity.y, 0.0f);
    // Release has already run a frame, so this is the offset after the lift was handled.
    const float released = Offset();
    Frame();
    EXPECT_GT(Offset(), released) << "it glides on";
    Frames(600);
    EXPECT_EQ(scroll->velocity.y, 0.0f) << "and comes to rest";
    EXPECT_GE(Offset(), 0.0f);
    EXPECT_LE(Offset(), 700.0f);

    // A glide that would leave the content springs back to the end, or stops at it.
    for (const Movement type : {Movement::Elastic, Movement::Clamped}) {
        SCOPED_TRACE(static_cast<int>(type));
        scroll->movementType = type;
        content->Object().SetLocalPosition({0.0f, 600.0f, 0.0f});
        // At full speed this is about 333 pixels a frame with only 100 left before the end, so the
        // glide is certain to reach it.
        scroll->velocity = {0.0f, 20000.0f};
        // Both types finish at 700, so the final offset can't tell them apart; the highest offset
        // seen on the way can.
        float furthest = 0.0f;
        for (int i = 0; i < 600; ++i) {
            Frame();
            furthest = std::max(furthest, Offset());
        }
        EXPECT_NEAR(Offset(), 700.0f, 1e-3f);
        EXPECT_EQ(scroll->velocity.y, 0.0f);
        if (type == Movement::Clamped) {
            EXPECT_FLOAT_EQ(furthest, 700.0f) << "never drawn past the end";
        } else {
            EXPECT_GT(furthest, 700.0f) << "it overshoots before it springs back";
        }
    }
}

TEST_F(Scrolling, AFingerHeldStillBeforeLiftingLeavesNoGlide)
{
    // The offset goes from 0 to 200 here and back to 100 in the second swipe. Both lie well inside
    // 0 to 700, so no end has a part in the speeds checked.
    Swipe({0, -100}, {0, 100}, 5, 6);
    EXPECT_EQ(scroll->velocity.y, 0.0f);
    const float released = Offset();
    Frames(60);
    EXPECT_EQ(Offset(), released);

    Swipe({0, 100}, {0, 0}, 5, 4);
    EXPECT_LT(scroll->velocity.y, 0.0f) << "a shorter pause still glides";
}

TEST_F(Scrolling, NormalizedPositionsRoundTripPerAxisAndOutOfRangeOnesSpringBack)
{
    // No glide may mix with the spring-back measured at the end of this test.
    scroll->inertia = false;
    // Normalized y counts from the bottom, so 0.25 leaves three quarters of the travel above the
    // view: 0.75 * 700 = 525.
    scroll->SetNormalizedPosition({0.0f, 0.25f});
    EXPECT_FLOAT_EQ(Offset(), 525.0f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-5f);

    // A 600 wide content hides 300 pixels of its width. Its pivot is centred, so x runs from 150
    // with the left end in view to -150 with the right end in view. The setter works although
    // horizontal scrolling is off.
    content->sizeDelta.x = 600.0f;
    content->Object().SetLocalPosition({0.0f, 525.0f, 0.0f});
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(content->Object().LocalPosition().x, -150.0f) << "the right end in view";
    EXPECT_FLOAT_EQ(Offset(), 525.0f) << "the other axis stays";
    // A NaN written to the position would stay there, as arithmetic on it gives NaN again, so the
    // setter has to drop it.
    scroll->SetVerticalNormalizedPosition(std::nanf(""));
    EXPECT_FLOAT_EQ(Offset(), 525.0f) << "no number is no move";
    // Back to the view's own width, so that only the vertical axis is out of range below.
    content->sizeDelta.x = 300.0f;
    content->Object().SetLocalPosition({0.0f, 525.0f, 0.0f});

    // Half the travel above the top: (1 - 1.5) * 700 = -350. The setter does not clamp, and it is
    // the following frames that bring the content back.
    scroll->SetNormalizedPosition({0.0f, 1.5f});
    EXPECT_FLOAT_EQ(Offset(), -350.0f);
    Frame();
    EXPECT_GT(Offset(), -350.0f) << "it starts back";
    EXPECT_LT(Offset(), 0.0f) << "but does not jump";
    Frames(120);
    EXPECT_NEAR(Offset(), 0.0f, 1e-3f);
    EXPECT_EQ(scroll->velocity.y, 0.0f);
}

TEST_F(Scrolling, AHorizontalViewScrollsSidewaysOnly)
{
    scroll->horizontal = true;
    scroll->vertical = false;
    content->sizeDelta = {900, 300};
    // With anchor and pivot at the left edge, x is 0 with the left end in view and -600 with the
    // right end in view, as 900 - 300 = 600.
    content->anchorMin = content->anchorMax = content->pivot = {0.0f, 0.5f};
    content->Object().SetLocalPosition({0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f) << "the left end in view";
    Press({100, 0});
    // The finger goes 300 pixels left, half of the 600 available, so the normalized x becomes 0.5.
    // Its 80 pixels upwards must have no effect.
    MoveTo({-200, 80});
    EXPECT_FLOAT_EQ(content->Object().LocalPosition().x, -300.0f);
    EXPECT_EQ(Offset(), 0.0f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 1e-5f);
    Release({-200, 80});
    EXPECT_LT(scroll->velocity.x, 0.0f) << "it glides on to the left";
    EXPECT_EQ(scroll->velocity.y, 0.0f);
}

TEST_F(Scrolling, ShortContentRestsAtItsPivotAndAMissingContentIsHarmless)
{
    // Content shorter than the view has no travel to divide by, so a normalized position can't
    // place it and it must settle at offset 0.
    content->sizeDelta = {300, 200};
    scroll->SetNormalizedPosition({0.0f, 0.0f});
    Frames(120);
    EXPECT_NEAR(Offset(), 0.0f, 1e-3f) << "held against the top, where its pivot is";

    ui.world.Destroy(content->Object());
    // The view's pointer to the destroyed content is checked only after a frame has run.
    Frame();
    EXPECT_EQ(scroll->content, nullptr);
    scroll->SetNormalizedPosition({0.5f, 0.5f});
    EXPECT_EQ(scroll->NormalizedPosition(), (Vec2{0.0f, 0.0f}));
    engine::Rect view;
    EXPECT_FALSE(scroll->ViewRect(view));
    // Nothing is expected of this drag except that it runs through without a content to move.
    Press({0, 0});
    MoveTo({0, 100});
    Release({0, 100});
}

TEST_F(Scrolling, DragEventsComeOnceEachInOrderAndATapRaisesNone)
{
    // The handlers hold a reference to this local list, so they may only be called while the test
    // body runs.
    std::vector<std::string> events;
    engine::Subscription began = scroll->dragBegan.Subscribe([&](const engine::PointerEvent&) { events.push_back("began"); });
    engine::Subscription moved = scroll->dragMoved.Subscribe([&](const engine::PointerEvent&) { events.push_back("moved"); });
    engine::Subscription ended = scroll->dragEnded.Subscribe([&](const engine::PointerEvent&) { events.push_back("ended"); });

    Press({0, 0});
    MoveTo({3, 3});
    Release({3, 3});
    EXPECT_TRUE(events.empty()) << "a tap is no drag";

    // Two steps of 50 pixels: the first is already beyond a tap, so it raises both "began" and
    // "moved", and the second raises "moved" alone.
    Swipe({0, 0}, {0, 100}, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "moved", "moved", "ended"}));
}

// Stands in for a component on the content that wants taps (a page picker).
class TapCounter final : public engine::Behaviour<TapCounter> {
public:
    int taps = 0;
    void OnPointerClick(const engine::PointerEvent& /*event*/) override { ++taps; }
};

TEST_F(Scrolling, AButtonOnTheContentClicksOnATapAndNeverOnADrag)
{
    // Anchored to the content's top centre, the button covers canvas x -100 to 100 and y 10 to 90
    // while the content is at rest.
    auto& button = ui.MakeRect(content->Object(), "Buy", {0, -100}, {200, 80}, {0.5f, 1.0f}).Object();
    button.AddComponent<engine::Image>();
    int clicks = 0;
    button.AddComponent<engine::Button>().onClick.Add([&clicks] { ++clicks; });
    auto& taps = content->Object().AddComponent<TapCounter>();

    // The button sits at canvas y 50 while the content rests at the top.
    Press({0, 50});
    MoveTo({3, 53});
    EXPECT_EQ(Offset(), 0.0f) << "a wobble is still a tap";
    Release({3, 53});
    EXPECT_EQ(clicks, 1);

    Press({0, 50});
    MoveTo({0, 150});
    EXPECT_FLOAT_EQ(Offset(), 100.0f) << "dragging the button scrolls the list";
    Release({0, 150});
    EXPECT_EQ(clicks, 1) << "and does not click";

    // The glide after the drag must die out first, or it would carry the content away from the
    // position set next.
    Frames(300);
    content->Object().SetLocalPosition({0.0f, 0.0f, 0.0f});
    Press({0, 50});
    // 30 pixels away is enough to begin a drag. The finger then returns to where it pressed, so
    // comparing the press and release points alone would wrongly give a click.
    MoveTo({0, 80});
    MoveTo({0, 50});
    Release({0, 50});
    EXPECT_EQ(clicks, 1) << "a drag that comes back is still a drag";

    // Height 0 is below the button's lower edge at 10, so this press meets the content's own
    // image.
    Press({100, 0});
    Release({100, 0});
    EXPECT_EQ(taps.taps, 1) << "a tap on the content reaches it through the scroll view";
    Press({100, 0});
    MoveTo({100, 100});
    Release({100, 100});
    EXPECT_EQ(taps.taps, 1) << "a drag is no tap";
}

TEST_F(Scrolling, AButtonScrolledOutOfTheViewportCannotBePressed)
{
    auto& button = ui.MakeRect(content->Object(), "Row", {0, -500}, {200, 80}, {0.5f, 1.0f}).Object();
    button.AddComponent<engine::Image>();
    int clicks = 0;
    button.AddComponent<engine::Button>().onClick.Add([&clicks] { ++clicks; });
    auto& uiSystem = ui.world.Get<engine::UiSystem>();

    // The row lies at canvas y -350, below the view's bottom at -150.
    const Vec2 row{0, -350};
    // Asks the UI system directly, so a miss is pinned on the clipping and not on the press
    // handling tested next.
    EXPECT_NE(uiSystem.Raycast(uitest::UiWorld::Screen(row)), &button) << "clipped away";
    Press(row);
    Release(row);
    EXPECT_EQ(clicks, 0);

    // Moving the content up by 400 takes the row from -350 to 50, inside the view's -150 to 150.
    content->Object().SetLocalPosition({0.0f, 400.0f, 0.0f});
    EXPECT_EQ(uiSystem.Raycast(uitest::UiWorld::Screen({0, 50})), &button) << "scrolled into view";
    Press({0, 50});
    Release({0, 50});
    EXPECT_EQ(clicks, 1);
}

} // namespace
