#pragma once

#include "engine/core/Graphic.h"

#include <string>

namespace engine {

// A UI picture stretched over its RectTransform. An image without a sprite
// is a plain rectangle of its colour (fades, cover bars).
class Image final : public Behaviour<Image, Graphic> {
public:
    std::string sprite;
    bool raycastTarget = true;
    // Share of the picture shown from the left (0 to 1), for bars.
    float fillAmount = 1.0f;

    // Size the rectangle to the sprite's native size.
    void SetNativeSize();
};

} // namespace engine
