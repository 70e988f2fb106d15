#pragma once

#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    OutBounce, OutElastic,
};

// The eased fraction of a tween at linear fraction t in [0, 1].
[[nodiscard]] float Evaluate(Ease ease, float t);

} // namespace engine
