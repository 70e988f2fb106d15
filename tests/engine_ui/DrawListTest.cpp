/*
 * Checks what a DrawList built from a world contains: which sprites and UI elements are left out,
 * in what order the others come, and the screen rectangle, fill and clip each element carries. The
 * tests set up objects through the fixture's helpers, build a list and compare it with numbers
 * worked out by hand. A list is built anew after each change to the world, since the expectations
 * are about the state at that moment. Unless a test sets another size, the screen is 720 × 1280
 * and one canvas pixel is one screen pixel, with the canvas centre at 360, 640.
 */
#include "UiTestWorld.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vec2;

class Drawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The size in this file is what the sprite placement test computes with: 100 × 50 picture
        // pixels come out as 1 × 0.5 world units at scale 1.
        dir.Write("box.svg", R"(<svg width="100" height="50">)");
        ui.world.Get<engine::SpriteCatalog>().SetSpriteDirectory(dir.Path());
    }

    engine::SpriteRenderer& Sprite(const std::string& name, int order)
    {
        auto& renderer = ui.world.CreateObject(name).AddComponent<engine::SpriteRenderer>();
        renderer.sprite = "box";
        renderer.sortingOrder = order;
        return renderer;
    }
    engine::Image& ImageOn(engine::GameObject& parent, const std::string& name)
    {
        return ui.MakeRect(parent, name, {0, 0}, {10, 10}).Object().AddComponent<engine::Image>();
    }
    // Builds a fresh list on each call, so a test can change the world and ask again. An element
    // without an image is taken to have a text, which is dereferenced unchecked.
    std::vector<std::string> UiNames() const
    {
        std::vector<std::string> names;
        const engine::DrawList list(ui.world);
        for (const auto& e : list.Elements()) {
            names.push_back((e.image != nullptr ? "image " : "text ") +
                            (e.image != nullptr ? e.image->Object().Name() : e.text->Object().Name()));
        }
        return names;
    }

    // Mutable because UiNames() is const but still needs the world as a non-const object to build
    // its list.
    mutable uitest::UiWorld ui;
    uitest::TempDir dir{"drawlist"};
};

TEST_F(Drawing, SpritesGoBySortingOrderThenCreation)
{
    Sprite("front", 2);
    Sprite("back", 0);
    Sprite("middle", 1);
    // Shares order 0 with "back" and is created later, so it must follow it; "middle" lies between
    // them in creation but not in the result.
    Sprite("back too", 0);
    // This sprite and the next three would sort last at order 5, so one that slipped through would
    // show up at the end of the names. They cover a disabled component, an inactive object, zero
    // alpha and a picture that is not in the directory.
    Sprite("switched off", 5).SetEnabled(false);
    Sprite("hidden", 5).Object().SetActive(false);
    Sprite("invisible", 5).color.a = 0.0f;
    Sprite("unknown", 5).sprite = "nothing";

    std::vector<std::string> names;
    const engine::DrawList list(ui.world);
    for (const auto& s : list.Sprites()) {
        names.push_back(s.renderer->Object().Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"back", "back too", "middle", "front"}));
}

