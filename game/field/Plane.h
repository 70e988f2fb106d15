#pragma once

#include "engine/core/Component.h"

namespace engine {
struct PointerEvent;
}

namespace Vantorel {

class FlyPlane;
class HomeController;
class ParkingPlace;

// A plane standing on a parking place: dragged, swapped, merged, sent to the
// runway or sold. While it flies it stays on its place, half transparent,
// and a separate flying copy laps the track.
class Plane final : public engine::Behaviour<Plane> {
public:
    static constexpr int SORTING_ORDER_PARKED = 2;
    static constexpr int SORTING_ORDER_DRAGGED = 10;
    // Seconds from the start of a merge until the merged plane exists.
    static constexpr float MERGE_DELAY = 0.5f;
    // How close (strictly) a drop must be to the runway or the bin.
    static constexpr float REACH = 0.5f;

    int level = 1;
    int earnings = 0;
    float speed = 1.0f;
    bool flying = false;
    // Saved as flying and waiting its turn to take off again: it is still
    // saved as flying, so an early quit does not land it.
    bool takeOffPending = false;
    ParkingPlace* parkingPlace = nullptr;
    FlyPlane* flyPlaneTemplate = nullptr; // on an inactive template object
    FlyPlane* flyPlane = nullptr;
    // The home scene it plays in, handed over by the controller that made it.
    HomeController* home = nullptr;

    // Take off now: the flying copy starts at the runway.
    void StartFly();
    // Take off after `time` seconds (dropped if the plane goes first).
    void StartFlyInSecond(float time);
    // Create the flying copy (top level, scale 1, pointing back at this plane).
    [[nodiscard]] FlyPlane* SpawnAPlane();
    // Make newPlace the plane's place and glide there at speed × 3.
    void MoveToPlace(ParkingPlace* newPlace);
    // Refund half the current price of this level and destroy the plane.
    void DismantlePlane();
    // Pay one lap (LapPay).
    void FinishRound();
    // What one lap pays now: earnings × airline multiplier, truncated.
    [[nodiscard]] int LapPay() const;
    // The flying copy has landed: opaque again, no longer flying.
    void OnCompleteReturn();
    // Contribution to the runway's earning per second (earnings × speed / the
    // lap's length, rounded; 0 without a track).
    [[nodiscard]] int GetEarningPerSecond() const;
    // Laps a minute without the boost (speed × 60 / the lap's length).
    [[nodiscard]] float LapsPerMinute() const;
    // Experience a merge of two level-L planes gives: (int)1.5^L, saturated.
    [[nodiscard]] static int MergeExperience(int level);
    // A merge of this plane is under way (it is invisible and about to go).
    [[nodiscard]] bool IsMerging() const { return mergeTarget != nullptr; }
    // The place the merged plane will stand on; nullptr when no merge is under way.
    [[nodiscard]] const ParkingPlace* MergeTarget() const { return mergeTarget; }

    // Follows the finger (not while a home dialog is open, flying or merging).
    void OnPointerDrag(const engine::PointerEvent& event) override;
    // The release rules: call back, move, bounce, swap, merge, take off, sell or return.
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnDisable() override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    void Release();
    void Merge(Plane& other, ParkingPlace& target);
    void FinishMerge();
    void ReleaseReservations();
    void JumpTo(const ParkingPlace& place);
    void SetSortingOrder(int order);

    // The two places a merge keeps busy until the merged plane exists.
    ParkingPlace* mergeTarget = nullptr;
    ParkingPlace* mergeSource = nullptr;
};

} // namespace Vantorel
