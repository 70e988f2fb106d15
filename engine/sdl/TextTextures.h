#pragma once

#include "engine/sdl/SdlHandles.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine::sdl {

// Texts rendered with SDL2_ttf into white textures, tinted when drawn, so a
// fading or recoloured text reuses its texture. Textures unused for a few
// seconds are dropped: counters and timers change their text all the time.
class TextTextures final {
public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextTextures(SDL_Renderer& renderer, std::string regularFont, std::string boldFont);

    // A text at a pixel size (em height); nothing when it cannot be rendered.
    [[nodiscard]] Rendered Get(const std::string& text, int pixelSize, bool bold, Text::Align align);
    // Called once per drawn frame.
    void EndFrame();
    // Textures held now (for tests).
    [[nodiscard]] std::size_t CachedCount() const { return cache.size(); }

private:
    struct Entry {
        TextureHandle texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* Font(int pixelSize, bool bold);

    SDL_Renderer& renderer;
    std::string fontFiles[2];
    std::map<std::pair<int, bool>, FontHandle> fonts;
    std::unordered_map<std::string, Entry> cache;
    std::uint64_t frame = 0;
};

} // namespace engine::sdl
