/*
 * Paints one frame of a world through an SDL renderer: a draw list is built from the world, the
 * target is cleared to its background, then the world sprites are drawn and the UI elements over
 * them, in list order. Overlay items go on in a separate call that doesn't clear, so it has to
 * come after the main draw to be seen. Clip, blend mode and draw colour stay set on the renderer,
 * and tint and scale mode on the texture, so drawing code sets what it needs instead of relying on
 * the item before.
 */
#include "engine/sdl/SceneRenderer.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::sdl {

namespace {

// Turns a 0 to 1 colour part into a byte, rounding to nearest: 0.5 gives 127.5 and so 128, while
// 1.7 is clamped to 255.
Uint8 Channel(float v)
{
    // NaN would pass through the clamp and has no defined integer value. Infinity also ends here,
    // as 0 and not 255.
    if (!std::isfinite(v)) {
        return 0;
    }
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_FRect ToSdl(const DrawList::ScreenRect& r)
{
    return {r.x, r.y, r.width, r.height};
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer& renderer_)
    : renderer(renderer_), sprites(renderer_), texts(renderer_, TextMetrics::FontFile(false), TextMetrics::FontFile(true))
{
    SDL_RendererInfo info{};
    // A failed query counts as not software, which keeps filtering on for turned sprites.
    software = SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SceneRenderer::Draw(World& world)
{
    // Entries point at the world's components, so the world must not change while the loops run.
    const DrawList list(world);
    const Color bg = list.Background();
    // Clearing ignores the clip rectangle but the sprites after it don't: a leftover clip would
    // cut them.
    SDL_RenderSetClipRect(&renderer, nullptr);
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
    SDL_RenderClear(&renderer);
    for (const auto& sprite : list.Sprites()) {
        DrawSprite(world, sprite);
    }
    for (const auto& element : list.Elements()) {
        Clip(element);
        // An element without an image is taken as text, and DrawText follows its text pointer
        // unchecked.
        if (element.image != nullptr) {
            DrawImage(world, element);
        } else {
            DrawText(element);
        }
    }
    SDL_RenderSetClipRect(&renderer, nullptr);
    sprites.EndFrame();
    texts.EndFrame();
}

void SceneRenderer::DrawOverlay(World& world, const std::vector<Overlay::Item>& items)
{
    if (items.empty()) {
        return;
    }
    SDL_RenderSetClipRect(&renderer, nullptr);
    auto& catalog = world.Get<SpriteCatalog>();
    for (const auto& item : items) {
        const SDL_FRect dst{item.rect.x, item.rect.y, item.rect.width, item.rect.height};
        // Written as a negation so that a NaN size is skipped too.
        if (!(dst.w > 0.0f && dst.h > 0.0f)) {
            continue;
        }
        const Color& c = item.color;
        switch (item.kind) {
        case Overlay::Item::Kind::Fill:
            SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(&renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
            SDL_RenderFillRectF(&renderer, &dst);
            break;
        case Overlay::Item::Kind::Picture:
            if (SDL_Texture* texture = sprites.Get(catalog, item.sprite, {dst.w, dst.h})) {
                Tint(texture, c);
                SDL_RenderCopyF(&renderer, texture, nullptr, &dst);
            }
            break;
        case Overlay::Item::Kind::Label: {
            if (!(item.fontPixels >= 1.0f)) {
                break;
            }
            // Capping before rounding keeps the value within int, even for an infinite size.
            const int pixelSize = static_cast<int>(std::lround(std::min(item.fontPixels, 4096.0f)));
            const auto rendered = texts.Get(item.text, pixelSize, item.bold, Text::Align::Center);
            if (rendered.texture != nullptr) {
                const auto w = static_cast<float>(rendered.width);
                const auto h = static_cast<float>(rendered.height);
                // The label keeps its texture's size and is centred, not stretched; a longer one
                // sticks out equally on both sides.
                const SDL_FRect at{std::round(dst.x + (dst.w - w) * 0.5f), std::round(dst.y + (dst.h - h) * 0.5f), w, h};
                Tint(rendered.texture, c);
                SDL_RenderCopyF(&renderer, rendered.texture, nullptr, &at);
            }
            break;
        }
        }
    }
}

// The modulation stays on the texture, which other items may share, so it is set again before each
// copy.
void SceneRenderer::Tint(SDL_Texture* texture, const Color& color)
{
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

void SceneRenderer::Clip(const DrawList::UiElement& element)
{
    if (!element.clipped) {
        SDL_RenderSetClipRect(&renderer, nullptr);
        return;
    }
    const auto& c = element.clip;
    // Edges are rounded outwards to keep partly covered pixels: x 10.4 and width 5.2 give left 10,
    // right 16, width 6.
    const int left = static_cast<int>(std::floor(c.x));
    const int top = static_cast<int>(std::floor(c.y));
    const SDL_Rect rect{left, top, std::max(0, static_cast<int>(std::ceil(c.x + c.width)) - left),
                        std::max(0, static_cast<int>(std::ceil(c.y + c.height)) - top)};
    SDL_RenderSetClipRect(&renderer, &rect);
}

void SceneRenderer::DrawSprite(World& world, const DrawList::WorldSprite& sprite)
{
    auto& catalog = world.Get<SpriteCatalog>();
    const std::string& id = sprite.renderer->sprite;
    SDL_Texture* texture = sprites.Get(catalog, id, sprite.size);
    if (texture == nullptr) {
        return;
    }
    Tint(texture, sprite.color);
    const SDL_FRect dst{sprite.center.x - sprite.size.x * 0.5f, sprite.center.y - sprite.size.y * 0.5f, sprite.size.x,
                        sprite.size.y};
    const int flip = (sprite.flipX ? SDL_FLIP_HORIZONTAL : 0) | (sprite.flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL's software rotation with filtering costs three times the plain one;
    // the texture is already rasterised at about the drawn size, so turned
    // sprites are sampled plainly there.
    const bool turned = std::abs(std::remainder(sprite.angle, 360.0f)) > 0.01f;
    // Set on both paths, or a turned sprite would leave its plain sampling to the next upright
    // one. An angle of 359.995 has remainder -0.005 and counts as upright.
    SDL_SetTextureScaleMode(texture, software && turned ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopyExF(&renderer, texture, nullptr, &dst, sprite.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SceneRenderer::DrawImage(World& world, const DrawList::UiElement& element)
{
    SDL_FRect dst = ToSdl(element.rect);
    // The fill shortens the bar from the right; at 0 nothing is drawn.
    dst.w *= element.fill;
    if (!(dst.w > 0.0f && dst.h > 0.0f)) {
        return;
    }
    const Image& image = *element.image;
    if (image.sprite.empty()) {
        // Blending an opaque fill would only cost time (software blends per pixel).
        SDL_SetRenderDrawBlendMode(&renderer, element.color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const Color& c = element.color;
        SDL_SetRenderDrawColor(&renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
        SDL_RenderFillRectF(&renderer, &dst);
        return;
    }
    auto& catalog = world.Get<SpriteCatalog>();
    // Asks for the full size, not the filled one, so a moving bar keeps requesting the same
    // picture size.
    SDL_Texture* texture = sprites.Get(catalog, image.sprite, {element.rect.width, element.rect.height});
    if (texture == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    // The share is taken from the texture's real width: 200 pixels at fill 0.25 give 50 source
    // columns.
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // A bar shows the left share of its picture, not a squeezed whole one.
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * element.fill))), height};
    Tint(texture, element.color);
    SDL_RenderCopyF(&renderer, texture, &src, &dst);
}

void SceneRenderer::DrawText(const DrawList::UiElement& element)
{
    const Text& text = *element.text;
    const float scaled = static_cast<float>(text.fontSize) * element.pixelScale;
    if (!(scaled >= 1.0f)) {
        return;
    }
    const int pixelSize = static_cast<int>(std::lround(std::min(scaled, 4096.0f)));
    const auto rendered = texts.Get(text.text, pixelSize, text.bold, text.alignment);
    if (rendered.texture == nullptr) {
        return;
    }
    const auto& r = element.rect;
    const auto w = static_cast<float>(rendered.width);
    const auto h = static_cast<float>(rendered.height);
    // With x 20, width 200 and a text 60 wide, centred starts at 90, left at 20 and right at 160.
    float x = r.x + (r.width - w) * 0.5f;
    if (text.alignment == Text::Align::Left) {
        x = r.x;
    } else if (text.alignment == Text::Align::Right) {
        x = r.x + r.width - w;
    }
    // Whole-pixel positions keep the glyphs from being blurred by filtering.
    const SDL_FRect dst{std::round(x), std::round(r.y + (r.height - h) * 0.5f), w, h};
    Tint(rendered.texture, element.color);
    SDL_RenderCopyF(&renderer, rendered.texture, nullptr, &dst);
}

} // namespace engine::sdl
