#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
}

namespace Vantorel {

// Text setting on scene objects. A text that shortens numbers
// (TrimNumberText on the same object) applies its shortening to what is set.
class CExtension final {
public:
    CExtension() = delete;

    // Set the text of the text element on the object; nothing when it has none.
    static void SetText(engine::GameObject& object, const std::string& value);
    // The same for an object that may be missing (nothing then).
    static void SetText(engine::GameObject* object, const std::string& value);
    // Set the text of a text element.
    static void SetText(engine::Text& text, const std::string& value);
    // Show preFix followed by MM:SS of `time` seconds; whole hours are dropped
    // (3725 shows 02:05) and a negative time shows 00:00.
    static void SetTimeText(engine::Text& text, const std::string& preFix, int time);
    // The MM:SS form SetTimeText shows.
    [[nodiscard]] static std::string MinutesSeconds(int time);
    // The tint of a button whose action would be refused now.
    static constexpr engine::Color REFUSED_TINT{0.6f, 0.6f, 0.6f, 1.0f};
    // Dim the button's image while its action would be refused, plain
    // otherwise; the button keeps taking presses, so that it can say why.
    static void SetRefusedLook(engine::Image* look, bool refused);
    // The width at which a bar's fill is full: that of the bar it sits in (its
    // parent), as the scene lays it out; 0 without both rectangles.
    [[nodiscard]] static float FullBarWidth(const engine::GameObject& fill);
};

} // namespace Vantorel
