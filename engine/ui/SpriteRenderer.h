#pragma once

#include "engine/core/Graphic.h"

#include <string>

namespace engine {

// A world sprite, drawn centred on its object at the sprite's native size
// (100 virtual pixels to a world unit) times the object's scale. Higher
// sorting orders are drawn on top; equal orders in creation order.
class SpriteRenderer final : public Behaviour<SpriteRenderer, Graphic> {
public:
    std::string sprite; // an id in assets/sprites, without extension
    int sortingOrder = 0;

    // The drawn size in world units (native size times lossy scale).
    [[nodiscard]] Vec2 WorldSize() const;
    static void DeclareFields(FieldList& fields)
    {
        Graphic::DeclareFields(fields);
        fields.Sprite("sprite", &SpriteRenderer::sprite).Field("sortingOrder", &SpriteRenderer::sortingOrder);
    }
};

} // namespace engine
