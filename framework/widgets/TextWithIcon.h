#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}

namespace Vantorel {

// Keeps an icon beside a text whose length changes: left or right of it, at
// a distance that grows with the number of characters.
class TextWithIcon final : public engine::Behaviour<TextWithIcon> {
public:
    engine::GameObject* icon = nullptr;
    engine::Text* text = nullptr;
    bool isLeft = true;
    int lastLenght = 0; // characters at the last placement

    // Place the icon for the text's current length and size.
    void UpdateIconPosition();

    // Re-place the icon when the text's length changed since the last step.
    void FixedUpdate() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
