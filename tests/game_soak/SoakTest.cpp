// Random play for a long time, with the game's invariants checked after
// every action. A failure names the seed and the action index; run again
// with SKYFLEET_SOAK_SEED=<seed> (and SKYFLEET_SOAK_ACTIONS=<n>) to replay it;
// SKYFLEET_SOAK_TRACE=1 prints the actions carried out, as a driver script.
#include "tools/driver/ScriptDriver.h"

#include "game/field/FlyPlane.h"
#include "game/field/GiftBox.h"
#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/field/Plane.h"
#include "game/field/RunSlotManager.h"
#include "game/field/SaveObject.h"
#include "game/progression/AchievementsController.h"
#include "game/progression/SkyfleetAchievements.h"
#include "game/state/prefs/CPlayerPrefs.h"
#include "game/state/CurrencyController.h"
#include "game/state/Utils.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Vantorel::HomeController;
using Vantorel::Plane;

#if defined(__SANITIZE_ADDRESS__)
constexpr long DEFAULT_ACTIONS = 20'000; // the sanitizers run the same play, shorter
#else
constexpr long DEFAULT_ACTIONS = 1'000'000;
#endif
constexpr unsigned DEFAULT_SEED = 20261224;
constexpr int PLANE_KINDS = 16;

long FromEnvironment(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

// Every button and switch a player can reach from the home screen and its
// panels, the pause dialog and the questions it may ask; not the quit
// question's YesButton, which ends the app.
constexpr std::array BUTTONS = {
    "BuyButton",         "ShopButton",          "CareerButton",          "ExchangeButton",
    "BoostButton",       "RubyButton",          "ClaimButton",           "CloseMergePlaneButton",
    "CloseLevelBonusButton", "CloseShopButton", "CloseCareerButton",     "CloseExchangeButton",
    "CloseSpeedX2Button", "CloseOffEarningButton", "CloseRubyShopButton", "PauseButton",
    "ClaimOffEarningButton", "BuySpeedX2Button", "ExchangeConfirmButton", "WatchVideoButton",
    "ShopPlaneTab",      "ShopAirlineTab",      "CareerStatsTab",        "CareerPlanesTab",
    "CareerAchievementsTab", "PauseContinueButton", "PauseMenuButton",   "PauseMusicToggle",
    "PauseSoundToggle",  "NoButton",            "OkButton",              "RateNoButton",
};
// Buttons numbered by what they sell: the shop's rows.
constexpr int AIRLINE_LEVELS = 6;
// Lists a finger swipes.
constexpr std::array SCROLLS = {"ShopPlaneScroll", "ShopAirlineScroll", "CareerGallery", "CareerAchievementsScroll"};

// What the checks need of the scene, read without changing it.
struct Census final {
    int items = 0;   // planes (merging ones included) and gift boxes on the grid
    std::vector<const Plane*> merging; // planes whose merge is under way
    int flying = 0;
    std::array<long long, PLANE_KINDS> prices{};
    std::vector<int> planeOnPlace; // level, 0 when the place holds no plane
    std::vector<bool> holdsPlane;  // any plane, merging ones included
};

Census Count(engine::World& world)
{
    Census census;
    for (const auto* plane : world.FindComponents<Plane>()) {
        ++census.items;
        if (plane->IsMerging()) {
            census.merging.push_back(plane);
        }
        // A plane called back is still flying home, but its slot is free already.
        census.flying += plane->flying && plane->flyPlane != nullptr && !plane->flyPlane->returning ? 1 : 0;
    }
    census.items += static_cast<int>(world.FindComponents<Vantorel::GiftBox>().size());
    for (int i = 0; i < PLANE_KINDS; ++i) {
        census.prices[static_cast<std::size_t>(i)] =
            static_cast<long long>(Vantorel::Utils::GetPrice(i)) + Vantorel::Utils::GetPriceRuby(i);
    }
    if (const auto* home = HomeController::instance; home != nullptr && home->parkingManager != nullptr) {
        for (const auto* place : home->parkingManager->places) {
            const Plane* plane = place != nullptr ? place->GetPlane() : nullptr;
            census.planeOnPlace.push_back(plane != nullptr && !plane->IsMerging() ? plane->level : 0);
            census.holdsPlane.push_back(plane != nullptr);
        }
    }
    return census;
}

class Soak final {
public:
    Soak(unsigned seed, std::filesystem::path folder) : random(seed)
    {
        skyfleet::SessionOptions options;
        options.dataDir = std::move(folder);
        options.clockStart = engine::ParseLocalDateTime("2026-03-01 10:00:00");
        options.adsFill = 0.0; // no ad covers the field these actions play on
        driver = std::make_unique<skyfleet::ScriptDriver>(options, silent, silent);
        (void)driver->Run("", false);
        engine::PlatformLog().Clear();
    }

    // One random action, then every check; an empty text when all hold.
    std::string Step()
    {
        const Census before = last ? std::move(*last) : Count(World());
        // The pause menu leads to the title; a player comes back through Play.
        const std::string action = OnTitle() && !paused ? "click PlayButton\nwait 1" : Pick(before);
        // A refused action runs no frames, so the trace leaves it out and
        // still replays as a script.
        if (driver->Run(action, false) == skyfleet::ScriptDriver::Status::Ok && trace) {
            std::cerr << action << '\n';
        }
        Census after = Count(World());
        Account(action, before, after);
        std::string failure = Check(after, action);
        last = std::move(after);
        return failure;
    }

private:
    engine::World& World() { return driver->Session()->World(); }
    bool OnTitle() { return HomeController::instance == nullptr && World().ActiveSceneIndex() == 0; }

    std::string Target(const Census& census)
    {
        const int places = static_cast<int>(census.planeOnPlace.size());
        std::uniform_int_distribution<int> pick(-2, std::max(places - 1, 0));
        const int at = pick(random);
        return at == -2 ? "runway" : at == -1 ? "bin" : "place:" + std::to_string(at);
    }

    std::string Pick(const Census& census)
    {
        std::uniform_int_distribution<int> roll(0, 999);
        const int r = roll(random);
        if (r < 300) {
            return "drag " + Target(census) + " " + Target(census);
        }
        if (r < 420) {
            return "tap " + Target(census);
        }
        if (r < 620) {
            return "click BuyButton";
        }
        if (r < 760) {
            std::uniform_int_distribution<std::size_t> button(0, BUTTONS.size() - 1);
            return std::string("click ") + BUTTONS[button(random)];
        }
        if (r < 800) {
            return PanelInput();
        }
        if (r < 900) {
            std::uniform_int_distribution<int> tenths(1, 30);
            return "wait " + std::to_string(tenths(random) / 10.0);
        }
        if (r < 940) {
            return "key escape";
        }
        if (r < 970) {
            paused = !paused;
            return paused ? "pause" : "resume";
        }
        if (r < 995) {
            std::uniform_int_distribution<int> days(-5, 5);
            return "clock " + std::to_string(days(random) * 86400);
        }
        // Rare: a restart is a new process on the same folder.
        if (roll(random) < 100) {
            paused = false;
            ++restarts;
            return "restart";
        }
        return "wait 0.5";
    }

    // A press or swipe inside a panel: a shop row, an achievement's collect
    // button, an amount typed for the exchange, a list swiped.
    std::string PanelInput()
    {
        std::uniform_int_distribution<int> kind(0, 4);
        switch (kind(random)) {
        case 0:
            return "click PlaneBuy" + std::to_string(std::uniform_int_distribution<int>(0, PLANE_KINDS - 1)(random));
        case 1:
            return "click AirlineBuy" + std::to_string(std::uniform_int_distribution<int>(2, AIRLINE_LEVELS)(random));
        case 2: {
            // Small, large, negative and not a number at all.
            static constexpr std::array AMOUNTS = {"0", "1", "3", "25", "-4", "99999999999", "", "-", "12x"};
            const auto at = std::uniform_int_distribution<std::size_t>(0, AMOUNTS.size() - 1)(random);
            return std::string("type ExchangeInput ") + AMOUNTS[at];
        }
        case 3: {
            auto* controller = Vantorel::AchievementsController::instance;
            const auto* kept = controller != nullptr ? controller->Achievements() : nullptr;
            if (kept == nullptr || kept->achievements.empty()) {
                return "click CareerAchievementsTab";
            }
            const auto at = std::uniform_int_distribution<std::size_t>(0, kept->achievements.size() - 1)(random);
            return "click Collect_" + kept->achievements[at].id;
        }
        default: {
            const auto at = std::uniform_int_distribution<std::size_t>(0, SCROLLS.size() - 1)(random);
            std::uniform_int_distribution<int> pixels(-600, 600);
            return std::string("scroll ") + SCROLLS[at] + " " + std::to_string(pixels(random)) + " " +
                   std::to_string(pixels(random));
        }
        }
    }

    // What the action did to the number of things on the grid, by evidence
    // other than the count itself.
    void Account(const std::string& action, const Census& before, const Census& after)
    {
        for (std::size_t i = 0; i < before.prices.size(); ++i) {
            bought += after.prices[i] > before.prices[i] ? 1 : 0; // every purchase raises its price
        }
        // Counted by the planes that began merging: one may end while another
        // begins. A tap merges too when the finger lands on a plane still
        // gliding to its place and lets it go over one of its level.
        for (const Plane* plane : after.merging) {
            merged += std::find(before.merging.begin(), before.merging.end(), plane) == before.merging.end() ? 1 : 0;
        }
        if (action.rfind("drag ", 0) == 0) {
            const std::string to = action.substr(action.rfind(' ') + 1);
            // The finger sells whatever is under it, which may still be
            // gliding away from the place it was dragged from. A place whose
            // plane began merging meanwhile still holds it, and one left by a
            // finished merge held a merging plane before.
            if (to == "bin") {
                const std::size_t places = std::min(before.planeOnPlace.size(), after.holdsPlane.size());
                for (std::size_t i = 0; i < places; ++i) {
                    sold += before.planeOnPlace[i] > 0 && !after.holdsPlane[i] ? 1 : 0;
                }
            }
        }
    }

    std::string Check(const Census& census, const std::string& action)
    {
        std::ostringstream failure;
        for (int currency = 0; currency < 3; ++currency) {
            const float balance = Vantorel::CurrencyController::GetBalance(currency);
            if (!std::isfinite(balance) || balance < 0.0f) {
                failure << "balance " << currency << " is " << balance << "; ";
            }
        }
        if (OnTitle()) {
            return CheckLog(failure, action);
        }
        const int expected = bought - merged - sold;
        if (census.items != expected) {
            failure << "the grid holds " << census.items << " items, purchases, merges and sales make " << expected
                    << " (bought " << bought << ", merged " << merged << ", sold " << sold << "); ";
        }
        auto* home = HomeController::instance;
        if (home == nullptr || home->parkingManager == nullptr || home->slotManager == nullptr) {
            return failure.str() + "the home scene is gone";
        }
        for (const auto* place : home->parkingManager->places) {
            int held = 0;
            for (const auto* child : place->Object().Children()) {
                if (!child->IsDestroyed() &&
                    (child->GetComponent<Plane>() != nullptr || child->GetComponent<Vantorel::GiftBox>() != nullptr)) {
                    ++held;
                }
            }
            if (held > 1) {
                failure << "place " << place->GetPlaceIndex() << " holds " << held << " items; ";
            }
        }
        if (home->slotManager->numRun != census.flying) {
            failure << "the runway counts " << home->slotManager->numRun << " flying planes, " << census.flying
                    << " fly; ";
        }
        if (!paused) {
            home->SaveGame();
            const auto stored = engine::FromJsonText<Vantorel::SaveObject>(
                Vantorel::CPlayerPrefs::GetString(HomeController::SAVE_KEY, HomeController::EMPTY_LAYOUT));
            if (!stored) {
                failure << "the saved layout does not read back; ";
            } else {
                std::vector<int> saved(census.planeOnPlace.size(), 0);
                for (const auto& plane : stored->listPlanes) {
                    if (plane.parkingIndex >= 0 && static_cast<std::size_t>(plane.parkingIndex) < saved.size()) {
                        saved[static_cast<std::size_t>(plane.parkingIndex)] = plane.level;
                    }
                }
                const int boxes = static_cast<int>(stored->listBoxes.size());
                const int savedPlanes = static_cast<int>(stored->listPlanes.size());
                // A merge under way is saved as its result.
                if (savedPlanes + boxes != census.items) {
                    failure << "the saved layout holds " << savedPlanes + boxes << " items of " << census.items << "; ";
                }
                for (std::size_t i = 0; i < saved.size(); ++i) {
                    if (census.planeOnPlace[i] != 0 && saved[i] != census.planeOnPlace[i]) {
                        failure << "place " << i << " saved as level " << saved[i] << ", holds "
                                << census.planeOnPlace[i] << "; ";
                    }
                }
            }
        }
        return CheckLog(failure, action);
    }

    // No log line may report an error.
    static std::string CheckLog(std::ostringstream& failure, const std::string& action)
    {
        for (const auto& line : engine::PlatformLog().Lines()) {
            if (line.starts_with("Handle")) {
                continue; // the ad events: with no fill every load fails, as it should
            }
            for (const char* word : {"rror", "ailed", "Skipped", "damaged", "annot", "efused"}) {
                if (line.find(word) != std::string::npos) {
                    failure << "log: " << line << "; ";
                }
            }
        }
        engine::PlatformLog().Clear();
        const std::string text = failure.str();
        return text.empty() ? text : "after `" + action + "`: " + text;
    }

    std::mt19937 random;
    std::ostream silent{nullptr};
    std::unique_ptr<skyfleet::ScriptDriver> driver;
    std::optional<Census> last; // the census after the previous action
    bool paused = false;
    bool trace = std::getenv("SKYFLEET_SOAK_TRACE") != nullptr; // the actions, one a line, as a script
    int bought = 0;
    int merged = 0;
    int sold = 0;
    int restarts = 0;
};

// The process's resident memory in bytes (0 where /proc cannot tell).
long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Memory is measured once play has settled, and again at the end.
constexpr long SETTLED_ACTIONS = 100'000;

TEST(SoakTest, RandomPlay_KeepsEveryInvariant)
{
    const auto seed = static_cast<unsigned>(FromEnvironment("SKYFLEET_SOAK_SEED", DEFAULT_SEED));
    const long actions = FromEnvironment("SKYFLEET_SOAK_ACTIONS", DEFAULT_ACTIONS);
    engine::PlatformLog().SetEchoToStderr(false);
    // In memory where the machine has it: the play pauses (and so syncs the
    // store) tens of thousands of times.
    const std::filesystem::path shm("/dev/shm");
    const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    const auto folder = base / ("skyfleet-soak-" + std::to_string(seed) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    {
        Soak soak(seed, folder);
        long settled = 0;
        for (long i = 0; i < actions; ++i) {
            const std::string failure = soak.Step();
            ASSERT_TRUE(failure.empty()) << "seed " << seed << ", action " << i << " " << failure;
            if (i + 1 == SETTLED_ACTIONS) {
                settled = ResidentBytes();
            }
        }
        // Reported, not asserted, as a measurement: a run of 10^7 actions
        // ends within 1 MB of its size after 10^5 (README).
        if (settled > 0) {
            const long end = ResidentBytes();
            const auto megabytes = [](long bytes) { return std::to_string(static_cast<double>(bytes) / (1 << 20)); };
            std::cout << "resident: " << megabytes(settled) << " MB after " << SETTLED_ACTIONS << " actions, "
                      << megabytes(end) << " MB after " << actions << " (" << megabytes(end - settled) << " MB more)\n";
            ::testing::Test::RecordProperty("resident_growth_bytes", std::to_string(end - settled));
        }
    }
    std::filesystem::remove_all(folder);
}

} // namespace
