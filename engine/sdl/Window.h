#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {
class World;
}

namespace engine::sdl {

struct WindowOptions final {
    int width = 450; // window size in screen coordinates (portrait)
    int height = 800;
    std::string title = "Skyfleet";
    bool sound = true;
};

// The desktop window of the game: the only place that talks to SDL. It feeds
// the mouse (as the finger), keys and window events into a world, draws the
// world's DrawList and plays its sounds. A world is attached before use.
class Window final {
public:
    // Whether a window can be opened here (a display, or a video driver asked
    // for by SDL_VIDEODRIVER).
    [[nodiscard]] static bool HasDisplay();
    // Open a resizable window; nullptr (with the reason in the log) when it cannot.
    [[nodiscard]] static std::unique_ptr<Window> Open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Bind a world: its screen size, its URL opener (with a real display) and its sounds.
    void Attach(World& world);
    // Feed the pending window events into the world's input.
    void PumpEvents(World& world);
    // Draw the world as it is now and show it.
    void Render(World& world);
    // Draw the world as it is now into a PNG file, and show it; false on failure.
    [[nodiscard]] bool Screenshot(World& world, const std::string& pngPath);
    // One turn of the loop: the pending events, then a frame of `seconds` (or,
    // under a full-screen page, the page's time), then the drawing. False
    // when nothing ran: the app is in the background or asked to quit.
    bool Step(World& world, double seconds);
    // Run steps at the target frame rate until the platform asks to quit.
    void Run(World& world);
    // Resize the window (screen coordinates); the screen size follows.
    void SetSize(int width, int height);
    // The drawable size in pixels.
    [[nodiscard]] Vec2 PixelSize() const;
    // The driver SDL draws with ("software", "opengl", ...).
    [[nodiscard]] std::string RendererName() const;
    // What F5 does (a designer's reload of the scene files); nothing by default.
    void OnReloadKey(std::function<void(World&)> reload) { reloadKey = std::move(reload); }

    struct Parts; // SDL handles and caches, private to the backend
    // Used by Open; Parts cannot be made outside the backend.
    explicit Window(std::unique_ptr<Parts> parts);

private:
    void UpdateScreenSize(World& world);
    void SyncTextInput(World& world);
    void DrawOverlay(World& world);

    std::unique_ptr<Parts> parts;
    std::function<void(World&)> reloadKey;
};

} // namespace engine::sdl
