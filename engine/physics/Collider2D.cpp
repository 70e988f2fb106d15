/*
 * Keeps a collider registered with the world's physics between enable and disable, and hands point
 * tests to it.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace engine {

bool Collider2D::OverlapPoint(Vec2 worldPoint) const
{
    if (fixture == nullptr) {
        return false; // not enabled
    }
    const auto* physics = GetWorld().TryGet<Physics2D>();
    return physics != nullptr && physics->Contains(*this, worldPoint);
}

void Collider2D::OnEnable()
{
    GetWorld().Get<Physics2D>().AddCollider(*this);
}

void Collider2D::OnDisable()
{
    // If the physics went first, its destructor has already cleared `fixture`.
    if (auto* physics = GetWorld().TryGet<Physics2D>()) {
        physics->RemoveCollider(*this);
    }
}

} // namespace engine
