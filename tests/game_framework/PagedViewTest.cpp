/*
 * Checks a scroll view that comes to rest on whole pages. SnapScrollRect turns its page count into
 * normalized points from 0 to 1 and keeps the current page in index. SetPage jumps to a page,
 * while MoveToPage sets a target and glides there over the following frames. A released drag picks
 * its page by one of two rules, fast or slow, and ScrollViewContent turns a tap into a page. Some
 * tests call these rules directly, others send pointer input through Swipe and run frames until
 * the glide is over.
 */
#include "framework/lists/ScrollViewContent.h"
#include "framework/lists/SnapScrollRect.h"

#include "engine/core/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;
using Vantorel::SnapScrollRect;

// A 300-pixel view over five 300-pixel pages side by side (a 1500-pixel
// content with its pivot at its left edge), on a 720 × 1280 screen where
// one canvas pixel is one screen pixel: screen = (360 + x, 640 - y).
class PagedView : public ::testing::Test, protected GameTestWorld {
protected:
    PagedView()
    {
        world().GetPlatform().SetScreenSize(720, 1280);
        auto& eye = world().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.SetLocalPosition({0.0f, 0.0f, -10.0f});
        eye.AddComponent<engine::Camera>();
        canvas = &world().CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>().sizeDelta = {720.0f, 1280.0f};
        canvas->AddComponent<engine::Canvas>();
    }

    engine::RectTransform& Rect(engine::GameObject& parent, const std::string& name, Vec2 size, Vec2 anchorPivot = {0.5f, 0.5f})
    {
        auto& object = world().CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        // With both anchors on one point, the size is exactly sizeDelta and does not depend on the
        // parent's.
        rect.anchorMin = rect.anchorMax = rect.pivot = anchorPivot;
        rect.sizeDelta = size;
        return rect;
    }

    // Pages laid side by side (horizontal) or stacked (vertical); the view
    // wakes with `screens` authored.
    SnapScrollRect& Build(int screens, bool horizontal = true, int items = 5)
    {
        auto& view = Rect(*canvas, "Gallery", {300.0f, 300.0f});
        // Adding the components to an active object would wake SnapScrollRect before its content,
        // items and screens are set.
        view.Object().SetActive(false); // authored first, woken below
        scroll = &view.Object().AddComponent<engine::ScrollView>();
        scroll->horizontal = horizontal;
        scroll->vertical = !horizontal;
        const float length = 300.0f * static_cast<float>(items);
        // The content is fixed at its left edge, or at its bottom edge when vertical, so position
        // 0 shows the first page at that edge.
        content = &Rect(view.Object(), "Pages", horizontal ? Vec2{length, 300.0f} : Vec2{300.0f, length},
                        horizontal ? Vec2{0.0f, 0.5f} : Vec2{0.5f, 0.0f});
        content->Object().AddComponent<engine::Image>();
        for (int i = 0; i < items; ++i) {
            Rect(content->Object(), "Item" + std::to_string(i), {280.0f, 280.0f});
        }
        scroll->content = content;
        auto& snap = view.Object().AddComponent<SnapScrollRect>();
        snap.screens = screens;
        view.Object().SetActive(true);
        return snap;
    }

    float Position() const
    {
        return scroll->horizontal ? scroll->HorizontalNormalizedPosition() : scroll->VerticalNormalizedPosition();
    }
    // Canvas y grows upwards and screen y downwards, so y is subtracted: (-100, 50) becomes (260,
    // 590).
    static Vec2 Screen(Vec2 canvasPoint) { return {360.0f + canvasPoint.x, 640.0f - canvasPoint.y}; }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // A finger drag over `frames` frames, then lifted at once.
    void Swipe(Vec2 from, Vec2 to, int frames)
    {
        // The press gets a frame of its own, so that it is handled before the first move.
        world().GetInput().PointerDown(Screen(from));
        Frame();
        for (int i = 1; i <= frames; ++i) {
            // Evenly spaced steps; the last has a factor of 1 and lands exactly on the end point,
            // where the finger is lifted.
            world().GetInput().PointerMove(Screen(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames))));
            Frame();
        }
        world().GetInput().PointerUp(Screen(to));
        Frame();
    }

    engine::GameObject* canvas = nullptr;
    engine::ScrollView* scroll = nullptr;
    engine::RectTransform* content = nullptr;
};

