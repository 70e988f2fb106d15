/*
 * Holds what callers ask of a 2-D body as pending fields, so the setters change no Box2D state
 * themselves. Enabling hands the component to the world's Physics2D, and disabling takes it back.
 * Between steps a later velocity or position replaces the earlier one, while forces add up.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {

namespace {
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
} // namespace

// The body pointer and pending requests keep their defaults, so a copy does not share the
// original's body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Behaviour<Rigidbody2D>(other), bodyType(other.bodyType), gravityScale(other.gravityScale), mass(other.mass)
{
}

Vec2 Rigidbody2D::Velocity() const
{
    if (hasPendingVelocity) {
        return pendingVelocity;
    }
    if (body == nullptr) {
        return {};
    }
    const b2Vec2 v = static_cast<const b2Body*>(body)->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity)
{
    if (Finite(velocity)) {
        pendingVelocity = velocity;
        hasPendingVelocity = true;
    }
}

void Rigidbody2D::MovePosition(Vec2 position)
{
    if (Finite(position)) {
        pendingPosition = position;
        hasPendingPosition = true;
    }
}

void Rigidbody2D::AddForce(Vec2 force)
{
    // One NaN would spoil the whole sum.
    if (Finite(force)) {
        pendingForce = pendingForce + force;
    }
}

void Rigidbody2D::OnEnable()
{
    GetWorld().Get<Physics2D>().AddBody(*this);
}

void Rigidbody2D::OnDisable()
{
    if (auto* physics = GetWorld().TryGet<Physics2D>()) {
        physics->RemoveBody(*this);
    }
}

} // namespace engine
