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

// The eased fraction of a tween at linear fraction t in [0, 1].
[[nodiscard]] float Evaluate(Ease ease, float t);

} // namespace engine