TEST_F(Drawing, SpritesArePlacedThroughTheMainCamera)
{
    auto& sprite = Sprite("plane", 0);
    sprite.color = {1.0f, 0.5f, 0.25f, 0.5f};
    sprite.Object().SetLocalPosition({1.0f, 2.0f, 0.0f});
    sprite.Object().SetLocalRotation(30.0f);
    // The negative x scale must come out as a flip and not as a negative size: the width is 1 unit
    // * 2 * 150 = 300 pixels, the height 0.5 * 2 * 150 = 150.
    sprite.Object().SetLocalScale({-2.0f, 2.0f, 1.0f});
    ui.world.GetPlatform().SetScreenSize(1080, 1920); // 150 pixels per unit

    const engine::DrawList list(ui.world);
    ASSERT_EQ(list.Sprites().size(), 1u);
    const auto& s = list.Sprites()[0];
    EXPECT_NEAR(s.center.x, 540.0f + 150.0f, 1e-3f);
    EXPECT_NEAR(s.center.y, 960.0f - 300.0f, 1e-3f);
    EXPECT_NEAR(s.size.x, 300.0f, 1e-3f);
    EXPECT_NEAR(s.size.y, 150.0f, 1e-3f);
    EXPECT_FLOAT_EQ(s.angle, -30.0f) << "counter-clockwise in the world is clockwise on screen negated";
    EXPECT_TRUE(s.flipX);
    EXPECT_FALSE(s.flipY);
    EXPECT_EQ(s.color, sprite.color);
    EXPECT_EQ(list.Background(), ui.camera->backgroundColor);

    // The main camera is found by its tag, so changing the tag leaves the world without one,
    // although the camera object is still there.
    ui.camera->Object().SetTag("Untagged");
    EXPECT_TRUE(engine::DrawList(ui.world).Sprites().empty()) << "nothing to see through";
}

TEST_F(Drawing, CanvasesGoBySortingOrderAndTheirTreesParentFirst)
{
    // The canvas to be drawn last is created first, so creation order alone would give the wrong
    // result. Within "Bottom" the walk is depth-first: the panel, its children label and icon, and
    // only then its sibling bar.
    auto& top = ui.MakeCanvas("Top", 1);
    auto& bottom = ui.MakeCanvas("Bottom", 0);
    ImageOn(top.Object(), "dialog");
    auto& panel = ImageOn(bottom.Object(), "panel");
    auto& label = ui.MakeRect(panel.Object(), "label", {0, 0}, {10, 10}).Object().AddComponent<engine::Text>();
    label.text = "Buy";
    ImageOn(panel.Object(), "icon");
    ImageOn(bottom.Object(), "bar");
    ImageOn(bottom.Object(), "off").Object().SetActive(false);
    ImageOn(bottom.Object(), "faded").color.a = 0.0f;
    ui.MakeRect(bottom.Object(), "empty label", {0, 0}, {10, 10}).Object().AddComponent<engine::Text>();

    EXPECT_EQ(UiNames(), (std::vector<std::string>{"image panel", "text label", "image icon", "image bar", "image dialog"}));
    // The order is read when a list is built, so a change after creation counts in the next one.
    top.sortingOrder = -1;
    EXPECT_EQ(UiNames().front(), "image dialog");
}

TEST_F(Drawing, ElementsCarryScreenRectanglesFillsAndScrollClips)
{
    auto& canvas = ui.MakeCanvas("Canvas");
    auto& bar = ImageOn(canvas.Object(), "bar");
    bar.GetComponent<engine::RectTransform>()->sizeDelta = {200, 20};
    bar.Object().SetLocalPosition({0, 100});
    // Fill amounts outside 0 to 1 are clamped while building the list: 1.5 becomes 1. The NaN
    // given to the item below must become 0, which a clamp made of plain comparisons could let
    // through.
    bar.fillAmount = 1.5f;

    auto& view = ui.MakeRect(canvas.Object(), "view", {0, -200}, {300, 100});
    view.Object().AddComponent<engine::ScrollView>();
    auto& item = ImageOn(view.Object(), "item");
    item.fillAmount = std::nanf("");

    const engine::DrawList list(ui.world);
    ASSERT_EQ(list.Elements().size(), 2u);
    // The bar is 200 × 20 around canvas point {0, 100}, so its left edge is 360 - 100 = 260 and
    // its top edge 640 - 100 - 10 = 530.
    const auto& drawnBar = list.Elements()[0];
    EXPECT_FLOAT_EQ(drawnBar.rect.x, 260.0f);
    EXPECT_FLOAT_EQ(drawnBar.rect.y, 530.0f) << "the top edge, y down";
    EXPECT_FLOAT_EQ(drawnBar.rect.width, 200.0f);
    EXPECT_FLOAT_EQ(drawnBar.rect.height, 20.0f);
    EXPECT_FLOAT_EQ(drawnBar.fill, 1.0f);
    EXPECT_FALSE(drawnBar.clipped);
    EXPECT_FLOAT_EQ(drawnBar.pixelScale, 1.0f);

    const auto& drawnItem = list.Elements()[1];
    EXPECT_FLOAT_EQ(drawnItem.fill, 0.0f);
    ASSERT_TRUE(drawnItem.clipped) << "inside the scroll view";
    // The view has no viewport set, so its own rectangle is the clip: 360 - 150 = 210 from the
    // left and 640 + 200 - 50 = 790 from the top.
    EXPECT_FLOAT_EQ(drawnItem.clip.x, 210.0f);
    EXPECT_FLOAT_EQ(drawnItem.clip.y, 790.0f);
    EXPECT_FLOAT_EQ(drawnItem.clip.width, 300.0f);
}

