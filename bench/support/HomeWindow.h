#pragma once

// The home scene in a real window, for the window benchmarks.

#include "session/GameSession.h"

#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/field/Plane.h"
#include "game/field/RunSlotManager.h"
#include "game/state/CurrencyController.h"

#include "engine/core/World.h"
#include "engine/sdl/Window.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace bench {

// The home scene started in its own window on a fresh data folder; the
// folder goes with it.
class HomeInWindow final {
public:
    HomeInWindow(const char* name, int width, int height, bool sound)
    {
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("skyfleet-bench-" + std::string(name) + std::to_string(++counter));
        std::filesystem::remove_all(dir);
        const auto start = std::chrono::steady_clock::now();
        window = engine::sdl::Window::Open({width, height, "bench", sound});
        if (!window) {
            return;
        }
        const auto opened = std::chrono::steady_clock::now();
        windowSeconds = std::chrono::duration<double>(opened - start).count();
        skyfleet::SessionOptions options;
        options.dataDir = dir;
        options.clockStart = 1.8e9;
        options.startScene = 1;
        options.adsFill = 0.0;
        session = std::make_unique<skyfleet::GameSession>(options);
        window->Attach(session->World());
        session->Start();
        sessionSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
    }
    ~HomeInWindow()
    {
        session.reset();
        window.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    HomeInWindow(const HomeInWindow&) = delete;
    HomeInWindow& operator=(const HomeInWindow&) = delete;

    [[nodiscard]] bool Opened() const { return session != nullptr; }
    [[nodiscard]] engine::World& World() const { return session->World(); }
    // Run one frame and draw it.
    void DrawnFrame() const
    {
        World().Frame(1.0 / 60);
        window->Render(World());
    }

    std::filesystem::path dir;
    double windowSeconds = 0.0;  // opening the window (SDL, renderer, audio)
    double sessionSeconds = 0.0; // the session made and started on it: store, data, first scene
    std::unique_ptr<engine::sdl::Window> window;
    std::unique_ptr<skyfleet::GameSession> session;
};

// Every place holds a plane and every runway slot flies one.
inline void FillTheField(skyfleet::GameSession& session)
{
    auto* home = Vantorel::HomeController::instance;
    Vantorel::CurrencyController::SetBalance(0, 1e9f);
    for (std::size_t i = 0; i < home->parkingManager->places.size(); ++i) {
        home->CheckAndSpawnNewPlane(0, false);
    }
    for (auto* place : home->parkingManager->places) {
        if (auto* plane = place->GetPlane(); plane != nullptr && !home->slotManager->IsFull()) {
            plane->StartFly();
        }
    }
    session.World().Advance(2.0);
}

} // namespace bench
