#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace Vantorel {

class GiftBox;
class Plane;

// One cell of the parking grid. What it holds is its first child: a plane
// (tag "Plane") or a gift box (tag "Box"). A merge may reserve it meanwhile.
class ParkingPlace final : public engine::Behaviour<ParkingPlace> {
public:
    // No child and not reserved.
    [[nodiscard]] bool IsEmpty() const;
    // The plane of the first child when it is tagged "Plane", else nullptr.
    [[nodiscard]] Plane* GetPlane() const;
    // The gift box of the first child when it is tagged "Box", else nullptr.
    [[nodiscard]] GiftBox* GetBox() const;
    // Starts the automatic opening of the box on this place, if there is one.
    void CheckAutoOpenGift();
    // The place's sibling index under the grid object (its parking index).
    [[nodiscard]] int GetPlaceIndex() const;
    // Marks the place busy (true) or frees the mark (false); what it holds is unchanged.
    void Reserve(bool value);
    // Whether a reservation holds the place.
    [[nodiscard]] bool IsReserved() const { return reserved; }
    // Grows with every reservation set or freed on any place.
    [[nodiscard]] static std::uint64_t ReservationChanges() { return reservationChanges; }

private:
    bool reserved = false;
    inline static std::uint64_t reservationChanges = 0;
};

} // namespace Vantorel
