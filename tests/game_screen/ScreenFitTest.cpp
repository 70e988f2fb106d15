/*
 * Checks how the camera, canvases, cover bars, margins and position limits adapt to the screen's
 * shape. Most tests build one portrait set-up with a chosen screen size, run a frame and compare
 * the results with numbers worked out from the design limits. Sizes come in two scales: the camera
 * reports half extents in world units, canvases whole extents in canvas units, and a factor of 200
 * joins them. Later tests change the screen or load scenes again, to see that the fit is repeated
 * when needed and that listeners follow the current camera.
 */
#include "framework/CUtils.h"
#include "framework/screen/CanvasRefiner.h"
#include "framework/screen/Cover.h"
#include "framework/screen/DDOLCameraUI.h"
#include "framework/screen/LimitPosition.h"
#include "framework/screen/LimitRectSize.h"
#include "framework/screen/MarginObject.h"
#include "framework/screen/UICamera.h"

#include "engine/core/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Vantorel::UICamera;

constexpr float TOLERANCE = 1e-3f;

// The game's camera (design 720 wide, 1280 to 1560 high) on a canvas with
// a design-area refiner, a full-screen refiner and the four cover bars,
// authored with zero size.
class ScreenFitTest : public ::testing::Test, protected GameTestWorld {
protected:
    // The screen size is set first and the camera object is activated only once its limits are in
    // place, so the fit never sees half-authored values. The closing frame lets the start steps
    // run, after which tests may read sizes.
    void Build(int screenWidth, int screenHeight)
    {
        world().GetPlatform().SetScreenSize(screenWidth, screenHeight);
        auto& cameraObject = world().CreateObject("Main Camera");
        cameraObject.SetActive(false); // authored before it wakes, as in a scene
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        fit = &cameraObject.AddComponent<UICamera>();
        fit->minWidth = 720.0f;
        fit->maxWidth = 720.0f;
        fit->minHeight = 1280.0f;
        fit->maxHeight = 1560.0f;
        cameraObject.SetActive(true);

        design = &MakeCanvas("Design", false);
        visible = &MakeCanvas("Visible", true);
        auto& coverObject = world().CreateObject("Cover");
        cover = &coverObject.AddComponent<Vantorel::Cover>();
        cover->left = &Bar(coverObject, "Left");
        cover->right = &Bar(coverObject, "Right");
        cover->above = &Bar(coverObject, "Above");
        cover->below = &Bar(coverObject, "Below");
        Frame();
    }

    engine::RectTransform& MakeCanvas(const char* name, bool fullScreen)
    {
        auto& object = world().CreateObject(name);
        auto& rect = object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Canvas>();
        object.AddComponent<Vantorel::CanvasRefiner>().isFullScreen = fullScreen;
        return rect;
    }

    engine::RectTransform& Bar(engine::GameObject& parent, const char* name)
    {
        auto& rect = world().CreateObject(name, &parent).AddComponent<engine::RectTransform>();
        // The zero start matters: a bar that already covers its gap is given a fixed length
        // instead of the exact gap, so a non-zero size here could change what the first update
        // produces.
        rect.sizeDelta = {0.0f, 0.0f};
        return rect;
    }

    // Plain pointers to objects the world owns. They are null until Build runs, and a further
    // Build points them at the new set, so nothing may use them between destroying the old objects
    // and building again.
    engine::Camera* camera = nullptr;
    UICamera* fit = nullptr;
    engine::RectTransform* design = nullptr;
    engine::RectTransform* visible = nullptr;
    Vantorel::Cover* cover = nullptr;
};

// Width, height and halfHeight are half extents in world units; the virtual sizes are the whole
// visible area in canvas units. For example, a width of 3.6 stands for 720 canvas units.
struct ScreenCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    float width;
    float height;
    float halfHeight;
    float virtualWidth;
    float virtualHeight;
    bool sideBars;
    bool topBars;
    float gap; // the shown bars' length: gx for side bars, gy for top ones
};

