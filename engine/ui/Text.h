#pragma once

#include "engine/core/Graphic.h"

#include <string>

namespace engine {

// A UI text drawn in its RectTransform with the game's font (DejaVu Sans).
class Text final : public Behaviour<Text, Graphic> {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    int fontSize = 32; // in canvas pixels
    bool bold = false;
    Align alignment = Align::Center;
    bool raycastTarget = false;

    // Width of the text on one line at its size, from the font's metrics.
    [[nodiscard]] float PreferredWidth() const;
    [[nodiscard]] float PreferredHeight() const;
    static void DeclareFields(FieldList& fields)
    {
        Graphic::DeclareFields(fields);
        fields.Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("bold", &Text::bold)
            .Enum("alignment", &Text::alignment, {{"Left", Align::Left}, {"Center", Align::Center}, {"Right", Align::Right}})
            .Field("raycastTarget", &Text::raycastTarget);
    }
};

} // namespace engine
