#pragma once

#include "engine/core/Overlay.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SpriteTextures.h"
#include "engine/sdl/TextTextures.h"
#include "engine/ui/DrawList.h"

#include <vector>

namespace engine {
class World;
}

namespace engine::sdl {

// Draws a world's DrawList with one SDL renderer: the background, the world
// sprites, then the canvases. Presenting is left to the caller.
class SceneRenderer final {
public:
    explicit SceneRenderer(SDL_Renderer& renderer);

    // Draw the world as it is now into the renderer's target.
    void Draw(World& world);
    // Draw the pages the device shows over the app, on top of what is drawn.
    void DrawOverlay(World& world, const std::vector<Overlay::Item>& items);

private:
    void DrawSprite(World& world, const DrawList::WorldSprite& sprite);
    void DrawImage(World& world, const DrawList::UiElement& element);
    void DrawText(const DrawList::UiElement& element);
    void Tint(SDL_Texture* texture, const Color& color);
    void Clip(const DrawList::UiElement& element);

    SDL_Renderer& renderer;
    SpriteTextures sprites;
    TextTextures texts;
    bool software = false;
};

} // namespace engine::sdl
