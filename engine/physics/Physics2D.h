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
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
