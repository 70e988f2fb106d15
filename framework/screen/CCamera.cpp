/*
 * Turns the screen's aspect into an orthographic size. Awake checks the design sizes and derives
 * the allowed aspect range once; each fit clamps the aspect to it for the design extents, sets the
 * camera, then works out the visible size and tells listeners. Update polls the pixel size to find
 * when to refit.
 */
#include "framework/screen/CCamera.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/screen/FitRange.h"

namespace Vantorel {

using aspectfit::VIRTUAL_PER_HALF_UNIT;

void CCamera::Awake()
{
    cam = GetComponent<engine::Camera>();
    matchWidth = minWidth == maxWidth;
    valid = aspectfit::DesignSizesPositive(minWidth, maxWidth, minHeight, maxHeight);
    if (!valid) {
        engine::LogLine("CCamera on " + Object().Name() + ": design sizes must be above zero; camera left unfitted");
        return;
    }
    const auto range = aspectfit::AspectRange(landscape, aspectfit::LandscapePairing::Camera, minWidth, maxWidth,
                                              minHeight, maxHeight);
    minAspect = range.min;
    maxAspect = range.max;
    UpdateCamera();
}

void CCamera::Update()
{
    const auto& platform = GetWorld().GetPlatform();
    if (platform.ScreenWidth() != screenWidth || platform.ScreenHeight() != screenHeight) {
        UpdateCamera();
    }
}

void CCamera::UpdateCamera()
{
    const auto& platform = GetWorld().GetPlatform();
    // Recorded before the valid test, or Update would call again every frame for a camera with
    // unusable sizes.
    screenWidth = platform.ScreenWidth();
    screenHeight = platform.ScreenHeight();
    if (!valid) {
        return;
    }
    aspect = aspectfit::ScreenAspect(platform, landscape);
    if (landscape) {
        SetUpForLandscape();
    } else {
        SetUpForPortrait();
    }
    virtualHeight = halfHeight * VIRTUAL_PER_HALF_UNIT;
    // Portrait aspect is height over width, landscape width over height, hence the division in one
    // and the product in the other.
    virtualWidth = landscape ? virtualHeight * aspect : virtualHeight / aspect;
    onScreenSizeChanged.Invoke();
}

void CCamera::SetUpForPortrait()
{
    // With a 720 x 1280 design the half-extents are 3.6 and 6.4. A 1080 x 2340 screen has aspect
    // 2.167, above 1.778, so the half-height becomes 2.167 * 3.6 = 7.8 and 720 x 1560 is visible.
    const float a = aspectfit::Clamp(aspect, {minAspect, maxAspect});
    if (matchWidth) {
        width = minWidth / VIRTUAL_PER_HALF_UNIT;
        height = a * width;
    } else {
        height = minHeight / VIRTUAL_PER_HALF_UNIT;
        width = height / a;
    }
    // Taller than allowed: keep the full design width, show more above and below.
    SetHalfHeight(aspect < maxAspect ? height : aspect * width);
}

void CCamera::SetUpForLandscape()
{
    // For a 1280 x 720 design on a 4:3 screen, 1.333 is below 1.778, so the half-height is 6.4 /
    // 1.333 = 4.8 instead of 3.6.
    const float a = aspectfit::Clamp(aspect, {minAspect, maxAspect});
    if (matchWidth) {
        width = minWidth / VIRTUAL_PER_HALF_UNIT;
        height = width / a;
    } else {
        height = minHeight / VIRTUAL_PER_HALF_UNIT;
        width = a * height;
    }
    // Narrower than allowed: keep the full design width, show more above and below.
    SetHalfHeight(aspect < minAspect ? width / aspect : height);
}

void CCamera::SetHalfHeight(float value)
{
    // Kept even without a camera, since UpdateCamera derives the virtual sizes from it.
    halfHeight = value;
    if (cam != nullptr) {
        cam->orthographicSize = value;
    }
}

void CCamera::DeclareFields(engine::FieldList& fields)
{
    fields.Field("landscape", &CCamera::landscape)
        .Field("minWidth", &CCamera::minWidth)
        .Field("maxWidth", &CCamera::maxWidth)
        .Field("minHeight", &CCamera::minHeight)
        .Field("maxHeight", &CCamera::maxHeight)
        .Runtime("cam", &CCamera::cam)
        .Operation("UpdateCamera", &CCamera::UpdateCamera);
}

} // namespace Vantorel
