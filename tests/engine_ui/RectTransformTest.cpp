/*
 * Checks how anchors, pivot, position, size and scale become a rectangle, first directly under a
 * canvas, then nested, after resizing, and without a canvas or without a canvas rectangle.
 * Rectangles here are in canvas pixels with y up, so x and y name the lower-left corner. Each
 * test, and each row of the layout table, works in a UiWorld of its own. The rectangles are read
 * straight after a change, with no frame in between, so layout has to follow the current values.
 */
#include "UiTestWorld.h"

#include "engine/ui/RectLayout.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Vec2;

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct LayoutCase {
    const char* name;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 position;
    Vec2 sizeDelta;
    float scale;
    Rect expected; // in a 720 × 1280 canvas centred on 0, 0
};

// The size is the anchor span times the parent plus sizeDelta, and the pivot sits at its own
// fraction between the anchors plus the position. For "bottom bar" that is 720 + 0 by 0 + 100,
// with the pivot at {0, -640 + 30}, so the left edge is -360. Scale then works about the pivot:
// "mirrored" turns 0 to 100 into -100 to 0, reported with a positive width.
const LayoutCase LAYOUT_CASES[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, 1, {-50, -25, 100, 50}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, 1, {-350, 570, 100, 50}},
    {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {200, 100}, 1, {160, -640, 200, 100}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, 1, {-350, -620, 700, 1240}},
    {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 100}, 1, {-360, -610, 720, 100}},
    {"stretch off the pivot", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-100, -100}, 1, {-355, -635, 620, 1180}},
    {"scaled about the pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {100, 50}, 2, {-90, -50, 200, 100}},
    {"mirrored", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {100, 50}, -1, {-100, -25, 100, 50}},
};

TEST(RectTransformLayout, TopElementsFollowAnchorsPivotAndScaleInTheCanvas)
{
    for (const auto& c : LAYOUT_CASES) {
        uitest::UiWorld ui;
        auto& canvas = ui.MakeCanvas("Canvas");
        auto& rect = ui.MakeRect(canvas.Object(), c.name, c.position, c.sizeDelta);
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.Object().SetLocalScale(c.scale);
        ExpectRect(rect.CanvasRect(), c.expected, c.name);
        ExpectRect(rect.ParentRect(), {-360, -640, 720, 1280}, std::string(c.name) + " parent");
        // Size() leaves the scale out and CanvasRect() includes it, so the two agree only after
        // multiplying by the scale without its sign.
        const float s = std::abs(c.scale);
        EXPECT_NEAR(rect.Size().x * s, c.expected.width, 1e-3f) << c.name;
        EXPECT_NEAR(rect.Size().y * s, c.expected.height, 1e-3f) << c.name;
    }
}

TEST(RectTransformLayout, NestedElementsLayOutInTheirParentsRectangle)
{
    uitest::UiWorld ui;
    auto& canvas = ui.MakeCanvas("Canvas");
    auto& panel = ui.MakeRect(canvas.Object(), "Panel", {20, -20}, {400, 300}, {0, 1}, {0, 1});
    // A plain object between two elements passes the rectangle through.
    auto& group = ui.world.CreateObject("Group", &panel.Object());
    auto& inner = ui.MakeRect(group, "Inner", {0, 0}, {-20, -20});
    inner.anchorMin = {0, 0};
    inner.anchorMax = {1, 1};
    auto& badge = ui.MakeRect(inner.Object(), "Badge", {-5, -5}, {50, 50}, {1, 1}, {1, 1});

    ExpectRect(panel.CanvasRect(), {-340, 320, 400, 300}, "panel");
    // The panel is 400 × 300, so the stretched inner element is 380 × 280 with a margin of 10 on
    // each side. Its top-right corner is {50, 610}, and the badge hangs 5 inside that, from -5 to
    // 45 and from 555 to 605.
    ExpectRect(inner.CanvasRect(), {-330, 330, 380, 280}, "inner");
    ExpectRect(inner.ParentRect(), panel.CanvasRect(), "inner's parent");
    ExpectRect(badge.CanvasRect(), {-5, 555, 50, 50}, "badge");

    // Halving the panel shrinks everything in it towards the panel's pivot (its top-left corner).
    panel.Object().SetLocalScale(0.5f);
    // The pivot is at {-340, 620}. The inner left edge was 10 away from it and is now 5, giving
    // -335; the bottom edge was 290 below and is now 145, giving 475.
    ExpectRect(inner.CanvasRect(), {-335, 475, 190, 140}, "inner, panel halved");
    EXPECT_NEAR(inner.Size().x, 380.0f, 1e-3f) << "sizes are before scale";
}

TEST(RectTransformLayout, SetSizeKeepsAnchorsAndSizeFollowsTheParent)
{
    uitest::UiWorld ui;
    auto& canvas = ui.MakeCanvas("Canvas");
    auto& fixed = ui.MakeRect(canvas.Object(), "Fixed", {0, 0}, {100, 100});
    auto& stretched = ui.MakeRect(canvas.Object(), "Stretched", {0, 0}, {0, 0});
    stretched.anchorMin = {0, 0};
    stretched.anchorMax = {1, 0.5f};

    fixed.SetSize({250, 40});
    // The anchors span the full width and half the height, 720 × 640, so SetSize() has to store
    // the difference: 700 - 720 = -20 and 600 - 640 = -40.
    stretched.SetSize({700, 600});
    EXPECT_EQ(fixed.sizeDelta, (Vec2{250, 40}));
    EXPECT_EQ(stretched.sizeDelta, (Vec2{-20, -40}));
    EXPECT_EQ(stretched.Size(), (Vec2{700, 600}));

    // A canvas is resized through its own sizeDelta, and its elements follow.
    canvas.GetComponent<engine::RectTransform>()->SetSize({1000, 2000});
    // With the same sizeDelta the span is now 1000 × 1000, which gives 980 × 960.
    EXPECT_EQ(stretched.Size(), (Vec2{980, 960}));
    ExpectRect(canvas.GetComponent<engine::RectTransform>()->CanvasRect(), {-500, -1000, 1000, 2000}, "canvas");
}

TEST(RectTransformLayout, ElementsWithoutACanvasAndCanvasesWithoutARectangle)
{
    uitest::UiWorld ui;
    auto& loose = ui.world.CreateObject("Loose");
    auto& rect = loose.AddComponent<engine::RectTransform>();
    EXPECT_EQ(engine::RectLayout::Of(loose).canvas, nullptr);
    ExpectRect(rect.CanvasRect(), {-50, -50, 100, 100}, "laid out around the origin");
    Vec2 local;
    // Without a canvas there is nothing to map the screen through, so the call reports failure,
    // although the rectangle itself can still be laid out.
    EXPECT_FALSE(rect.ScreenPointToLocal({1, 1}, local));

    // A canvas without a RectTransform covers what its camera sees.
    auto& bare = ui.world.CreateObject("Bare");
    bare.AddComponent<engine::Canvas>();
    auto& child = ui.MakeRect(bare, "Child", {0, 0}, {0, 0});
    child.anchorMin = {0, 0};
    child.anchorMax = {1, 1};
    // The stretched child has a zero sizeDelta, so its size is exactly the area the canvas took
    // from its camera.
    EXPECT_NEAR(child.Size().x, 720.0f, 1e-3f);
    EXPECT_NEAR(child.Size().y, 1280.0f, 1e-3f);
}

} // namespace
