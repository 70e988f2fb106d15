/*
 * Checks how a canvas turns its own pixels into screen pixels, which camera it does this through,
 * and how the UI system finds the middle of an element on screen. Canvas points count from the
 * centre with y up, screen points from the top-left corner with y down. Every test builds its own
 * UiWorld, so nothing carries over from one to the next.
 */
#include "UiTestWorld.h"

#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;

// 1080 × 1920 under a half-height of 6.4: 150 screen pixels per world unit,
// so 1.5 per canvas pixel, around a camera that is off the origin.
TEST(Canvas, MapsCanvasPixelsThroughItsCameraAndBack)
{
    uitest::UiWorld ui;
    ui.world.GetPlatform().SetScreenSize(1080, 1920);
    ui.camera->Object().SetLocalPosition({2.0f, -1.0f, -10.0f});
    auto& canvas = ui.MakeCanvas("Canvas");

    struct Case {
        Vec2 canvasPoint;
        Vec2 screen;
    };
    // {100, 0} lands at 540 + 100 * 1.5 = 690 and {0, 100} at 960 - 150 = 810. The camera's offset
    // does not show in these numbers, because the canvas is centred on its camera.
    const Case cases[] = {
        {{0, 0}, {540, 960}},
        {{100, 0}, {690, 960}},
        {{0, 100}, {540, 810}},
        {{-360, -640}, {0, 1920}},
    };
    for (const auto& c : cases) {
        const Vec2 screen = canvas.CanvasToScreen(c.canvasPoint);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
        const Vec2 back = canvas.ScreenToCanvas(screen);
        EXPECT_NEAR(back.x, c.canvasPoint.x, 1e-3f);
        EXPECT_NEAR(back.y, c.canvasPoint.y, 1e-3f);
    }
}

TEST(Canvas, UsesItsOwnCameraBeforeTheMainOneAndForgetsItWhenItGoes)
{
    uitest::UiWorld ui;
    auto& canvas = ui.MakeCanvas("Canvas");
    auto& other = ui.world.CreateObject("UI Camera");
    other.SetLocalPosition({10.0f, 0.0f, -10.0f});
    auto& uiCamera = other.AddComponent<engine::Camera>();
    canvas.camera = &uiCamera;
    EXPECT_EQ(canvas.RenderCamera(), &uiCamera);
    EXPECT_EQ(canvas.CanvasToScreen({0, 0}).x, 360.0f) << "the canvas is centred on its camera";

    ui.world.Destroy(other);
    ui.world.Frame(0.0);
    EXPECT_EQ(canvas.camera, nullptr);
    EXPECT_EQ(canvas.RenderCamera(), ui.camera);
}

TEST(Canvas, BringsTheUiSystemAndScreenCentresFollowRectangles)
{
    uitest::UiWorld ui;
    EXPECT_EQ(ui.world.TryGet<engine::UiSystem>(), nullptr);
    auto& canvas = ui.MakeCanvas("Canvas");
    auto* system = ui.world.TryGet<engine::UiSystem>();
    ASSERT_NE(system, nullptr);

    // The pivot is the lower-left corner, so the middle is {-300 + 50, 500 + 30}; getting {-300,
    // 500} back would mean the pivot was reported instead.
    auto& button = ui.MakeRect(canvas.Object(), "Button", {-300, 500}, {100, 60}, {0.5f, 0.5f}, {0, 0});
    Vec2 centre;
    ASSERT_TRUE(system->ScreenCenterOf(button, centre));
    EXPECT_EQ(centre, uitest::UiWorld::Screen({-250, 530}));

    auto& loose = ui.world.CreateObject("Loose").AddComponent<engine::RectTransform>();
    EXPECT_FALSE(system->ScreenCenterOf(loose, centre));
}

} // namespace
