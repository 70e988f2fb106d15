#pragma once

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"

#include <memory>
#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;
class World;

// The world's 2-D physics on Box2D. Each fixed step it copies transforms
// into bodies, steps, copies dynamic bodies back, and reports trigger and
// collision enter and exit to every component of both objects. It also
// answers which collider lies under the pointer.
//
// Contacts are read after the step and compared with the last step's, so a
// touch is reported once when it begins and once when it ends, and only
// between steps. A kinematic body also touches static and kinematic ones
// (Box2D alone would not), swept along what code moved it since the last
// step at the rotation it had before, except on its first step, so that a
// copy made at the origin and put elsewhere does not cross what lies
// between. A collider that is disabled or destroyed, or on an object whose
// destruction is pending, reports nothing more, not even exit. Colliders on
// an object and its descendants never touch.
// Reports go out per pair in order of the colliders' enabling, the
// earlier-enabled side first.
class Physics2D final : public Subsystem, public PointerRaycaster {
public:
    explicit Physics2D(World& world);
    ~Physics2D() override;

    // Every enabled collider containing the world point, topmost first
    // (the most recently created first).
    [[nodiscard]] std::vector<Collider2D*> OverlapPoint(Vec2 worldPoint) const;

    void FixedStep() override;
    void ObjectDestroyed(GameObject& object) override;
    [[nodiscard]] GameObject* Raycast(Vec2 screenPosition) override;

    // --- used by colliders and bodies ---
    // Give an enabled collider its fixture, or take it away; repeats are harmless.
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    // Give an enabled rigidbody its body (its object's colliders move onto it), or take it away.
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    // Whether an enabled collider, as it is now, contains the world point.
    [[nodiscard]] bool Contains(const Collider2D& collider, Vec2 worldPoint) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
