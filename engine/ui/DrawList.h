#pragma once

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

class Canvas;
class Image;
class SpriteRenderer;
class Text;
class World;

// What a frame shows, in the order it is drawn and already placed on the
// screen (pixels from the top-left, y down), so that a backend only draws
// and tests can check the picture without a window.
class DrawList final {
public:
    struct ScreenRect {
        float x = 0.0f; // left
        float y = 0.0f; // top
        float width = 0.0f;
        float height = 0.0f;
    };
    struct WorldSprite {
        const SpriteRenderer* renderer = nullptr;
        Vec2 center;         // screen pixels
        Vec2 size;           // screen pixels, positive
        float angle = 0.0f;  // degrees clockwise on screen
        bool flipX = false;
        bool flipY = false;
        Color color;
    };
    struct UiElement {
        const Canvas* canvas = nullptr;
        const Image* image = nullptr; // exactly one of image and text is set
        const Text* text = nullptr;
        ScreenRect rect;              // the whole rectangle
        bool clipped = false;         // draw only inside `clip`
        ScreenRect clip;
        float fill = 1.0f;            // share shown from the left, 0 to 1
        float pixelScale = 1.0f;      // screen pixels per canvas pixel
        Color color;
    };

    // The world's current picture: sprites through the main camera, then canvases.
    explicit DrawList(World& world);

    // The main camera's background colour (black without one).
    [[nodiscard]] Color Background() const { return background; }
    // World sprites, back to front; empty without a main camera.
    [[nodiscard]] const std::vector<WorldSprite>& Sprites() const { return sprites; }
    // UI images and texts, back to front, drawn after every sprite. What a
    // plain opaque image over the whole screen covers is left out (sprites
    // included), and so is what lies wholly outside its scroll view.
    [[nodiscard]] const std::vector<UiElement>& Elements() const { return elements; }

    // Live sprite renderers by sorting order, equal orders in creation order.
    [[nodiscard]] static std::vector<const SpriteRenderer*> SortedSprites(const World& world);

private:
    void AddSprites(World& world);
    void AddCanvas(const Canvas& canvas);
    // Drop what an opaque cover over the whole screen hides.
    void DropHidden(float screenWidth, float screenHeight);

    Color background = Color::Black();
    std::vector<WorldSprite> sprites;
    std::vector<UiElement> elements;
};

} // namespace engine