// A scroll view with a viewport of its own clips to the viewport, and texts
// on the content are clipped as the images are; a nested view clips to both.
TEST_F(Drawing, AViewportClipsTextsAndImagesAndNestedViewsClipToBoth)
{
    auto& canvas = ui.MakeCanvas("Canvas");
    auto& view = ui.MakeRect(canvas.Object(), "view", {0, 0}, {400, 400});
    auto& scroll = view.Object().AddComponent<engine::ScrollView>();
    auto& viewport = ui.MakeRect(view.Object(), "viewport", {0, 50}, {400, 200});
    scroll.viewport = &viewport;
    auto& content = ui.MakeRect(viewport.Object(), "content", {0, 0}, {400, 1000});
    scroll.content = &content;
    auto& label = ui.MakeRect(content.Object(), "label", {0, 0}, {100, 40}).Object().AddComponent<engine::Text>();
    label.text = "OWNED";
    auto& inner = ui.MakeRect(content.Object(), "inner", {150, 0}, {200, 100});
    inner.Object().AddComponent<engine::ScrollView>();
    ImageOn(inner.Object(), "icon");

    const engine::DrawList list(ui.world);
    ASSERT_EQ(list.Elements().size(), 2u);
    const auto& text = list.Elements()[0];
    ASSERT_NE(text.text, nullptr);
    ASSERT_TRUE(text.clipped);
    // The view and the viewport share the left edge at 160, so it is the top that tells them
    // apart: 640 - 50 - 100 = 490 for the viewport, 440 for the view.
    EXPECT_FLOAT_EQ(text.clip.x, 160.0f) << "the viewport, not the whole view";
    EXPECT_FLOAT_EQ(text.clip.y, 490.0f);
    EXPECT_FLOAT_EQ(text.clip.height, 200.0f);
    const auto& icon = list.Elements()[1];
    ASSERT_TRUE(icon.clipped);
    // The inner view spans 410 to 610 across and the viewport ends at 560, so the intersection is
    // 150 wide. Vertically the inner view lies wholly inside the viewport and keeps its height of
    // 100.
    EXPECT_FLOAT_EQ(icon.clip.x, 410.0f) << "the inner view's left edge";
    EXPECT_FLOAT_EQ(icon.clip.width, 150.0f) << "up to the viewport's right edge";
    EXPECT_FLOAT_EQ(icon.clip.y, 540.0f);
    EXPECT_FLOAT_EQ(icon.clip.height, 100.0f);
}