TEST_F(PagedView, PagePointsAreEvenlySpacedFromZeroToOne)
{
    struct Case {
        int screens;
        std::vector<float> points;
        float stepSize;
    };
    // The step is 1 / (screens - 1), so 5 pages are 0.25 apart. One page would divide by zero and
    // has a step of 0 instead.
    const Case cases[] = {
        {5, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, 0.25f},
        {2, {0.0f, 1.0f}, 1.0f},
        {1, {0.0f}, 0.0f},
        {0, {}, 0.0f},
        {-3, {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screens);
        // A bare object without a scroll view: InitPoints must work from the count alone.
        auto& snap = world().CreateObject("Snap").AddComponent<SnapScrollRect>();
        snap.InitPoints(c.screens);
        EXPECT_EQ(snap.points, c.points);
        EXPECT_FLOAT_EQ(snap.stepSize, c.stepSize);
        EXPECT_EQ(snap.screens, static_cast<int>(c.points.size())) << "a negative count is none";
    }
    EXPECT_EQ(Build(5).points.size(), 5u) << "authored screens are built on waking";
}

TEST_F(PagedView, ASlowSwipeChoosesTheNearestPageAndTheLowerOneOnATie)
{
    const auto& snap = Build(5);
    struct Case {
        float position;
        int page;
    };
    // Pages 1 and 2 lie at 0.25 and 0.5, so 0.375 is exactly halfway. These values have exact
    // float forms, which makes it a true tie, and the lower page wins. Positions beyond either end
    // go to the end page.
    const Case cases[] = {{0.37f, 1}, {0.375f, 1}, {0.38f, 2}, {0.0f, 0}, {1.0f, 4}, {-0.4f, 0}, {1.6f, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(snap.FindNearest_SlowSwipe(c.position, snap.points), c.page);
    }
    EXPECT_EQ(snap.FindNearest_SlowSwipe(0.5f, {}), 0) << "no pages";
}

TEST_F(PagedView, AFastSwipeChoosesThePageAheadUnlessTheContentNearlyReachedOne)
{
    auto& snap = Build(5);
    struct Case {
        int from;
        int direction;
        float position;
        int page;
        const char* why;
    };
    // The step is 0.25, so a fifth of it is 0.05. 0.26 is only 0.01 past page 1 and stays there;
    // 0.49 is 0.01 short of page 2 and goes there. 0.80 has already passed page 3 at 0.75, so the
    // first point ahead is page 4, even though the swipe began on page 1.
    const Case cases[] = {
        {1, 1, 0.30f, 2, "the first page ahead"},
        {1, 1, 0.26f, 1, "within a fifth of a step of the current page"},
        {1, 1, 0.49f, 2, "nearly at the next page"},
        {2, -1, 0.40f, 1, "the first page behind"},
        {0, -1, 0.0f, 0, "towards the first page from the first"},
        {0, -1, -0.1f, 0, "past the first end: the fallback"},
        {4, 1, 1.0f, 4, "towards the last page from the last"},
        {4, 1, 1.1f, 4, "past the last end: the fallback"},
        {1, 1, 0.80f, 4, "flung far: the first point ahead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The rule reads the starting page and the direction from the component, where a real drag
        // would have left them.
        snap.index = c.from;
        snap.direction = c.direction;
        EXPECT_EQ(snap.FindNearest_FastSwipe(c.position, snap.points), c.page);
    }
    // Page 4 from the last case does not exist in the shorter lists passed below.
    snap.index = 0;
    EXPECT_EQ(snap.FindNearest_FastSwipe(0.3f, {0.0f}), 0) << "one page: the only one";
    EXPECT_EQ(snap.FindNearest_FastSwipe(0.3f, {}), 0) << "no pages";
}

TEST_F(PagedView, MoveToPageClampsGlidesAndTellsListeners)
{
    auto& snap = Build(5);
    std::vector<int> heard;
    snap.onPageChanged.Add([&heard](int page) { heard.push_back(page); });
    struct Case {
        int asked;
        int page;
    };
    for (const Case c : {Case{-3, 0}, Case{99, 4}, Case{2, 2}}) {
        SCOPED_TRACE(c.asked);
        snap.MoveToPage(c.asked);
        EXPECT_EQ(snap.index, c.page);
        EXPECT_FLOAT_EQ(snap.target, snap.points[static_cast<std::size_t>(c.page)]);
        EXPECT_TRUE(snap.lerp);
    }
    // Listeners hear the page after clamping, not the number asked for: -3 arrives as 0 and 99 as
    // 4.
    EXPECT_EQ(heard, (std::vector<int>{0, 4, 2}));
    // No frame ran between the three calls, so the glide starts from 0 and heads only for the last
    // target, 0.5.
    Frames(1);
    EXPECT_GT(Position(), 0.0f) << "it glides, it does not jump";
    EXPECT_LT(Position(), 0.5f);
    // Thirty seconds at 60 frames per second, far more than the glide needs, so the test does not
    // depend on its speed.
    Frames(60 * 30);
    EXPECT_FALSE(snap.lerp) << "the glide ends";
    EXPECT_FLOAT_EQ(Position(), 0.5f);
}

TEST_F(PagedView, WithoutPagesNothingMoves)
{
    // The view still holds five items; the page count of 0 alone decides that there is nowhere to
    // go.
    auto& snap = Build(0);
    int heard = 0;
    snap.onPageChanged.Add([&heard](int) { ++heard; });
    snap.MoveToPage(2);
    snap.SetPage(1);
    snap.NextPage();
    // Clamping to the last page would give -1 here, so an empty view has to be handled before the
    // clamp.
    EXPECT_EQ(snap.index, 0);
    EXPECT_FALSE(snap.lerp);
    EXPECT_EQ(heard, 0);
    EXPECT_FLOAT_EQ(Position(), 0.0f);
}

TEST_F(PagedView, IndicatorsAndTheTitleFollowThePage)
{
    auto& snap = Build(5);
    // Added after the view woke, so the indicators take effect with the next change of page.
    for (int i = 0; i < 5; ++i) {
        snap.indicators.push_back(&world().CreateObject("Dot" + std::to_string(i), canvas));
    }
    auto& title = Rect(*canvas, "Title", {200.0f, 50.0f}).Object().AddComponent<engine::Text>();
    snap.tabName = &title;
    snap.tabNamePrefix = "Plane ";
    snap.SetPage(2);
    // The title counts from one: index 2 is shown as 3.
    EXPECT_EQ(title.text, "Plane 3");
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(snap.indicators[static_cast<std::size_t>(i)]->ActiveSelf(), i == 2);
    }
    EXPECT_FLOAT_EQ(Position(), 0.5f) << "SetPage jumps";
    EXPECT_FALSE(snap.lerp);
    snap.NextPage();
    EXPECT_EQ(title.text, "Plane 4");
    // Two steps back from index 3 reach index 1, shown as "Plane 2".
    snap.PreviousPage();
    snap.PreviousPage();
    EXPECT_EQ(title.text, "Plane 2");
}

TEST_F(PagedView, ThePageItemIsScaledUpAndTheOthersBack)
{
    auto& snap = Build(5);
    snap.scaleItem.enabled = true;
    snap.SetPage(1);
    const auto& items = content->Object().Children();
    EXPECT_FLOAT_EQ(items[1]->LocalScale().x, 1.2f) << "at once";
    EXPECT_FLOAT_EQ(items[0]->LocalScale().y, 1.0f);
    snap.MoveToPage(3);
    // Three frames, a twentieth of a second, catch the scaling on its way; the thirty below let it
    // finish.
    Frames(3);
    EXPECT_GT(items[3]->LocalScale().x, 1.0f);
    EXPECT_LT(items[3]->LocalScale().x, 1.2f) << "over the scale time";
    Frames(30);
    EXPECT_FLOAT_EQ(items[3]->LocalScale().z, 1.2f);
    EXPECT_FLOAT_EQ(items[1]->LocalScale().x, 1.0f);

    snap.scaleItem.enabled = false;
    snap.SetPage(0);
    EXPECT_FLOAT_EQ(items[0]->LocalScale().x, 1.0f) << "a disabled effect scales nothing";
}

// Five pages: the content can move 1200 pixels; position p shows p × 1200.
TEST_F(PagedView, AFingerSwipeEndsOnThePageItsRuleChooses)
{
    struct Case {
        const char* why;
        bool horizontal;
        int startPage;
        Vec2 finger; // canvas pixels the finger travels
        int frames;  // the drag's length at 60 frames per second
        int page;
    };
    // Slow drags go to the nearest page: 444 / 1200 = 0.37 is below the midpoint 0.375 and gives
    // page 1, while 500 / 1200 = 0.417 gives page 2. Fast ones follow their direction: 100 / 1200
    // = 0.083 is nearest to page 0 but goes on to page 1. Thirty frames last half a second, five
    // about a twelfth.
    const Case cases[] = {
        {"slow, released at 0.37", true, 0, {-444.0f, 0.0f}, 30, 1},
        {"slow, released nearer page 2", true, 0, {-500.0f, 0.0f}, 30, 2},
        {"fast, towards the last page", true, 0, {-100.0f, 0.0f}, 5, 1},
        {"fast, towards the first page", true, 3, {100.0f, 0.0f}, 5, 2},
        {"fast, on a vertical view towards the first page", false, 4, {0.0f, 100.0f}, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (auto* old = world().Find("Gallery", true)) {
            // The old view lies in the same place as the new one, so it must be gone before the
            // pointer is used again.
            world().Destroy(*old);
            Frame();
        }
        auto& snap = Build(5, c.horizontal);
        // A jump, not a glide, so the swipe starts from a view at rest.
        snap.SetPage(c.startPage);
        Swipe({0.0f, 0.0f}, c.finger, c.frames);
        Frames(60 * 30);
        EXPECT_EQ(snap.index, c.page);
        EXPECT_FLOAT_EQ(Position(), snap.points[static_cast<std::size_t>(c.page)]);
    }
}

TEST_F(PagedView, ATapOnTheContentGoesToTheTappedItemsPage)
{
    auto& snap = Build(3, true, 3);
    auto& picker = content->Object().AddComponent<Vantorel::ScrollViewContent>();
    picker.snapScroll = &snap;
    picker.numItems = 3;
    snap.SetPage(2); // the content's left edge at canvas x -750
    const auto tap = [this](Vec2 canvasPoint) {
        world().GetInput().PointerDown(Screen(canvasPoint));
        Frame();
        world().GetInput().PointerUp(Screen(canvasPoint));
        Frame();
    };
    // Set by hand to a wrong page without moving the view, so that only the tap can bring the
    // expected answer.
    snap.index = 0;
    // Three items share 900 pixels, 300 each, and 650 / 300 lies in the third, page 2.
    tap({-100.0f, 0.0f}); // local x 650 of 900
    EXPECT_EQ(snap.index, 2);
    // The view was already at page 2, so the first tap has not moved it. 601 is just past the
    // border at 600 and still belongs to page 2.
    tap({-149.0f, 0.0f}); // local x 601
    EXPECT_EQ(snap.index, 2);
    snap.SetPage(0);
    snap.index = 2;
    // The left edge is now at -150, so the tap lies 250 pixels in, short of the first border at
    // 300.
    tap({100.0f, 0.0f}); // local x 250
    EXPECT_EQ(snap.index, 0);

    picker.numItems = 0;
    // Starting from page 1 makes the fall back to page 0 visible. With no items there is no item
    // width to divide by.
    snap.SetPage(1);
    tap({0.0f, 0.0f});
    EXPECT_EQ(snap.index, 0) << "no items: no number, the first page";
}

} // namespace
