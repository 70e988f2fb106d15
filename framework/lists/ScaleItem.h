#pragma once

namespace Vantorel {

// How a paged view scales the item of the current page: up to `scaleTo`
// over `time` seconds, every other item back to `scaleNormal`.
struct ScaleItem final {
    bool enabled = false;
    float scaleNormal = 1.0f;
    float scaleTo = 1.2f;
    float time = 0.3f;
};

} // namespace Vantorel