// A mask cuts what of its children lies outside its rectangle, when drawn and
// when touched; the masked object itself is whole. Switched off, it cuts nothing.
TEST_F(Drawing, AMaskClipsItsChildrenToItsRectangle)
{
    auto& canvas = ui.MakeCanvas("Canvas");
    auto& bar = ui.MakeRect(canvas.Object(), "bar", {0, 0}, {200, 20});
    bar.Object().AddComponent<engine::Image>();
    auto& mask = bar.Object().AddComponent<engine::RectMask>();
    auto& fill = ui.MakeRect(bar.Object(), "fill", {100, 0}, {300, 20});
    fill.Object().AddComponent<engine::Image>();

    {
        const engine::DrawList list(ui.world);
        ASSERT_EQ(list.Elements().size(), 2u);
        EXPECT_FALSE(list.Elements()[0].clipped) << "the bar itself";
        const auto& drawnFill = list.Elements()[1];
        ASSERT_TRUE(drawnFill.clipped);
        // The clip is the mask's rectangle itself, not its overlap with the child: the fill starts
        // at 310, yet the clip starts at 260.
        EXPECT_FLOAT_EQ(drawnFill.clip.x, 260.0f);
        EXPECT_FLOAT_EQ(drawnFill.clip.width, 200.0f);
        EXPECT_FLOAT_EQ(drawnFill.rect.width, 300.0f) << "the rectangle stays as laid out";
    }
    auto& input = ui.world.GetInput();
    // Both bar and fill lie under x = 90, and the child wins over its parent. At x = 200 only the
    // fill, which reaches to 250, could be hit, and the mask takes that part away.
    EXPECT_EQ(input.Raycast(uitest::UiWorld::Screen({90, 0})), &fill.Object()) << "inside the bar";
    EXPECT_EQ(input.Raycast(uitest::UiWorld::Screen({200, 0})), nullptr) << "past the bar's end";

    mask.SetEnabled(false);
    const engine::DrawList list(ui.world);
    ASSERT_EQ(list.Elements().size(), 2u);
    EXPECT_FALSE(list.Elements()[1].clipped);
    EXPECT_EQ(input.Raycast(uitest::UiWorld::Screen({200, 0})), &fill.Object());
}

// Only a plain picture of full opacity over the whole screen is known to hide
// what lies under it; a translucent, smaller, clipped or sprite cover is not.
TEST_F(Drawing, AnOpaqueCoverOverTheWholeScreenLeavesOutWhatItHides)
{
    struct Case {
        const char* what;
        engine::Vec2 size;
        float alpha;
        const char* sprite;
        bool hides;
    };
    const Case cases[] = {
        {"opaque, whole screen", {720, 1280}, 1.0f, "", true},
        {"larger than the screen", {800, 1400}, 1.0f, "", true},
        {"translucent", {720, 1280}, 0.99f, "", false},
        {"a pixel short", {720, 1279}, 1.0f, "", false},
        {"a picture", {720, 1280}, 1.0f, "box", false},
    };
    Sprite("plane", 0);
    auto& canvas = ui.MakeCanvas("Canvas");
    ImageOn(canvas.Object(), "field");
    auto& cover = ImageOn(canvas.Object(), "cover");
    ImageOn(canvas.Object(), "panel");
    // The same cover is reused, so each turn sets size, alpha and sprite together; leaving one out
    // would let the previous case leak in. When the cover hides, the plane and the field go, while
    // the cover itself and the panel after it stay.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cover.GetComponent<engine::RectTransform>()->sizeDelta = c.size;
        cover.color.a = c.alpha;
        cover.sprite = c.sprite;
        const engine::DrawList list(ui.world);
        EXPECT_EQ(list.Sprites().empty(), c.hides);
        const std::vector<std::string> all{"image field", "image cover", "image panel"};
        EXPECT_EQ(UiNames(), c.hides ? std::vector<std::string>(all.begin() + 1, all.end()) : all);
    }
}

TEST_F(Drawing, WhatIsScrolledWhollyOutOfItsViewIsNotDrawn)
{
    auto& canvas = ui.MakeCanvas("Canvas");
    auto& view = ui.MakeRect(canvas.Object(), "view", {0, 0}, {300, 100});
    view.Object().AddComponent<engine::ScrollView>();
    ImageOn(view.Object(), "inside");
    // The view covers y from -50 to 50. This element covers 49 to 59 and still overlaps it by one
    // pixel, while "below" covers -61 to -51 and misses it by one.
    ImageOn(view.Object(), "edge").Object().SetLocalPosition({0, 54});
    ImageOn(view.Object(), "below").Object().SetLocalPosition({0, -56});
    EXPECT_EQ(UiNames(), (std::vector<std::string>{"image inside", "image edge"})) << "half in view still draws";
}

} // namespace
