#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Physics2D;

// A 2-D collider on its object's transform. Without a Rigidbody2D on the
// same object it is static. A trigger reports overlaps and does not push.
class Collider2D : public Component {
public:
    Collider2D() = default;

    bool isTrigger = false;
    Vec2 offset;
    // Which colliders this one may touch: two touch only when each one's
    // mask has a bit of the other's category. The low 16 bits count. A
    // finger's pick at a point ignores both.
    int categoryBits = 0x0001;
    int maskBits = 0xFFFF;

    // Whether a world point lies inside the collider.
    [[nodiscard]] bool OverlapPoint(Vec2 worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    static void DeclareFields(FieldList& fields)
    {
        fields.Field("isTrigger", &Collider2D::isTrigger)
            .Field("offset", &Collider2D::offset)
            .Field("categoryBits", &Collider2D::categoryBits)
            .Field("maskBits", &Collider2D::maskBits);
    }

protected:
    // A copy (an instantiated template) gets its own fixture when it is enabled.
    Collider2D(const Collider2D& other)
        : Component(other), isTrigger(other.isTrigger), offset(other.offset), categoryBits(other.categoryBits),
          maskBits(other.maskBits)
    {
    }

    friend class Physics2D;
    void* fixture = nullptr; // owned by the physics world
};

class BoxCollider2D final : public Behaviour<BoxCollider2D, Collider2D> {
public:
    Vec2 size{1.0f, 1.0f}; // in local units, scaled with the object
    static void DeclareFields(FieldList& fields)
    {
        Collider2D::DeclareFields(fields);
        fields.Field("size", &BoxCollider2D::size);
    }
};

class CircleCollider2D final : public Behaviour<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f; // in local units, scaled with the object's larger axis
    static void DeclareFields(FieldList& fields)
    {
        Collider2D::DeclareFields(fields);
        fields.Field("radius", &CircleCollider2D::radius);
    }
};

} // namespace engine
