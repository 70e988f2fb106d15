/*
 * Builds the parking grid as child objects and answers lookups by index, by vacancy and by
 * position from one list. Creating a place and positioning it are separate steps, since the layout
 * depends on the total count and one more place can shift all the others. Whether a place is taken
 * is not stored here; the places themselves are asked.
 */
#include "game/field/ParkingManager.h"

#include "game/field/ParkingPlace.h"
#include "game/progression/Const.h"
#include "game/state/Utils.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cstddef>

namespace Vantorel {

namespace {

constexpr float SPACING = 1.2f;
// Less than half of SPACING, so on an unscaled grid the reaches of two neighbours do not overlap:
// a drop midway, 0.6 from both, finds neither.
constexpr float REACH = 0.5f;
// Places only come from the start count (4) and one per park reward, so a
// stored count above that is damage; it must not flood the scene.
int MaxPlaces() { return Utils::FIRST_NUM_OF_PLACES + Const::PARK_REWARDS; }

} // namespace

void ParkingManager::SpawnPlaces()
{
    // A negative stored count becomes 0 and gives an empty grid.
    const int count = std::clamp(Utils::GetNumOfPlaces(), 0, MaxPlaces());
    for (int i = 0; i < count; ++i) {
        SpawnNewPlace();
    }
    UpdatePlacePosition();
}

ParkingPlace* ParkingManager::SpawnNewPlace()
{
    if (placeTemplate == nullptr) {
        return nullptr;
    }
    engine::GameObject& object = GetWorld().Instantiate(placeTemplate->Object(), engine::Vec3{}, 0.0f, nullptr);
    // Parenting and the push_back below belong together: they keep the sibling index equal to the
    // list position, so GetPlaceIndex and GetPlace agree.
    object.SetParent(&Object());
    object.SetLocalScale(1.0f);
    auto* place = object.GetComponent<ParkingPlace>();
    // A copy without the component is stored as null, which is why the loops over the list test
    // each entry.
    places.push_back(place);
    return place;
}

void ParkingManager::UpdatePlacePosition()
{
    const int n = static_cast<int>(places.size());
    const int columns = n > 8 ? 3 : 2;
    // Division rounded up: 7 places in 2 columns give 3 full rows plus 1, and 9 in 3 columns give
    // exactly 3.
    const int rows = n / columns + (columns * (n / columns) < n ? 1 : 0);
    if (rows < 1) {
        return;
    }
    const float yHalf = static_cast<float>(rows - 1) * 0.5f;
    int next = 0;
    for (int r = 0; r < rows; ++r) {
        const bool lastRow = r == rows - 1;
        // A partly filled last row is centred on its own width. With 7 places it holds one at x 0,
        // while full rows sit at -0.6 and 0.6.
        const int width = lastRow && n % columns != 0 ? n % columns : columns;
        const float y = yHalf - static_cast<float>(r);
        for (int c = 0; c < columns && next < n; ++c, ++next) {
            const float x = static_cast<float>(c) - static_cast<float>(width - 1) * 0.5f;
            if (ParkingPlace* place = places[static_cast<std::size_t>(next)]) {
                place->Object().SetLocalPosition({x * SPACING, y * SPACING, 0.0f});
            }
        }
    }
}

ParkingPlace* ParkingManager::GetPlace(int index) const
{
    if (index < 0 || index >= static_cast<int>(places.size())) {
        return nullptr;
    }
    return places[static_cast<std::size_t>(index)];
}

// Reservations do not touch the object tree, so both counters are needed.
std::uint64_t ParkingManager::OccupancyStamp() const
{
    // Both only grow, so their sum moves whenever either does.
    return Object().TreeVersion() + ParkingPlace::ReservationChanges();
}

ParkingPlace* ParkingManager::GetEmptyPlace() const
{
    const auto found = std::find_if(places.begin(), places.end(),
                                    [](const ParkingPlace* place) { return place != nullptr && place->IsEmpty(); });
    return found != places.end() ? *found : nullptr;
}

ParkingPlace* ParkingManager::GetNearestPlace(engine::Vec3 position) const
{
    // Depth is dropped so that only the distance across the grid counts, which relies on the
    // places lying at z 0.
    const engine::Vec3 drop{position.x, position.y, 0.0f};
    for (ParkingPlace* place : places) {
        if (place != nullptr && engine::Distance(place->Object().Position(), drop) < REACH) {
            return place;
        }
    }
    return nullptr;
}

void ParkingManager::OpenGiftBoxes()
{
    // Places holding a plane or nothing are left unchanged by the call.
    for (ParkingPlace* place : places) {
        if (place != nullptr) {
            place->CheckAutoOpenGift();
        }
    }
}

void ParkingManager::DeclareFields(engine::FieldList& fields)
{
    fields.Runtime("places", &ParkingManager::places)
        .Field("placeTemplate", &ParkingManager::placeTemplate)
        .Operation("OpenGiftBoxes", &ParkingManager::OpenGiftBoxes);
}

} // namespace Vantorel
