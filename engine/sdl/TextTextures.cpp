/*
 * Strings are rendered with SDL_ttf into textures, cached by size, weight, alignment and text. Get
 * looks in the cache, then fetches a font, renders, uploads and stores the result. The cache owns
 * the textures it returns, so callers should ask again each frame; EndFrame drops those long
 * unused, while fonts stay open for the object's life.
 */
#include "engine/sdl/TextTextures.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine::sdl {

namespace {

constexpr int MAX_PIXEL_SIZE = 1024;
// About five seconds at the usual frame rate.
constexpr std::uint64_t KEEP_FRAMES = 300;
constexpr std::uint64_t SWEEP_EVERY = 60;

int WrapAlign(Text::Align align)
{
    switch (align) {
    case Text::Align::Left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case Text::Align::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case Text::Align::Center:
        break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

} // namespace

TextTextures::TextTextures(SDL_Renderer& renderer_, std::string regularFont, std::string boldFont)
    : renderer(renderer_), fontFiles{std::move(regularFont), std::move(boldFont)}
{
}

TTF_Font* TextTextures::Font(int pixelSize, bool bold)
{
    const auto key = std::make_pair(pixelSize, bold);
    if (const auto it = fonts.find(key); it != fonts.end()) {
        return it->second.get();
    }
    FontHandle font(TTF_OpenFont(fontFiles[bold ? 1 : 0].c_str(), pixelSize));
    if (!font && bold) {
        // The bold key gets a font object of its own, so the bold style set here does not affect
        // regular text.
        font.reset(TTF_OpenFont(fontFiles[0].c_str(), pixelSize));
        if (font) {
            TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
        }
    }
    if (!font) {
        LogLine("Font " + fontFiles[bold ? 1 : 0] + " cannot be opened: " + TTF_GetError());
    }
    TTF_Font* raw = font.get();
    fonts.emplace(key, std::move(font)); // a failure is remembered as a null font
    return raw;
}

TextTextures::Rendered TextTextures::Get(const std::string& text, int pixelSize, bool bold, Text::Align align)
{
    if (text.empty() || pixelSize <= 0) {
        return {};
    }
    // Larger requests come back smaller than asked, so callers must use the returned width and
    // height.
    pixelSize = std::min(pixelSize, MAX_PIXEL_SIZE);
    // Colour is not in the key: the text is rendered white and tinted when drawn. The separator
    // keeps digits at the start of the text apart from the alignment number.
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(static_cast<int>(align)) + '|';
    key += text;
    if (auto it = cache.find(key); it != cache.end()) {
        it->second.lastUsed = frame;
        return {it->second.texture.get(), it->second.width, it->second.height};
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (font == nullptr) {
        return {};
    }
    const SDL_Color white{255, 255, 255, 255};
    SurfaceHandle surface;
    if (text.find('\n') != std::string::npos) {
        // Alignment is state of the shared font, so it is set before each multi-line rendering;
        // wrap width 0 breaks lines only at newlines.
        TTF_SetFontWrappedAlign(font, WrapAlign(align));
        surface.reset(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0));
    } else {
        surface.reset(TTF_RenderUTF8_Blended(font, text.c_str(), white));
    }
    TextureHandle texture;
    if (surface) {
        texture.reset(SDL_CreateTextureFromSurface(&renderer, surface.get()));
    }
    if (!texture) {
        // Not cached, so the next call tries again.
        return {};
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    Entry entry{std::move(texture), surface->w, surface->h, frame};
    const Rendered rendered{entry.texture.get(), entry.width, entry.height};
    cache.emplace(std::move(key), std::move(entry));
    return rendered;
}

void TextTextures::EndFrame()
{
    ++frame;
    if (frame % SWEEP_EVERY != 0) {
        return;
    }
    std::erase_if(cache, [this](const auto& item) { return frame - item.second.lastUsed > KEEP_FRAMES; });
}

} // namespace engine::sdl
