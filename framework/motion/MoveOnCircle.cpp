/*
 * Advances an angle every frame and places the object at that angle on a circle round the centre's
 * current position, so the circle follows a moving centre.
 */
#include "framework/motion/MoveOnCircle.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <cmath>
#include <numbers>

namespace Vantorel {

void MoveOnCircle::Update()
{
    constexpr float TURN = 2.0f * std::numbers::pi_v<float>;
    // An ever-growing angle would lose precision after days on screen.
    currentAngle = std::fmod(currentAngle + GetWorld().GetTime().deltaTime * speed, TURN);
    // The angle has already advanced, so it keeps turning while no centre is set.
    if (center == nullptr) {
        return;
    }
    const engine::Vec3 c = center->Position();
    // With centre (1, 1), radius 2 and angle 0 the object is at (3, 1); z is set to 0.
    Object().SetPosition({c.x + std::cos(currentAngle) * radius, c.y + std::sin(currentAngle) * radius, 0.0f});
}

void MoveOnCircle::DeclareFields(engine::FieldList& fields)
{
    fields.Field("radius", &MoveOnCircle::radius)
        .Field("speed", &MoveOnCircle::speed)
        .Field("currentAngle", &MoveOnCircle::currentAngle)
        .Field("center", &MoveOnCircle::center);
}

} // namespace Vantorel
