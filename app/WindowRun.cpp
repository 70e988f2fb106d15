/*
 * Opens the window, ties it to the world of a game session and picks one of two paths. When a
 * script or a screenshot is asked for, the session comes from a ScriptDriver, which runs the
 * script first; otherwise a GameSession is made here and goes straight to the player. A build
 * without window support prints the headless hint and returns the same status as a missing
 * display.
 */
#include "app/WindowRun.h"

#include "session/GameSession.h"
#include "session/SceneReload.h"
#include "tools/driver/ScriptDriver.h"

#include "engine/core/World.h"

#if SKYFLEET_HAS_WINDOW
#include "engine/sdl/Window.h"
#endif

#include <iostream>
#include <string>

namespace skyfleet {

namespace {

constexpr const char* HEADLESS_HINT = "run headless instead: build/bin/skyfleet --headless --script FILE (see README)";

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
    // With --screenshot alone this is the empty text, so the driver runs an empty script and the
    // frames follow.
    const auto script = ReadScript(options);
    if (!script) {
        return 2;
    }
    ScriptDriver driver(SessionFor(options), std::cout, std::cerr);
    // Set before Run, so that the window is attached as soon as the driver reports a world.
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
    // Each frame advances the game by a fixed 1/60 s, however long rendering takes: --frames 30
    // saves the picture half a game second after the script ends.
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

} // namespace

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
    GameSession session(SessionFor(options));
    // The world is attached before Start, in the same order as on the script path.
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
