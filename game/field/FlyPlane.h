#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

namespace Vantorel {

class Plane;

// The flying copy of a parked plane: laps the "Road" path, is paid at the
// "FinishGoal" line once per lap, and flies back when called.
class FlyPlane final : public engine::Behaviour<FlyPlane> {
public:
    static constexpr float RETURN_SPEED = 20.0f;

    Plane* plane = nullptr;
    bool getStart = false;
    bool returning = false;

    // Start one lap along "Road" at the plane's speed (doubled while boosted).
    void FlyARound();
    // How far one lap flies: the length of the "Road" path the scene lays
    // out; 0 while no such path is there.
    [[nodiscard]] static float LapLength(const engine::World& world);
    // A lap's tween ended: start the next one.
    void CompleteMoving();
    // Stop lapping and fly back to the parked plane.
    void Return();
    // Landed: tell the plane and remove this copy.
    void CompleteReturn();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
