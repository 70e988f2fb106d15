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
    static void DeclareFields(FieldList& fields)
    {
        Graphic::DeclareFields(fields);
        fields.Sprite("sprite", &Image::sprite)
            .Field("raycastTarget", &Image::raycastTarget)
            .Field("fillAmount", &Image::fillAmount)
            .Operation("SetNativeSize", &Image::SetNativeSize);
    }
};

} // namespace engine
