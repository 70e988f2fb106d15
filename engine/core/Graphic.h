#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Anything drawn with a colour: sprites, UI images and texts. Animators fade
// a graphic through its colour's alpha.
class Graphic : public Component {
public:
    Color color = Color::White();
    static void DeclareFields(FieldList& fields) { fields.Field("color", &Graphic::color); }
};

} // namespace engine