TEST_F(ScreenFitTest, TheThreeScreenShapes)
{
    // The design width of 720 is scaled by the screen's height over its width. 1920/1080 gives
    // 1280, which is in range. 2400/1080 gives 1600, above 1560, so the design stops at 1560 and
    // (1600 - 1560) / 2 = 20 is left above and below. 2048/1536 gives 960, below 1280, so the
    // height stays 1280, the visible width grows to 1280 * 1536 / 2048 = 960, and (960 - 720) / 2
    // = 120 is left on each side.
    const ScreenCase cases[] = {
        {"in range", 1080, 1920, 3.6f, 6.4f, 6.4f, 720.0f, 1280.0f, false, false, 0.0f},
        {"taller than allowed", 1080, 2400, 3.6f, 7.8f, 8.0f, 720.0f, 1600.0f, false, true, 20.0f},
        {"wider than allowed", 1536, 2048, 3.6f, 6.4f, 6.4f, 960.0f, 1280.0f, true, false, 120.0f},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case, roots only. The loop walks the world's own list, so it relies
        // on Destroy not removing entries from it at once.
        for (const auto& object : world().Objects()) {
            if (object->Parent() == nullptr) {
                world().Destroy(*object);
            }
        }
        // Lets the destruction take effect before Build makes another object tagged MainCamera;
        // otherwise two cameras would compete for the fit.
        Frame();
        Build(c.screenWidth, c.screenHeight);

        EXPECT_NEAR(fit->GetWidth(), c.width, TOLERANCE);
        EXPECT_NEAR(fit->GetHeight(), c.height, TOLERANCE);
        EXPECT_NEAR(camera->orthographicSize, c.halfHeight, TOLERANCE);
        EXPECT_NEAR(fit->virtualWidth, c.virtualWidth, TOLERANCE);
        EXPECT_NEAR(fit->virtualHeight, c.virtualHeight, TOLERANCE);
        // The design canvas follows the limited size and the full-screen one the visible size. On
        // the tall screen they differ: 7.8 * 200 = 1560 against 1600.
        EXPECT_NEAR(design->Size().x, c.width * 200.0f, TOLERANCE);
        EXPECT_NEAR(design->Size().y, c.height * 200.0f, TOLERANCE);
        EXPECT_NEAR(visible->Size().x, c.virtualWidth, TOLERANCE);
        EXPECT_NEAR(visible->Size().y, c.virtualHeight, TOLERANCE);

        EXPECT_EQ(cover->left->Object().ActiveSelf(), c.sideBars);
        EXPECT_EQ(cover->right->Object().ActiveSelf(), c.sideBars);
        EXPECT_EQ(cover->above->Object().ActiveSelf(), c.topBars);
        EXPECT_EQ(cover->below->Object().ActiveSelf(), c.topBars);
        // Lengths are compared only for bars that are shown; for hidden bars the test demands
        // nothing but that they are inactive.
        if (c.sideBars) {
            EXPECT_NEAR(cover->left->Size().x, c.gap, TOLERANCE);
            EXPECT_NEAR(cover->right->Size().x, c.gap, TOLERANCE);
        }
        if (c.topBars) {
            EXPECT_NEAR(cover->above->Size().y, c.gap, TOLERANCE);
            EXPECT_NEAR(cover->below->Size().y, c.gap, TOLERANCE);
        }
    }
}

// Build leaves each side bar at exactly 120, the gap of this screen. Updating again with nothing
// changed finds the gap already covered and sets 800, so UpdateCover is not idempotent: the first
// and second call on the same screen give different lengths.
TEST_F(ScreenFitTest, ABarAlreadyCoveringItsGapTakesTheFixedLength)
{
    Build(1536, 2048);
    ASSERT_NEAR(cover->left->Size().x, 120.0f, TOLERANCE);
    cover->UpdateCover();
    EXPECT_FLOAT_EQ(cover->left->Size().x, 800.0f);
    EXPECT_FLOAT_EQ(cover->right->Size().x, 800.0f);
}

TEST_F(ScreenFitTest, OnlyAChangedScreenSizeRefits)
{
    Build(1080, 1920);
    int fits = 0;
    // Subscribed after Build, so events raised by the first fit are not counted.
    auto counting = fit->onScreenSizeChanged.Subscribe([&fits] { ++fits; });
    Advance(1.0);
    EXPECT_EQ(fits, 0);

    // The same width with more height takes the visible height from 1280 to 1600, past the limit
    // of 1560, so one frame must enlarge the camera, resize the canvas and show the upper bar.
    world().GetPlatform().SetScreenSize(1080, 2400);
    Frame();
    EXPECT_EQ(fits, 1);
    EXPECT_NEAR(camera->orthographicSize, 8.0f, TOLERANCE);
    EXPECT_NEAR(visible->Size().y, 1600.0f, TOLERANCE) << "listeners resized with the fit";
    EXPECT_TRUE(cover->above->Object().ActiveSelf());
    Advance(1.0);
    EXPECT_EQ(fits, 1);
}

