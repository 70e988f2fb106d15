#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Pages the device shows above the app, outside its scene, as an ad
// network's views do on a phone: a strip over part of the screen, or a
// full-screen page under which the app waits in the background. The owner
// lays its pages out in screen pixels (from the top-left, y down); the window
// draws them after the scene and hands them the touches that land on them,
// and the script driver presses their buttons by name.
class Overlay {
public:
    struct Rect {
        float x = 0.0f; // left
        float y = 0.0f; // top
        float width = 0.0f;
        float height = 0.0f;

        [[nodiscard]] bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
        [[nodiscard]] Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    };
    // One thing to draw. A picture fills its rectangle with a sprite; a label
    // is one line of text centred in its rectangle.
    struct Item {
        enum class Kind : std::uint8_t { Fill, Picture, Label };
        Kind kind = Kind::Fill;
        Rect rect;
        Color color = Color::White(); // the fill, the picture's tint, the text's colour
        std::string sprite;
        std::string text;
        float fontPixels = 0.0f;
        bool bold = false;
    };
    struct Button {
        std::string name;
        Rect rect;
    };

    virtual ~Overlay() = default;

    // What shows on a screen of this size in pixels, back to front; empty when nothing does.
    [[nodiscard]] virtual std::vector<Item> Picture(Vec2 screen) const = 0;
    // The buttons that can be pressed now on such a screen.
    [[nodiscard]] virtual std::vector<Button> Buttons(Vec2 screen) const = 0;
    // Whether a touch at the point lands on a page rather than on the app.
    [[nodiscard]] virtual bool Covers(Vec2 screen, Vec2 point) const = 0;
    // A press and release at a point that a page covers.
    virtual void Tap(Vec2 screen, Vec2 point) = 0;
    // Device time passing while the app waits in the background under a page.
    virtual void Advance(double seconds) = 0;
};

} // namespace engine
