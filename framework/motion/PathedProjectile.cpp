/*
 * Steps towards the destination's current position every frame, so a moving destination is
 * followed, and destroys the object once it is close enough.
 */
#include "framework/motion/PathedProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Vantorel {

namespace {
constexpr float ARRIVED = 0.0001f; // squared distance
}

void PathedProjectile::Initalize(engine::GameObject* newDestination, float newSpeed)
{
    destination = newDestination;
    speed = newSpeed;
}

void PathedProjectile::Update()
{
    if (destination == nullptr) {
        return;
    }
    const engine::Vec3 here = Object().Position();
    const engine::Vec3 there = destination->Position();
    const engine::Vec3 toGo = there - here;
    const float distance = toGo.Length();
    const float step = speed * GetWorld().GetTime().deltaTime;
    // A step that would reach or pass the destination lands on it, which also avoids dividing by
    // zero. At distance 3 with a step of 0.5, a sixth of the way is covered.
    Object().SetPosition(distance <= step || distance <= 0.0f ? there : here + toGo * (step / distance));
    const engine::Vec3 left = there - Object().Position();
    // Squared, the limit of 0.0001 means within 0.01 units.
    if (left.x * left.x + left.y * left.y + left.z * left.z <= ARRIVED) {
        GetWorld().Destroy(Object());
    }
}

void PathedProjectile::DeclareFields(engine::FieldList& fields)
{
    fields.Field("destination", &PathedProjectile::destination).Field("speed", &PathedProjectile::speed);
}

} // namespace Vantorel
