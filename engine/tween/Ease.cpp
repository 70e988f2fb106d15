/*
 * Holds the curves behind Ease and the table of their authored names. Evaluate in the header
 * answers the linear case inside (0, 1) itself and sends the rest to EvaluateCurve, which pins
 * both ends and picks a formula.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float PI = std::numbers::pi_v<float>;
// Sets how far the back curves overshoot: with this value OutBack peaks at about 1.1 before it
// settles at 1.
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;

// Four arcs of one parabola that meet at 1. The first gets there at t = 1/d, as n equals d * d;
// the later ones dip to 0.75, 0.9375 and 0.984375, and the last is back at 1 when t = 1.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
} // namespace

const std::vector<std::pair<const char*, Ease>>& EaseNames()
{
    static const std::vector<std::pair<const char*, Ease>> names = {
        {"linear", Ease::Linear},           {"easeInSine", Ease::InSine},       {"easeOutSine", Ease::OutSine},
        {"easeInOutSine", Ease::InOutSine}, {"easeInQuad", Ease::InQuad},       {"easeOutQuad", Ease::OutQuad},
        {"easeInOutQuad", Ease::InOutQuad}, {"easeInCubic", Ease::InCubic},     {"easeOutCubic", Ease::OutCubic},
        {"easeInOutCubic", Ease::InOutCubic}, {"easeInBack", Ease::InBack},     {"easeOutBack", Ease::OutBack},
        {"easeInOutBack", Ease::InOutBack}, {"easeOutBounce", Ease::OutBounce}, {"easeOutElastic", Ease::OutElastic},
    };
    return names;
}

float detail::EvaluateCurve(Ease ease, float t)
{
    if (!(t > 0.0f)) {
        return 0.0f; // also NaN
    }
    // Pinning the ends makes every curve start at exactly 0 and finish at exactly 1, which the
    // elastic formula alone would not.
    if (t >= 1.0f) {
        return 1.0f;
    }
    // Runs from -1 to 0, so the out curves are written as a distance from the end. Both halves of
    // InOutQuad give 0.5 at t = 0.5.
    const float u = t - 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * PI * 0.5f);
    case Ease::OutSine:
        return std::sin(t * PI * 0.5f);
    case Ease::InOutSine:
        return -(std::cos(PI * t) - 1.0f) * 0.5f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - u * u;
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f + u * u * u;
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f + 4.0f * u * u * u;
    case Ease::InBack:
        return t * t * ((BACK + 1.0f) * t - BACK);
    case Ease::OutBack:
        return 1.0f + u * u * ((BACK + 1.0f) * u + BACK);
    case Ease::InOutBack: {
        const float s = 2.0f * t;
        if (s < 1.0f) {
            return 0.5f * s * s * ((BACK_IN_OUT + 1.0f) * s - BACK_IN_OUT);
        }
        // The second half has s in [1, 2), so v runs from -1 up to 0.
        const float v = s - 2.0f;
        return 0.5f * (v * v * ((BACK_IN_OUT + 1.0f) * v + BACK_IN_OUT) + 2.0f);
    }
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * PI / 3.0f)) + 1.0f;
    }
    return t; // a value outside the enumeration eases linearly
}

} // namespace engine
