#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    OutBounce, OutElastic,
};

// Every ease with the name scenes author it by ("linear", "easeOutQuad", ...).
[[nodiscard]] const std::vector<std::pair<const char*, Ease>>& EaseNames();

namespace detail {
[[nodiscard]] float EvaluateCurve(Ease ease, float t);
} // namespace detail

// The eased fraction of a tween at linear fraction t in [0, 1]. Every
// flight asks for the linear one every frame: inside the play that is t
// itself, with no call.
[[nodiscard]] inline float Evaluate(Ease ease, float t)
{
    return ease == Ease::Linear && t > 0.0f && t < 1.0f ? t : detail::EvaluateCurve(ease, t);
}

} // namespace engine
