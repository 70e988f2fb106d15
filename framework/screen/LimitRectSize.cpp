/*
 * Resizes a rectangle each frame so that its shape follows the screen within authored limits.
 * Start derives the aspect range once and Update applies it to the current screen, doing nothing
 * until Start has found the sizes valid.
 */
#include "framework/screen/LimitRectSize.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/screen/FitRange.h"

namespace Vantorel {

void LimitRectSize::Start()
{
    matchWidth = matchWidthHeight == 0;
    // The lookup replaces whatever the declared field was given.
    rectTransform = GetComponent<engine::RectTransform>();
    valid = aspectfit::DesignSizesPositive(minWidth, maxWidth, minHeight, maxHeight);
    if (!valid) {
        engine::LogLine("LimitRectSize on " + Object().Name() + ": sizes must be above zero; rectangle left as is");
        return;
    }
    const auto range = aspectfit::AspectRange(landscape, aspectfit::LandscapePairing::Rect, minWidth, maxWidth,
                                              minHeight, maxHeight);
    minAspect = range.min;
    maxAspect = range.max;
}

void LimitRectSize::Update()
{
    if (!valid) {
        return;
    }
    aspect = aspectfit::ScreenAspect(GetWorld().GetPlatform(), landscape);
    const float a = aspectfit::Clamp(aspect, {minAspect, maxAspect});
    if (!landscape) {
        if (matchWidth) {
            // At the default sizes both bounds are 1280 / 720 = 1.778. A screen of aspect 1.6 then
            // gives a width of 1.6 * 720 / 1.778 = 648 and a height of 1152, which fits a view 720
            // wide and 1152 high.
            width = aspect < minAspect ? aspect * minWidth / minAspect : minWidth;
            height = a * width;
        } else {
            // Here a screen taller than the range costs height instead: aspect 2 gives about 1138
            // high and 640 wide.
            height = aspect > maxAspect ? maxAspect * minHeight / aspect : minHeight;
            width = height / a;
        }
    } else {
        if (matchWidth) {
            // Landscape aspect grows with width, so the bound that triggers the shrinking is the
            // opposite one from portrait.
            width = aspect > maxAspect ? maxAspect * minWidth / aspect : minWidth;
            height = width / a;
        } else {
            height = aspect < minAspect ? aspect * minHeight / minAspect : minHeight;
            width = a * height;
        }
    }
    if (rectTransform != nullptr) {
        rectTransform->SetSize({width, height});
    }
}

void LimitRectSize::DeclareFields(engine::FieldList& fields)
{
    fields.Field("landscape", &LimitRectSize::landscape)
        .Field("matchWidthHeight", &LimitRectSize::matchWidthHeight)
        .Field("minWidth", &LimitRectSize::minWidth)
        .Field("minHeight", &LimitRectSize::minHeight)
        .Field("maxWidth", &LimitRectSize::maxWidth)
        .Field("maxHeight", &LimitRectSize::maxHeight)
        .Field("rectTransform", &LimitRectSize::rectTransform);
}

} // namespace Vantorel
