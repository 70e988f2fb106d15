#include "app/WindowRun.h"

#include "session/FileProblemPage.h"
#include "session/GameSession.h"
#include "session/SceneReload.h"
#include "tools/driver/ScriptDriver.h"

#include "engine/core/World.h"

#if SKYFLEET_HAS_WINDOW
#include "engine/sdl/Window.h"
#endif
#ifdef __EMSCRIPTEN__
#include "app/SaveCommand.h"
#include "engine/sdl/PageLoop.h"

#include <emscripten.h>

#include <memory>
#include <sstream>
#include <vector>
#endif

#include <chrono>
#include <iostream>
#include <string>
#include <thread>

namespace skyfleet {

namespace {

constexpr const char* HEADLESS_HINT = "run headless instead: build/bin/skyfleet --headless --script FILE (see README)";
// How long the window shows why the game cannot start, unless closed sooner.
constexpr auto START_PROBLEMS_SHOWN = std::chrono::seconds(10);

#if SKYFLEET_HAS_WINDOW
// F5 in the window: the scene again from its files, or why not.
void ReloadOnF5(engine::sdl::Window& window)
{
    window.OnReloadKey([](engine::World& world) {
        const std::string problem = ReloadSceneFromFiles(world);
        if (problem.empty()) {
            std::cerr << "Reloading the scene from its files\n";
        } else {
            std::cerr << "The scene stays as it is:\n" << problem << '\n';
        }
    });
}

// Run the script in the window; then either render N more frames and save
// the last one (--screenshot), or hand the game to the player.
int ScriptInWindow(const Options& options, engine::sdl::Window& window)
{
    const auto script = ReadScript(options);
    if (!script) {
        return 2;
    }
    ScriptDriver driver(SessionFor(options), std::cout, std::cerr);
    driver.OnWorldCreated([&window](engine::World& world) { window.Attach(world); });
    if (const auto status = driver.Run(*script, false); status != ScriptDriver::Status::Ok) {
        return ScriptDriver::ExitCode(status);
    }
    auto* session = driver.Session();
    if (session == nullptr || !session->Running()) {
        return 0; // the script quit the game
    }
    auto& world = session->World();
    if (!options.screenshot) {
        ReloadOnF5(window);
        window.Run(world);
        session->Quit();
        return 0;
    }
    for (int i = 0; i < options.frames; ++i) {
        window.PumpEvents(world);
        world.Frame(1.0 / 60);
        window.Render(world);
    }
    if (!window.Screenshot(world, *options.screenshot)) {
        std::cerr << "Cannot write the screenshot " << *options.screenshot << '\n';
        return 1;
    }
    session->Quit();
    return 0;
}
#endif

#ifdef __EMSCRIPTEN__
// In a page the browser runs the loop after main returns: what it plays
// lives as long as the page.
std::unique_ptr<engine::sdl::Window> pageWindow;
std::unique_ptr<GameSession> pageSession;
std::string pageDataDir;

int RunInPage(const Options& options, std::unique_ptr<engine::sdl::Window> window)
{
    pageWindow = std::move(window);
    const SessionOptions session = SessionFor(options);
    pageDataDir = session.dataDir.string();
    pageSession = std::make_unique<GameSession>(session);
    pageWindow->Attach(pageSession->World());
    pageSession->Start();
    engine::sdl::RunInPage(*pageWindow, pageSession->World(), &pageSession->Store(), [] { pageSession->Quit(); });
    return 0;
}
#endif

} // namespace

void ShowStartProblems(const std::vector<std::string>& problems)
{
#if SKYFLEET_HAS_WINDOW
    if (!engine::sdl::Window::HasDisplay()) {
        return;
    }
    auto window = engine::sdl::Window::Open();
    if (!window) {
        return;
    }
    FileProblemPage page(problems);
    engine::World world; // nothing but the page: no file of the game is read
    world.GetPlatform().SetOverlay(&page);
    window->Attach(world);
    auto& input = world.GetInput();
    const auto until = std::chrono::steady_clock::now() + START_PROBLEMS_SHOWN;
    while (!page.Closed() && !world.GetPlatform().QuitRequested() && std::chrono::steady_clock::now() < until) {
        window->PumpEvents(world);
        input.Dispatch();
        for (const auto key : {engine::Key::Escape, engine::Key::Enter, engine::Key::Space}) {
            if (input.GetKeyDown(key)) {
                return;
            }
        }
        input.EndFrame();
        window->Render(world);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    world.GetPlatform().SetOverlay(nullptr);
#else
    (void)problems;
#endif
}

int RunWindow(const Options& options)
{
#if SKYFLEET_HAS_WINDOW
    if (!engine::sdl::Window::HasDisplay()) {
        std::cerr << "Skyfleet found no display to open its window on; " << HEADLESS_HINT << '\n';
        return EXIT_NO_DISPLAY;
    }
    auto window = engine::sdl::Window::Open();
    if (!window) {
        std::cerr << "Skyfleet could not open its window; " << HEADLESS_HINT << '\n';
        return 1;
    }
    if (options.screenshot || options.script) {
        return ScriptInWindow(options, *window);
    }
#ifdef __EMSCRIPTEN__
    return RunInPage(options, std::move(window));
#endif
    GameSession session(SessionFor(options));
    window->Attach(session.World());
    ReloadOnF5(*window);
    session.Start();
    window->Run(session.World());
    session.Quit();
    return 0;
#else
    (void)options;
    std::cerr << "This build of Skyfleet has no window; " << HEADLESS_HINT << '\n';
    return EXIT_NO_DISPLAY;
#endif
}

} // namespace skyfleet

#ifdef __EMSCRIPTEN__
namespace {
int lastSaveStatus = 0;
} // namespace

// The page's save export and import: the command line's own checks and
// messages, on the page's data folder. An export first writes what the game
// holds; an import ends the game, whose store it replaces (the page starts
// it again). Returns the message (valid until the next call);
// skyfleet_save_status then gives the exit status.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skyfleet_save(const char* command, const char* file)
{
    using namespace skyfleet;
    static std::string text;
    if (std::string(command) == "export") {
        engine::sdl::SaveStoreInPage();
    } else {
        engine::sdl::EndPage();
        pageSession.reset();
    }
    std::ostringstream out;
    lastSaveStatus = SaveMain({command, file, "--data-dir", pageDataDir}, out, out);
    text = out.str();
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int skyfleet_save_status()
{
    return lastSaveStatus;
}
#endif
