/*
 * Gives SDL, SDL_ttf and SDL_mixer pointers one owner each: the unique_ptr aliases share a
 * stateless deleter whose overloads choose the free call by pointer type. A handle must be gone
 * before the library behind it shuts down.
 */
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

namespace engine::sdl {

// Frees each kind of SDL handle the backend holds.
struct SdlDeleter final {
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
    void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
    void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
    void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
    // The result of closing is dropped here; a writer that must know it releases the handle and
    // closes by hand, as SaveQoi does.
    void operator()(SDL_RWops* p) const { SDL_RWclose(p); }
    void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
    void operator()(Mix_Chunk* p) const { Mix_FreeChunk(p); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter>;
using RWopsHandle = std::unique_ptr<SDL_RWops, SdlDeleter>;
using FontHandle = std::unique_ptr<TTF_Font, SdlDeleter>;
using ChunkHandle = std::unique_ptr<Mix_Chunk, SdlDeleter>;

} // namespace engine::sdl