// The design edges lie at 3.6 and 6.4 from the centre, and a margin is measured inwards: left
// gives -3.6 + 0.5 = -3.1, top gives 6.4 - 0.4 = 6.0. The axis without a margin keeps its authored
// 1.0, and z stays 2.0.
TEST_F(ScreenFitTest, MarginsFromTheDesignEdges)
{
    Build(1080, 1920);
    const struct {
        const char* name;
        std::function<void(Vantorel::MarginObject&)> author;
        engine::Vec3 expected;
    } cases[] = {
        {"left", [](auto& m) { m.isMarginLeft = true; m.marginLeft = 0.5f; }, {-3.1f, 1.0f, 2.0f}},
        {"right", [](auto& m) { m.isMarginRight = true; m.marginRight = 0.5f; }, {3.1f, 1.0f, 2.0f}},
        {"top", [](auto& m) { m.isMarginTop = true; m.marginTop = 0.4f; }, {1.0f, 6.0f, 2.0f}},
        {"bottom", [](auto& m) { m.isMarginBottom = true; m.marginBottom = 0.4f; }, {1.0f, -6.0f, 2.0f}},
        {"left and right: right wins",
         [](auto& m) {
             // Both margins write x. The left one alone would give -3.1; the right one decides,
             // with 3.6 - 1.0 = 2.6.
             m.isMarginLeft = m.isMarginRight = true;
             m.marginLeft = 0.5f;
             m.marginRight = 1.0f;
         },
         {2.6f, 1.0f, 2.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& object = world().CreateObject("Marked");
        object.SetPosition({1.0f, 1.0f, 2.0f});
        // The margins are set after the component joins an active object, so they must not be read
        // before the frame that follows.
        c.author(object.AddComponent<Vantorel::MarginObject>());
        Frame();
        EXPECT_NEAR(object.Position().x, c.expected.x, TOLERANCE);
        EXPECT_NEAR(object.Position().y, c.expected.y, TOLERANCE);
        EXPECT_FLOAT_EQ(object.Position().z, c.expected.z);
    }
}

TEST_F(ScreenFitTest, OutOfScreenIsStrictlyBeyondTheDesignEdge)
{
    Build(1080, 1920);
    // A point exactly on an edge still counts as inside. Padding moves the edge outwards: 3.6 +
    // 0.5 = 4.1, so 4.0 is inside and 4.2 is out. Depth plays no part, as the point with z 9
    // shows.
    const struct {
        engine::Vec3 point;
        float padding;
        bool out;
    } cases[] = {
        {{3.6f, 0.0f}, 0.0f, false},   {{3.61f, 0.0f}, 0.0f, true},  {{0.0f, -6.4f}, 0.0f, false},
        {{0.0f, -6.41f}, 0.0f, true},  {{-3.6f, 6.4f, 9.0f}, 0.0f, false}, {{4.0f, 0.0f}, 0.5f, false},
        {{4.2f, 0.0f}, 0.5f, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Vantorel::CUtils::IsOutOfScreen(c.point, c.padding), c.out)
            << c.point.x << ", " << c.point.y << " padding " << c.padding;
    }
}

// Pins down that the two components derive their bounds in opposite order from the same authored
// limits. Aspects are width over height: 1280/720 = 1.778 and 1280/900 = 1.422. Code shared
// between them would have to keep this difference.
TEST_F(ScreenFitTest, LandscapeRangesPairTheHeightsDifferently)
{
    world().GetPlatform().SetScreenSize(2400, 1080);
    auto& cameraObject = world().CreateObject("Camera");
    cameraObject.SetActive(false);
    cameraObject.AddComponent<engine::Camera>();
    // Generic so that the camera and the rectangle, two different types, receive exactly the same
    // limits and only their own arithmetic can differ.
    const auto author = [](auto& fitting) {
        fitting.landscape = true;
        fitting.minWidth = fitting.maxWidth = 1280.0f;
        fitting.minHeight = 720.0f;
        fitting.maxHeight = 900.0f;
    };
    auto& landscapeCamera = cameraObject.AddComponent<Vantorel::CCamera>();
    author(landscapeCamera);
    auto& rectObject = world().CreateObject("Rect");
    rectObject.AddComponent<engine::RectTransform>();
    auto& limited = rectObject.AddComponent<Vantorel::LimitRectSize>();
    author(limited);
    cameraObject.SetActive(true);
    Frame();

    EXPECT_NEAR(landscapeCamera.minAspect, 1280.0f / 720.0f, TOLERANCE) << "camera: smaller height, lower bound";
    EXPECT_NEAR(landscapeCamera.maxAspect, 1280.0f / 900.0f, TOLERANCE);
    EXPECT_NEAR(limited.minAspect, 1280.0f / 900.0f, TOLERANCE) << "rectangle: larger height, lower bound";
    EXPECT_NEAR(limited.maxAspect, 1280.0f / 720.0f, TOLERANCE);
    // 2400 / 1080 = 2.222 is above the rectangle's range: the width shrinks to fit.
    EXPECT_NEAR(limited.rectTransform->Size().x, (1280.0f / 720.0f) * 1280.0f / (2400.0f / 1080.0f), 0.01f);
    // With numbers: the width is 1.778 * 1280 / 2.222 = 1024, and the height 1024 / 1.778 = 576.
    // The tolerance is wider than elsewhere, as several float divisions are chained.
    EXPECT_NEAR(limited.rectTransform->Size().y, limited.rectTransform->Size().x / (1280.0f / 720.0f), 0.01f);
}

// Moves its object during the frame's updates.
class Mover final : public engine::Behaviour<Mover> {
public:
    engine::Vec3 to;
    // Writes the position anew in every update, so a clamp that ran earlier in the frame would be
    // overwritten and the test would see the unclamped value.
    void Update() override { Object().SetPosition(to); }
};

TEST_F(ScreenFitTest, APositionIsClampedAfterTheFramesOtherWork)
{
    auto& object = world().CreateObject("Limited");
    auto& mover = object.AddComponent<Mover>();
    auto& limit = object.AddComponent<Vantorel::LimitPosition>();
    limit.minXAndY = {-1.0f, -2.0f};
    limit.maxXAndY = {1.0f, 2.0f};
    // Each axis is clamped on its own and z passes through: (5, -5, 3) becomes (1, -2, 3), while a
    // point inside the limits is left as it is.
    const struct {
        engine::Vec3 movedTo;
        engine::Vec3 clamped;
    } cases[] = {
        {{5.0f, -5.0f, 3.0f}, {1.0f, -2.0f, 3.0f}},
        {{0.5f, 1.5f, -1.0f}, {0.5f, 1.5f, -1.0f}},
        {{-9.0f, 9.0f, 0.0f}, {-1.0f, 2.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        mover.to = c.movedTo;
        Frame();
        // Exact comparison works because each expected coordinate is either a limit or the input
        // itself, with no rounding between.
        EXPECT_EQ(object.Position(), c.clamped);
    }
}

TEST_F(ScreenFitTest, SceneLoadsRebindWithoutDuplicateListeners)
{
    world().RegisterScene(0, "Fitted", [](engine::World& w) {
        auto& cameraObject = w.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<engine::Camera>();
        // Only the maximum height is authored here, so the 1600 expected at the end also rests on
        // the default values of the other limits.
        cameraObject.AddComponent<UICamera>().maxHeight = 1560.0f;
        auto& canvas = w.CreateObject("SceneCanvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<Vantorel::CanvasRefiner>();
        canvas.AddComponent<Vantorel::Cover>();
    });
    auto& persistent = world().CreateObject("PersistentCanvas");
    auto& rect = persistent.AddComponent<engine::RectTransform>();
    auto& canvas = persistent.AddComponent<engine::Canvas>();
    persistent.AddComponent<Vantorel::CanvasRefiner>().isFullScreen = true;
    persistent.AddComponent<Vantorel::DDOLCameraUI>();
    // Must come before the first load, which would otherwise take this canvas away with the old
    // scene's objects.
    world().DontDestroyOnLoad(persistent);

    // The first load binds the surviving canvas to a camera; the second replaces that camera, so a
    // stale binding or a repeated subscription would show only then.
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        world().LoadSceneNow(0);
        Frame();
        EXPECT_EQ(canvas.camera, engine::Camera::Main(world())) << "drawn through this scene's camera";
        // The scene's refiner, its cover and the surviving refiner make three, and the number must
        // not grow with the second load.
        EXPECT_EQ(UICamera::instance->onScreenSizeChanged.ListenerCount(), 3u)
            << "one listener per fitting component, however often each subscribed";
    }
    world().GetPlatform().SetScreenSize(1080, 2400);
    Frame();
    EXPECT_NEAR(rect.Size().y, 1600.0f, TOLERANCE) << "the survivor follows the new scene's camera";
}

} // namespace
