/*
 * Turns screen and design sizes into aspect ratios and clamps them, as functions that keep no
 * state. Ratios are comparable only when taken with the same landscape flag, since portrait
 * divides height by width and landscape width by height.
 */
#include "framework/screen/FitRange.h"

#include "engine/core/Platform.h"

#include <algorithm>

namespace Vantorel::aspectfit {

float ScreenAspect(const engine::Platform& platform, bool landscape)
{
    const auto w = static_cast<float>(platform.ScreenWidth());
    const auto h = static_cast<float>(platform.ScreenHeight());
    return landscape ? w / h : h / w;
}

float Clamp(float aspect, Range range)
{
    if (aspect < range.min) {
        return range.min;
    }
    if (aspect > range.max) {
        return range.max;
    }
    return aspect;
}

Range AspectRange(bool landscape, LandscapePairing pairing, float minWidth, float maxWidth, float minHeight,
                  float maxHeight)
{
    if (!landscape) {
        return {minHeight / std::max(minWidth, maxWidth), maxHeight / std::min(minWidth, maxWidth)};
    }
    // Widths 1280 to 1440 with heights 720 to 800 give about 1.78 to 1.8 here, but 1.6 to 2 in the
    // pairing below.
    if (pairing == LandscapePairing::Camera) {
        return {minWidth / std::min(minHeight, maxHeight), maxWidth / std::max(minHeight, maxHeight)};
    }
    return {minWidth / std::max(minHeight, maxHeight), maxWidth / std::min(minHeight, maxHeight)};
}

bool DesignSizesPositive(float minWidth, float maxWidth, float minHeight, float maxHeight)
{
    return minWidth > 0.0f && maxWidth > 0.0f && minHeight > 0.0f && maxHeight > 0.0f;
}

} // namespace Vantorel::aspectfit
