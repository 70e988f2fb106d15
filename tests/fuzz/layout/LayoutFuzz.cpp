// The home scene loading any stored layout text: records it cannot place
// are left out (and logged), nothing crashes, no place holds two things, and
// the layout it then saves loads the same way again.
//
// The scene is built once for the whole run: reading and building it took
// nearly all the time, not the layout. Before each load the grid and the
// runway are emptied, as a start finds them; after it one frame runs, in
// which the first plane saved as flying takes off.
#include "scenes/Scenes.h"

#include "fuzz/support/FuzzStore.h"

#include "game/field/FlyPlane.h"
#include "game/field/GiftBox.h"
#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/field/Plane.h"
#include "game/field/RunSlotManager.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include "advertising/Advertising.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Vantorel::CPlayerPrefs;
using Vantorel::HomeController;

constexpr double FRAME = 1.0 / 60;

engine::World& HomeWorld()
{
    static const std::unique_ptr<engine::World> world = [] {
        fuzz::BoundStore();
        Vantorel::InstallAdvertising();
        CPlayerPrefs::DeleteAll();
        auto made = std::make_unique<engine::World>();
        made->SetClock(std::make_unique<engine::ManualClock>(*engine::ParseLocalDateTime("2026-06-01 12:00:00"), true));
        scenes::RegisterScenes(*made);
        made->LoadSceneNow(scenes::HOME_SCENE);
        made->Frame(FRAME);
        if (HomeController::instance == nullptr) {
            // Not a finding: the run has no scene to load layouts into (its assets are missing).
            for (const auto& line : engine::PlatformLog().Lines()) {
                std::fprintf(stderr, "%s\n", line.c_str());
            }
            std::fprintf(stderr, "layout fuzz: the home scene did not load\n");
            std::exit(1);
        }
        return made;
    }();
    return *world;
}

// Everything a layout put on the grid and the runway gone, as on a start.
void EmptyGrid(engine::World& world, HomeController& home)
{
    for (auto* plane : world.FindComponents<Vantorel::Plane>()) {
        world.Destroy(plane->Object());
    }
    for (auto* copy : world.FindComponents<Vantorel::FlyPlane>()) {
        world.Destroy(copy->Object());
    }
    for (auto* box : world.FindComponents<Vantorel::GiftBox>()) {
        world.Destroy(box->Object());
    }
    world.Frame(FRAME); // the destroyed leave their places at the frame's end
    home.slotManager->numRun = 0;
    home.slotManager->earningPerSec = 0;
    home.slotManager->UpdateState();
    for (const auto* place : home.parkingManager->places) {
        if (!place->IsEmpty()) {
            std::abort(); // the grid must start empty, or one input would leak into the next
        }
    }
}

// Load `layout` onto the empty grid and run the first frame; the layout the
// scene then saves.
std::string LoadOn(const std::string& layout)
{
    engine::World& world = HomeWorld();
    HomeController& home = *HomeController::instance;
    EmptyGrid(world, home);
    CPlayerPrefs::SetString(HomeController::SAVE_KEY, layout);
    home.LoadGame();
    world.Frame(FRAME);
    for (const auto* place : home.parkingManager->places) {
        if (place->Object().ChildCount() > 1) {
            std::abort(); // a place holds at most one plane or box
        }
    }
    home.SaveGame();
    return CPlayerPrefs::GetString(HomeController::SAVE_KEY, "<absent>");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string saved = LoadOn(std::string(reinterpret_cast<const char*>(data), size));
    if (LoadOn(saved) != saved) {
        std::abort();
    }
    engine::PlatformLog().Clear();
    return 0;
}
