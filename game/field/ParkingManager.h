#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace Vantorel {

class ParkingPlace;

// The parking grid: creates the places, lays them out and finds them.
// A place's position in `places` (= its sibling index) is its parking index.
class ParkingManager final : public engine::Behaviour<ParkingManager> {
public:
    std::vector<ParkingPlace*> places;
    ParkingPlace* placeTemplate = nullptr; // authored in the scene

    // Creates the stored number of places and lays them out.
    void SpawnPlaces();
    // Appends one unpositioned place (call UpdatePlacePosition after); nullptr without a template.
    ParkingPlace* SpawnNewPlace();
    // Lays every place out in a centred grid of 2 columns (3 above 8 places), 1.2 apart.
    void UpdatePlacePosition();
    // places[index], or nullptr outside the list.
    [[nodiscard]] ParkingPlace* GetPlace(int index) const;
    // The first empty place in grid order, or nullptr on a full grid.
    [[nodiscard]] ParkingPlace* GetEmptyPlace() const;
    // Grows whenever a place may have become empty or taken: a child of a
    // place added or removed (a plane or box marked for destruction is
    // removed, and moves it, at the frame's end) or a reservation changed.
    // While it stays the same, so does what GetEmptyPlace finds.
    [[nodiscard]] std::uint64_t OccupancyStamp() const;
    // The first place (grid order) strictly within 0.5 of (x, y, 0), or nullptr.
    [[nodiscard]] ParkingPlace* GetNearestPlace(engine::Vec3 position) const;
    // Starts the automatic opening of every gift box on the grid.
    void OpenGiftBoxes();

    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
