/*
 * Builds one frame's picture in the constructor; afterwards it is only read. World sprites are
 * collected first in sorting order, then each canvas of the UiSystem is walked and its images and
 * texts appended, with positions and sizes converted to screen pixels on the way. Position in each
 * vector is drawing order. Removing what a full-screen cover hides comes last, because it needs
 * every element in place.
 */
#include "engine/ui/DrawList.h"

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <iterator>
#include <cmath>

namespace engine {

namespace {

bool Visible(const Color& c)
{
    return c.a > 0.0f;
}

DrawList::ScreenRect ToScreen(const Canvas& canvas, const Rect& r)
{
    // Canvas y runs up, so the top edge is y + height. The min and abs below keep the result's
    // size from going negative if the corners come out swapped.
    const Vec2 topLeft = canvas.CanvasToScreen({r.x, r.y + r.height});
    const Vec2 bottomRight = canvas.CanvasToScreen({r.x + r.width, r.y});
    return {std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y), std::abs(bottomRight.x - topLeft.x),
            std::abs(bottomRight.y - topLeft.y)};
}

bool Overlap(const Rect& a, const Rect& b)
{
    // The comparisons are strict, so rectangles that only share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

float Fill(float amount)
{
    // NaN and infinities count as an empty fill; clamp alone would let NaN through.
    return std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

} // namespace

std::vector<const SpriteRenderer*> DrawList::SortedSprites(const World& world)
{
    std::vector<const SpriteRenderer*> found;
    for (const auto* renderer : world.FindComponents<SpriteRenderer>()) {
        if (renderer->IsActiveAndEnabled()) {
            found.push_back(renderer);
        }
    }
    // Stable, so renderers of equal order keep the sequence in which the world listed them.
    std::stable_sort(found.begin(), found.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return found;
}

DrawList::DrawList(World& world)
{
    if (const Camera* camera = Camera::Main(world)) {
        background = camera->backgroundColor;
    }
    AddSprites(world);
    for (const Canvas* canvas : world.Get<UiSystem>().Canvases()) {
        AddCanvas(*canvas);
    }
    const auto& platform = world.GetPlatform();
    DropHidden(static_cast<float>(platform.ScreenWidth()), static_cast<float>(platform.ScreenHeight()));
}

void DrawList::DropHidden(float screenWidth, float screenHeight)
{
    // The last plain, fully opaque picture over the whole screen hides all before it.
    for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
        const bool plain = e->image != nullptr && e->image->sprite.empty() && !e->clipped && e->fill >= 1.0f;
        const bool covers = e->rect.x <= 0.0f && e->rect.y <= 0.0f && e->rect.x + e->rect.width >= screenWidth &&
                            e->rect.y + e->rect.height >= screenHeight;
        if (plain && covers && e->color.a >= 1.0f) {
            // Sprites are drawn before every UI element, so a cover at any index hides them all.
            sprites.clear();
            // base() points one past the element, so prev gives the cover itself, which stays.
            // With the cover at index 3, elements 0 to 2 go.
            elements.erase(elements.begin(), std::prev(e.base()));
            return;
        }
    }
}

void DrawList::AddSprites(World& world)
{
    const Camera* camera = Camera::Main(world);
    if (camera == nullptr) {
        return;
    }
    const float ppu = camera->PixelsPerUnit();
    for (const SpriteRenderer* renderer : SortedSprites(world)) {
        const Vec2 size = renderer->WorldSize() * ppu;
        // Written as a negated test so that a NaN size is skipped too.
        if (!(size.x > 0.0f && size.y > 0.0f) || !Visible(renderer->color)) {
            continue;
        }
        const GameObject& object = renderer->Object();
        const Vec3 scale = object.LossyScale();
        WorldSprite sprite;
        sprite.renderer = renderer;
        sprite.center = camera->WorldToScreen(object.Position());
        sprite.size = size;
        sprite.angle = -object.Rotation(); // world turns counter-clockwise with y up
        // The size is positive here, so mirroring has to travel separately, read from the signs of
        // the scale.
        sprite.flipX = scale.x < 0.0f;
        sprite.flipY = scale.y < 0.0f;
        sprite.color = renderer->color;
        sprites.push_back(sprite);
    }
}

void DrawList::AddCanvas(const Canvas& canvas)
{
    const Camera* camera = canvas.RenderCamera();
    // A canvas pixel is a hundredth of a world unit: at 150 pixels per unit it covers 1.5 screen
    // pixels.
    const float pixelScale = camera != nullptr ? camera->PixelsPerUnit() / 100.0f : 1.0f;
    for (const UiNode& node : UiTree::Walk(canvas)) {
        // Both rectangles are still in canvas pixels here, so the test is made before any
        // conversion.
        if (node.clipped && !Overlap(node.rect, node.clip)) {
            continue; // scrolled out of its view
        }
        UiElement element;
        element.canvas = &canvas;
        element.rect = ToScreen(canvas, node.rect);
        element.clipped = node.clipped;
        element.clip = node.clipped ? ToScreen(canvas, node.clip) : ScreenRect{};
        element.pixelScale = pixelScale;
        const auto* image = node.object->GetComponent<Image>();
        if (image != nullptr && image->IsActiveAndEnabled() && Visible(image->color)) {
            UiElement drawn = element;
            drawn.image = image;
            drawn.fill = Fill(image->fillAmount);
            drawn.color = image->color;
            elements.push_back(drawn);
        }
        // Added after the image, so a text on the same object is drawn over its picture.
        const auto* text = node.object->GetComponent<Text>();
        if (text != nullptr && text->IsActiveAndEnabled() && Visible(text->color) && !text->text.empty()) {
            UiElement drawn = element;
            drawn.text = text;
            drawn.color = text->color;
            elements.push_back(drawn);
        }
    }
}

} // namespace engine
