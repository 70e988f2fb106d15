#include "UiTestWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;

// A 300 × 300 view over a 300 × 1000 column whose top starts at the view's
// top: the column can move up by 700 canvas pixels.
class Scrolling : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& canvas = ui.MakeCanvas("Canvas");
        auto& view = ui.MakeRect(canvas.Object(), "Scroll View", {0, 0}, {300, 300});
        scroll = &view.Object().AddComponent<engine::ScrollView>();
        content = &ui.MakeRect(view.Object(), "Content", {0, 0}, {300, 1000}, {0.5f, 1.0f}, {0.5f, 1.0f});
        content->Object().AddComponent<engine::Image>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.Add([this](Vec2 p) { heard.push_back(p); });
    }

    float Offset() const { return content->Object().LocalPosition().y; }
    void Frame() { ui.world.Frame(1.0 / 60.0); }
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

    uitest::UiWorld ui;
    engine::ScrollView* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<Vec2> heard;
};

TEST_F(Scrolling, ADragMovesTheContentWithTheFingerAndStopsAtTheEnds)
{
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f) << "the top is in view";
    content->sizeDelta.x = 200.0f; // off-centre on the axis that does not scroll
    content->Object().SetLocalPosition({60.0f, 0.0f, 0.0f});
    Press({0, 0});
    EXPECT_FALSE(scroll->Dragging()) << "a press alone is no drag";
    MoveTo({40, 200});
    EXPECT_TRUE(scroll->Dragging());
    EXPECT_FLOAT_EQ(Offset(), 200.0f);
    EXPECT_EQ(content->Object().LocalPosition().x, 60.0f) << "horizontal scrolling is off";
    EXPECT_NEAR(scroll->NormalizedPosition().y, 500.0f / 700.0f, 1e-5f);
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back().y, 500.0f / 700.0f, 1e-5f);

    MoveTo({0, 5000});
    EXPECT_FLOAT_EQ(Offset(), 700.0f) << "the bottom end";
    MoveTo({0, -5000});
    EXPECT_FLOAT_EQ(Offset(), 0.0f) << "the top end";
    Release({0, -5000});
    EXPECT_FALSE(scroll->Dragging());
}

TEST_F(Scrolling, AFlingGlidesOnSlowsDownAndStaysWithinTheEnds)
{
    Press({0, -100});
    for (int i = 1; i <= 5; ++i) {
        MoveTo({0, -100.0f + 20.0f * static_cast<float>(i)});
    }
    Release({0, 0});
    EXPECT_GT(scroll->velocity.y, 0.0f);
    const float released = Offset();
    Frame();
    const float first = Offset() - released;
    EXPECT_GT(first, 0.0f) << "it glides on";
    for (int i = 0; i < 600; ++i) {
        Frame();
    }
    EXPECT_EQ(scroll->velocity.y, 0.0f) << "and comes to rest";
    EXPECT_GE(Offset(), 0.0f);
    EXPECT_LE(Offset(), 700.0f);

    // A fling that would leave the content springs back to the end.
    scroll->velocity = {0.0f, 20000.0f};
    for (int i = 0; i < 600; ++i) {
        Frame();
    }
    EXPECT_NEAR(Offset(), 700.0f, 1e-3f);
}

TEST_F(Scrolling, NormalizedPositionsRoundTripAndOutOfRangeOnesSpringBack)
{
    scroll->inertia = false;
    scroll->SetNormalizedPosition({0.0f, 0.25f});
    EXPECT_FLOAT_EQ(Offset(), 525.0f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.25f, 1e-5f);

    scroll->SetNormalizedPosition({0.0f, 1.5f});
    EXPECT_FLOAT_EQ(Offset(), -350.0f);
    Frame();
    EXPECT_GT(Offset(), -350.0f) << "it starts back";
    EXPECT_LT(Offset(), 0.0f) << "but does not jump";
    for (int i = 0; i < 120; ++i) {
        Frame();
    }
    EXPECT_NEAR(Offset(), 0.0f, 1e-3f);
    EXPECT_EQ(scroll->velocity.y, 0.0f);
}

TEST_F(Scrolling, ShortContentRestsAtItsPivotAndAMissingContentIsHarmless)
{
    content->sizeDelta = {300, 200};
    scroll->SetNormalizedPosition({0.0f, 0.0f});
    for (int i = 0; i < 120; ++i) {
        Frame();
    }
    EXPECT_NEAR(Offset(), 0.0f, 1e-3f) << "held against the top, where its pivot is";

    ui.world.Destroy(content->Object());
    Frame();
    EXPECT_EQ(scroll->content, nullptr);
    scroll->SetNormalizedPosition({0.5f, 0.5f});
    EXPECT_EQ(scroll->NormalizedPosition(), (Vec2{0.0f, 0.0f}));
    Press({0, 0});
    MoveTo({0, 100});
    Release({0, 100});
}

// Stands in for a component on the content that wants taps (a page picker).
class TapCounter final : public engine::Behaviour<TapCounter> {
public:
    int taps = 0;
    void OnPointerClick(const engine::PointerEvent& /*event*/) override { ++taps; }
};

TEST_F(Scrolling, ButtonsOnTheContentScrollWhenDraggedAndClickWhenTapped)
{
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

    Press({100, 0});
    Release({100, 0});
    EXPECT_EQ(taps.taps, 1) << "a tap on the content reaches it through the scroll view";
    Press({100, 0});
    MoveTo({100, 100});
    Release({100, 100});
    EXPECT_EQ(taps.taps, 1) << "a drag is no tap";
}

} // namespace
