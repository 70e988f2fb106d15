// The home scene starting on any stored layout text: records it cannot place
// are left out (and logged), nothing crashes, no place holds two things, and
// the layout it then saves starts the scene the same way again.
#include "scenes/Scenes.h"

#include "fuzz/support/FuzzStore.h"

#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include "advertising/Advertising.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Vantorel::CPlayerPrefs;
using Vantorel::HomeController;

constexpr double FRAME = 1.0 / 60;

// Start the home scene on a fresh installation holding `layout`; the layout
// the scene saves once its first frame has run.
std::string StartOn(const std::string& layout)
{
    CPlayerPrefs::DeleteAll();
    CPlayerPrefs::SetString(HomeController::SAVE_KEY, layout);
    engine::World world;
    world.SetClock(std::make_unique<engine::ManualClock>(*engine::ParseLocalDateTime("2026-06-01 12:00:00"), true));
    scenes::RegisterScenes(world);
    world.LoadSceneNow(scenes::HOME_SCENE);
    world.Frame(FRAME);
    HomeController& home = *HomeController::instance;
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
    static const bool ready = [] {
        fuzz::BoundStore();
        Vantorel::InstallAdvertising();
        return true;
    }();
    (void)ready;
    const std::string saved = StartOn(std::string(reinterpret_cast<const char*>(data), size));
    if (StartOn(saved) != saved) {
        std::abort();
    }
    engine::PlatformLog().Clear();
    return 0;
}
