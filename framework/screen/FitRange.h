#pragma once

namespace engine {
class Platform;
}

// The arithmetic the screen-fitting components share.
namespace Vantorel::aspectfit {

// Full extent in virtual pixels of a half-extent in world units (2 × 100).
inline constexpr float VIRTUAL_PER_HALF_UNIT = 200.0f;

struct Range final {
    float min = 0.0f;
    float max = 0.0f;
};

// Screen height ÷ width in portrait, width ÷ height in landscape.
[[nodiscard]] float ScreenAspect(const engine::Platform& platform, bool landscape);

// Below the range gives min, else above it gives max (min wins for a
// reversed range, where std::clamp would be undefined).
[[nodiscard]] float Clamp(float aspect, Range range);

// How a landscape range pairs the design heights with its bounds. The camera
// puts the smaller height with the lower bound, LimitRectSize the larger one
// (as portrait does); with equal heights both agree. Both are kept: screens
// authored against either pairing must fit as they were tuned.
enum class LandscapePairing { Camera, Rect };

// The allowed aspect range of a design size range.
[[nodiscard]] Range AspectRange(bool landscape, LandscapePairing pairing, float minWidth, float maxWidth,
                                float minHeight, float maxHeight);

// Every authored design size is above zero (else the ratios are meaningless).
[[nodiscard]] bool DesignSizesPositive(float minWidth, float maxWidth, float minHeight, float maxHeight);

} // namespace Vantorel::aspectfit
