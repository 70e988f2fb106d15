/*
 * Opens an SDL window with a renderer and drives a World through it. Run attaches the world and
 * then repeats Step, which feeds events to the world's input, advances the world unless it is
 * covered or in the background, and renders. Parts holds the SDL objects along with the press and
 * finger state that must last from one event pump to the next. Code that calls Step by itself
 * calls Attach first, since that links the URL opener and the sound.
 */
#include "engine/sdl/Window.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Overlay.h"
#include "engine/core/World.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlSubsystem.h"
#include "engine/sdl/TtfSession.h"
#include "engine/ui/UiSystem.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace engine::sdl {

namespace {

// A frame longer than this (a stall, a drag of the window) counts as this long.
constexpr double MAX_FRAME_SECONDS = 0.1;

// No driver name means that no video is running, which counts as headless; it is tested first
// because strcmp needs a real string.
bool Headless(const char* driver)
{
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// Maps the keys the engine knows; PumpEvents drops the rest. Android's back key acts as Escape,
// and the keypad's Enter as Enter.
std::optional<Key> KeyOf(SDL_Keycode code)
{
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

// Members are freed bottom-up: caches before the renderer, the renderer
// before the window, the window before SDL itself.
struct Window::Parts {
    // Creating Parts already starts video and fonts, so Open only has to ask both whether they
    // succeeded. The handles below stay null until Open fills them.
    SdlSubsystem video{SDL_INIT_VIDEO | SDL_INIT_EVENTS};
    TtfSession ttf;
    WindowHandle window;
    RendererHandle renderer;
    std::unique_ptr<SceneRenderer> scene;
    // Null when the window was opened without sound, so each use tests it first.
    std::unique_ptr<MixerAudio> audio;
    bool touchOnOverlay = false; // the press that is held began on a page over the app
    std::optional<SDL_FingerID> finger; // the finger that is down, if one is
};

bool Window::HasDisplay()
{
#if defined(__linux__) && !defined(__ANDROID__)
    // On desktop Linux, with none of these variables set, the answer is no without starting SDL.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        return false;
    }
#endif
    // Starts video just for the question and stops it on return. SDL counts the holders, so a
    // window that is already open keeps its video.
    const SdlSubsystem probe(SDL_INIT_VIDEO);
    return probe.Ok();
}

// Each failed step logs its reason and returns nullptr; the local Parts then frees whatever was
// created up to that point.
std::unique_ptr<Window> Window::Open(const WindowOptions& options)
{
    auto parts = std::make_unique<Parts>();
    if (!parts->video.Ok()) {
        LogLine(std::string("No window: ") + SDL_GetError());
        return nullptr;
    }
    if (!parts->ttf.Ok()) {
        LogLine(std::string("No window: fonts cannot be drawn: ") + TTF_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it is set before anything can make one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Fingers come as fingers (the first one is the finger), not also as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // With high DPI allowed, the drawable can have more pixels than the window has units, which is
    // why PixelSize asks the renderer and PumpEvents scales the mouse.
    parts->window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         std::max(1, options.width), std::max(1, options.height),
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!parts->window) {
        LogLine(std::string("No window: ") + SDL_GetError());
        return nullptr;
    }
    // SDL_FRAMEBUFFER_ACCELERATION=0 asks for no acceleration: draw in software.
    const bool accelerated = SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_TRUE) == SDL_TRUE;
    if (accelerated) {
        // The -1 lets SDL pick the driver. The zero flags ask for no vertical sync; Run paces the
        // frames itself.
        parts->renderer.reset(SDL_CreateRenderer(parts->window.get(), -1, 0));
    }
    if (!parts->renderer) {
        // Reached both when acceleration is turned off and when the first attempt failed.
        parts->renderer.reset(SDL_CreateRenderer(parts->window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!parts->renderer) {
        LogLine(std::string("No window: no renderer: ") + SDL_GetError());
        return nullptr;
    }
    // The scene is given a reference to the renderer. Moving the Parts pointer into the Window
    // later does not move the renderer, so that reference holds.
    parts->scene = std::make_unique<SceneRenderer>(*parts->renderer);
    if (options.sound) {
        parts->audio = std::make_unique<MixerAudio>();
    }
    return std::make_unique<Window>(std::move(parts));
}

Window::Window(std::unique_ptr<Parts> parts_) : parts(std::move(parts_)) {}

// Defined here because Parts must be complete where its unique_ptr deletes it.
Window::~Window() = default;

void Window::Attach(World& world)
{
    // Gives the world the drawable's size before its first frame.
    UpdateScreenSize(world);
    // Without a real screen the platform's opener is left alone, so such a run starts no browser
    // from here.
    if (!Headless(SDL_GetCurrentVideoDriver())) {
        world.GetPlatform().SetUrlOpener([](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) != 0) {
                LogLine(std::string("The address cannot be opened: ") + SDL_GetError());
            }
        });
    }
    if (parts->audio) {
        parts->audio->Listen(world.Get<AudioSystem>());
    }
}

Vec2 Window::PixelSize() const
{
    int w = 0;
    int h = 0;
    // If the query fails, both sides stay 0, and UpdateScreenSize ignores such a size.
    SDL_GetRendererOutputSize(parts->renderer.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::string Window::RendererName() const
{
    // Zeroed first, so a failed query leaves a null name and the result is an empty string.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(parts->renderer.get(), &info);
    return info.name != nullptr ? info.name : "";
}

void Window::SetSize(int width, int height)
{
    // Takes window units, not pixels: on a display with scale 2, 400 x 300 here can give a
    // PixelSize of 800 x 600. The world learns of it in the next PumpEvents.
    SDL_SetWindowSize(parts->window.get(), std::max(1, width), std::max(1, height));
}

void Window::UpdateScreenSize(World& world)
{
    const Vec2 size = PixelSize();
    auto& platform = world.GetPlatform();
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    // Empty sizes are skipped, and the platform is told only of a real change, although this runs
    // on each pump.
    if (w > 0 && h > 0 && (platform.ScreenWidth() != w || platform.ScreenHeight() != h)) {
        platform.SetScreenSize(w, h);
    }
}

void Window::SyncTextInput(World& world)
{
    // The keyboard (on a phone, the on-screen one) is up exactly while a field has it.
    const auto* ui = world.TryGet<UiSystem>();
    const bool wanted = ui != nullptr && ui->Focused() != nullptr;
    // SDL is called only when the wanted state differs from the current one, so the keyboard is
    // not started again on each pump.
    if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (wanted) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

void Window::PumpEvents(World& world)
{
    // Runs before the events, so a focus change made by one of them reaches SDL at the next pump.
    SyncTextInput(world);
    int windowW = 0;
    int windowH = 0;
    SDL_GetWindowSize(parts->window.get(), &windowW, &windowH);
    // Taken once for all events of this pump; after a resize, coordinates use the new size from
    // the next pump on.
    const Vec2 pixels = PixelSize();
    // Mouse coordinates are in window units; the screen is in drawable pixels.
    const Vec2 scale{windowW > 0 ? pixels.x / static_cast<float>(windowW) : 1.0f,
                     windowH > 0 ? pixels.y / static_cast<float>(windowH) : 1.0f};
    // A window 800 units wide with 1600 pixels has a scale of 2, so a click at x 100 lands at 200.
    auto point = [scale](int x, int y) {
        return Vec2{static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y};
    };
    auto pause = [&world](bool value) { world.SetBackground(World::Background::Suspended, value); };
    auto& input = world.GetInput();
    Overlay* overlay = world.GetPlatform().GetOverlay();
    const Vec2 screen = pixels;
    // A finger is where it lies on the drawable, in 0..1 of each side.
    auto fingerPoint = [screen](const SDL_TouchFingerEvent& finger) {
        // On a 1080 x 1920 drawable, a finger at 0.5, 0.25 lies at 540, 480.
        return Vec2{finger.x * screen.x, finger.y * screen.y};
    };
    auto press = [&](Vec2 at) {
        // A press on a page over the app (the banner, a full-screen ad) is the page's.
        parts->touchOnOverlay = overlay != nullptr && overlay->Covers(screen, at);
        // The press decides who owns the gesture until its release, so a drag that began on a page
        // does not move anything in the app.
        if (parts->touchOnOverlay || world.InBackground()) {
            return;
        }
        if (auto* ui = world.TryGet<UiSystem>()) {
            ui->SetFocus(nullptr); // a field takes it back when this press clicks it
        }
        input.PointerDown(at);
    };
    auto drag = [&](Vec2 at) {
        if (!parts->touchOnOverlay && !world.InBackground()) {
            input.PointerMove(at);
        }
    };
    auto release = [&](Vec2 at) {
        if (parts->touchOnOverlay) {
            // Cleared wherever the release falls. The page gets its tap only if the release is on
            // a page too, so sliding off cancels it; the overlay may also have stopped covering
            // that point since the press.
            parts->touchOnOverlay = false;
            if (overlay != nullptr && overlay->Covers(screen, at)) {
                overlay->Tap(screen, at);
            }
        } else if (!world.InBackground()) {
            input.PointerUp(at);
        }
    };
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            world.Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            pause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            pause(false);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                pause(true);
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                pause(false);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                press(point(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only with the left button held, so plain hovering does not reach the
            // input.
            if ((event.motion.state & SDL_BUTTON_LMASK) != 0 && event.motion.which != SDL_TOUCH_MOUSEID) {
                drag(point(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                release(point(event.button.x, event.button.y));
            }
            break;
        // The first finger down is the finger; others that join it are ignored.
        // (A mouse that the system makes of a finger is left out above.)
        case SDL_FINGERDOWN:
            if (!parts->finger) {
                parts->finger = event.tfinger.fingerId;
                press(fingerPoint(event.tfinger));
            }
            break;
        case SDL_FINGERMOTION:
            // An empty optional equals no id, so motion is ignored when no finger is tracked as
            // well as when it comes from another finger.
            if (parts->finger == event.tfinger.fingerId) {
                drag(fingerPoint(event.tfinger));
            }
            break;
        case SDL_FINGERUP:
            if (parts->finger == event.tfinger.fingerId) {
                // Frees the place for the next finger that goes down. One that is already resting
                // on the screen does not take over, since only a down event fills it.
                parts->finger.reset();
                release(fingerPoint(event.tfinger));
            }
            break;
        case SDL_KEYDOWN:
            // Repeats of a held key are dropped, so the input sees one KeyDown per press.
            // Backspace below accepts them, so holding it keeps erasing.
            if (event.key.repeat == 0 && !world.InBackground()) {
                if (const auto key = KeyOf(event.key.keysym.sym)) {
                    input.KeyDown(*key);
                }
            }
            if (event.key.keysym.sym == SDLK_F5 && event.key.repeat == 0 && reloadKey) {
                reloadKey(world);
            }
            if (event.key.keysym.sym == SDLK_BACKSPACE) {
                if (auto* ui = world.TryGet<UiSystem>()) {
                    ui->EraseBack();
                }
            }
            break;
        case SDL_TEXTINPUT:
            if (auto* ui = world.TryGet<UiSystem>()) {
                ui->TypeText(event.text.text);
            }
            break;
        default:
            break;
        }
    }
    // Done after the queue is empty, so several resizes in a row reach the world as one change,
    // ahead of its next frame.
    UpdateScreenSize(world);
}

void Window::Render(World& world)
{
    // The app goes first and the page over it second; presenting comes last because it shows
    // whatever has been drawn by then.
    parts->scene->Draw(world);
    DrawOverlay(world);
    if (parts->audio) {
        parts->audio->Update();
    }
    SDL_RenderPresent(parts->renderer.get());
}

void Window::DrawOverlay(World& world)
{
    if (const Overlay* overlay = world.GetPlatform().GetOverlay()) {
        parts->scene->DrawOverlay(world, overlay->Picture(PixelSize()));
    }
}

bool Window::Screenshot(World& world, const std::string& pngPath)
{
    // Draws anew instead of reading the visible picture: after a present the back buffer's content
    // is undefined, so the pixels must be read between drawing and presenting.
    parts->scene->Draw(world);
    DrawOverlay(world);
    const Vec2 size = PixelSize();
    // Uses the same format as the read below, so the pixels can be copied straight into it.
    SurfaceHandle shot(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                      SDL_PIXELFORMAT_ARGB8888));
    bool saved = false;
    if (!shot) {
        LogLine(std::string("Screenshot failed: ") + SDL_GetError());
    } else if (SDL_RenderReadPixels(parts->renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                    shot->pitch) != 0) {
        LogLine(std::string("Screenshot failed: ") + SDL_GetError());
    } else if (IMG_SavePNG(shot.get(), pngPath.c_str()) != 0) {
        LogLine("Screenshot failed: " + pngPath + ": " + IMG_GetError());
    } else {
        saved = true;
    }
    // The frame is shown even if saving failed.
    SDL_RenderPresent(parts->renderer.get());
    return saved;
}

// Returns false both for quitting and for the background; Run asks QuitRequested to tell them
// apart.
bool Window::Step(World& world, double seconds)
{
    PumpEvents(world);
    if (world.GetPlatform().QuitRequested()) {
        return false;
    }
    // Read before Frame, because a page can take the screen during it. In that case this step
    // still ran the app's frame and also advances the page below.
    const bool covered = world.InBackground(World::Background::Covered);
    // Suspended stops the step even if Covered is set too. Covered without Suspended goes on: the
    // app's frame is skipped, but the page advances and everything is drawn.
    if (world.InBackground(World::Background::Suspended) || (world.InBackground() && !covered)) {
        return false; // in the background nothing runs
    }
    if (!covered) {
        world.Frame(seconds);
    }
    // Under a full-screen ad (also one that took the screen at this frame's
    // start) the app waits and the ad plays on.
    if (Overlay* overlay = world.GetPlatform().GetOverlay(); overlay != nullptr && world.InBackground()) {
        overlay->Advance(seconds);
    }
    Render(world);
    return true;
}

void Window::Run(World& world)
{
    Attach(world);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!world.GetPlatform().QuitRequested()) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        // After a stall of 3 seconds the world still advances by only 0.1.
        const double seconds = std::min(static_cast<double>(frameStart - last) / frequency, MAX_FRAME_SECONDS);
        last = frameStart;
        if (!Step(world, seconds)) {
            if (!world.GetPlatform().QuitRequested()) {
                // With a null event, SDL leaves what arrives in the queue for PumpEvents. The loop
                // wakes on an event or after 100 ms instead of spinning.
                SDL_WaitEventTimeout(nullptr, 100);
                // Leaves the waiting time out of the first frame after the pause.
                last = SDL_GetPerformanceCounter();
            }
            continue;
        }
        const int fps = world.GetPlatform().TargetFrameRate();
        // A rate of zero or less means no limit, and the next frame starts at once.
        if (fps > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
            // At 60 frames a second a frame has 16.7 ms; if 6 ms are spent, 10.7 are left and the
            // delay is cut to 10. Less than one whole millisecond is not worth a delay, as it
            // would be cut to 0.
            const double left = 1.0 / fps - spent;
            if (left > 0.001) {
                SDL_Delay(static_cast<Uint32>(left * 1000.0));
            }
        }
    }
}

} // namespace engine::sdl
