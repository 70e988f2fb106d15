#include "engine/sdl/PageLoop.h"

#ifdef __EMSCRIPTEN__

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/persist/PrefStore.h"
#include "engine/sdl/Window.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace engine::sdl {

namespace {

// A frame longer than this (the page was in the background) counts as this long.
constexpr double MAX_FRAME_SECONDS = 0.1;

// What the page sends (web/page.js keeps the same numbers).
enum PageEvent : int { PAGE_HIDDEN = 0, PAGE_SHOWN = 1, PAGE_GONE = 2 };

struct Page {
    Window* window = nullptr;
    World* world = nullptr;
    PrefStore* store = nullptr;
    std::function<void()> quit;
    double lastFrame = 0;
    std::uint64_t savedRevision = 0; // the store's revision the browser's storage holds
    bool gone = false;
    bool drawn = false; // a first frame was drawn
    // How long the last steps took (the page's performance figures).
    static constexpr int TIMED_STEPS = 120;
    double stepSeconds[TIMED_STEPS] = {};
    int steps = 0;
};

Page page;

double NowSeconds()
{
    return emscripten_get_now() / 1000.0;
}

// The canvas is laid out by the page (the viewport within its safe areas);
// the window takes that size, in CSS pixels, and draws at the device's ratio.
void FitCanvas()
{
    double cssW = 0;
    double cssH = 0;
    if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS) {
        return;
    }
    const int w = std::max(1, static_cast<int>(std::lround(cssW)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH)));
    const Vec2 pixels = page.window->PixelSize();
    const double ratio = emscripten_get_device_pixel_ratio();
    if (std::lround(w * ratio) != std::lround(pixels.x) || std::lround(h * ratio) != std::lround(pixels.y)) {
        page.window->SetSize(w, h);
    }
}

// The store's file is in a folder the browser keeps in IndexedDB: once a
// flush wrote every change (nothing pending, a revision not yet copied),
// the page copies the folder there.
void CopyStoreWhenFlushed()
{
    if (page.store == nullptr || page.store->HasPending() || page.store->Revision() == page.savedRevision) {
        return;
    }
    page.savedRevision = page.store->Revision();
    EM_ASM({ Module.skyfleetSaveStore(); });
}

void Frame()
{
    if (page.gone) {
        return;
    }
    const double now = NowSeconds();
    const double seconds = std::min(now - page.lastFrame, MAX_FRAME_SECONDS);
    page.lastFrame = now;
    FitCanvas();
    const bool stepped = page.window->Step(*page.world, std::max(0.0, seconds));
    if (stepped) {
        page.stepSeconds[page.steps++ % Page::TIMED_STEPS] = NowSeconds() - now;
        if (!page.drawn) {
            page.drawn = true;
            EM_ASM({ performance.mark("skyfleet-first-frame"); });
        }
    }
    CopyStoreWhenFlushed();
    if (page.world->GetPlatform().QuitRequested()) {
        EndPage();
    }
}

void OpenInNewTab(const std::string& url)
{
    // Only a web address leaves the page, and the new tab gets no hold on it.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        LogLine("The address is not a web address: " + url);
        return;
    }
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
}

} // namespace

void RunInPage(Window& window, World& world, PrefStore* store, std::function<void()> quit)
{
    page.window = &window;
    page.world = &world;
    page.store = store;
    page.quit = std::move(quit);
    page.savedRevision = store != nullptr ? store->Revision() : 0;
    page.lastFrame = NowSeconds();
    window.Attach(world);
    world.GetPlatform().SetUrlOpener(OpenInNewTab);
    FitCanvas();
    emscripten_set_main_loop(Frame, 0, 0);
}

void EndPage()
{
    if (page.world == nullptr || page.gone) {
        return;
    }
    page.gone = true;
    emscripten_cancel_main_loop();
    if (page.quit) {
        page.quit();
    }
    CopyStoreWhenFlushed();
    page.world = nullptr;
    page.store = nullptr;
}

void SaveStoreInPage()
{
    if (page.store != nullptr && !page.store->Flush()) {
        LogLine("The preference store could not be written");
    }
    CopyStoreWhenFlushed();
}

} // namespace engine::sdl

// The mean time of the last steps (up to 120) in milliseconds, 0 before the first.
extern "C" EMSCRIPTEN_KEEPALIVE double skyfleet_step_milliseconds()
{
    using engine::sdl::page;
    const int count = std::min(page.steps, engine::sdl::Page::TIMED_STEPS);
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += page.stepSeconds[i];
    }
    return count > 0 ? sum / count * 1000.0 : 0.0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void skyfleet_page_event(int event)
{
    using namespace engine::sdl;
    if (page.world == nullptr || page.gone) {
        return;
    }
    switch (event) {
    case PAGE_HIDDEN:
        page.world->SetBackground(engine::World::Background::Suspended, true);
        break;
    case PAGE_SHOWN:
        page.world->SetBackground(engine::World::Background::Suspended, false);
        page.lastFrame = NowSeconds();
        break;
    case PAGE_GONE:
        EndPage();
        return;
    default:
        return;
    }
    CopyStoreWhenFlushed();
}

#endif
