#pragma once

#include "support/HomeSceneWorld.h"

#include "game/field/FlyPlane.h"
#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/field/Plane.h"
#include "game/field/RunSlot.h"
#include "game/field/RunSlotManager.h"
#include "game/state/CurrencyController.h"
#include "scenes/Scenes.h"

#include "advertising/Advertising.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The real home scene on a fresh installation, with helpers for its planes,
// places and runway. Seed the store, then StartHome().
class HomeField : protected HomeSceneWorld<> {
protected:
    static constexpr int COIN = 0;
    static constexpr int RUBY = 2;

    // Build (or rebuild) the home scene from what the store holds now.
    void StartHome()
    {
        LoadHome();
        ASSERT_NE(Vantorel::HomeController::instance, nullptr);
        ClearSounds();
    }

    [[nodiscard]] Vantorel::ParkingManager& Grid() { return *Home().parkingManager; }
    [[nodiscard]] Vantorel::RunSlotManager& Runway() { return *Home().slotManager; }
    [[nodiscard]] Vantorel::ParkingPlace& Place(int index)
    {
        auto* place = Grid().GetPlace(index);
        EXPECT_NE(place, nullptr) << "no place " << index;
        return *place;
    }
    [[nodiscard]] engine::Vec3 PlacePosition(int index) { return Place(index).Object().Position(); }
    [[nodiscard]] engine::Vec3 RunwayPosition() { return Runway().Object().Position(); }
    [[nodiscard]] engine::Vec3 BinPosition() { return Home().deleteBin->Position(); }

    // A parked plane of a level on a place, as a purchase would put it.
    Vantorel::Plane& Put(int level, int placeIndex)
    {
        auto* plane = Home().SpawnAPlane(level - 1, &Place(placeIndex), false);
        EXPECT_NE(plane, nullptr);
        return *plane;
    }
    // The plane on a place (nullptr when empty, a box or reserved without one).
    [[nodiscard]] Vantorel::Plane* PlaneOn(int placeIndex) { return Place(placeIndex).GetPlane(); }

    using HomeSceneWorld::DragTo;
    using HomeSceneWorld::Tap;
    // Press on the plane, drag it to `to` over two frames, hold it there.
    void DragTo(const Vantorel::Plane& plane, engine::Vec3 to) { DragTo(plane.Object().Position(), to); }
    void Drop(const Vantorel::Plane& plane, engine::Vec3 to)
    {
        DragTo(plane, to);
        Lift(to);
    }
    // Press and release on the plane without moving.
    void Tap(const Vantorel::Plane& plane) { Tap(plane.Object().Position()); }

    // Effects played since the last ClearSounds, by clip id.
    [[nodiscard]] std::vector<std::string> Sounds()
    {
        std::vector<std::string> clips;
        for (const auto& played : world().Get<engine::AudioSystem>().History()) {
            if (played.oneShot) {
                clips.push_back(played.clip);
            }
        }
        return clips;
    }
    void ClearSounds() { world().Get<engine::AudioSystem>().ClearHistory(); }

    [[nodiscard]] static float Balance(int currency) { return Vantorel::CurrencyController::GetBalance(currency); }
    [[nodiscard]] std::string RunwayText() { return Runway().earningPerSecTxt->text; }
    // Planes in play (templates are inactive and not counted).
    [[nodiscard]] int PlaneCount() { return static_cast<int>(world().FindComponents<Vantorel::Plane>().size()); }
    [[nodiscard]] std::vector<Vantorel::FlyPlane*> Copies() { return world().FindComponents<Vantorel::FlyPlane>(); }
    [[nodiscard]] static int SortingOrder(const Vantorel::Plane& plane)
    {
        return plane.GetComponent<engine::SpriteRenderer>()->sortingOrder;
    }
    [[nodiscard]] static float Alpha(const Vantorel::Plane& plane)
    {
        return plane.GetComponent<engine::SpriteRenderer>()->color.a;
    }
};

// Positions are float sums of a few tenths; a thousandth is exact enough.
inline void ExpectAt(engine::Vec3 actual, engine::Vec3 expected, const std::string& what = {})
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}
