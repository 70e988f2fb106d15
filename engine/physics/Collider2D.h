#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class Physics2D;

// A 2-D collider on its object's transform. Without a Rigidbody2D on the
// same object it is static. A trigger reports overlaps and does not push.
// Its fields are set through setters: each change moves the collider's
// revision on, and the physics rebuilds a fixture only after one (every
// collider is looked at every step).
class Collider2D : public Component {
public:
    Collider2D() = default;

    [[nodiscard]] bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value) { Change(isTrigger, value); }
    [[nodiscard]] Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 value) { Change(offset, value); }
    // Which colliders this one may touch: two touch only when each one's
    // mask has a bit of the other's category. The low 16 bits count. A
    // finger's pick at a point ignores both.
    [[nodiscard]] int CategoryBits() const { return categoryBits; }
    void SetCategoryBits(int value) { Change(categoryBits, value); }
    [[nodiscard]] int MaskBits() const { return maskBits; }
    void SetMaskBits(int value) { Change(maskBits, value); }
    // Moves on with every field set, whatever the value.
    [[nodiscard]] std::uint64_t Revision() const { return revision; }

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
    template <class T>
    void Change(T& field, T value)
    {
        field = value;
        ++revision;
    }

private:
    friend class Physics2D;
    // Authored values are written in before the collider is added, and so
    // before the physics first reads them.
    bool isTrigger = false;
    Vec2 offset;
    int categoryBits = 0x0001;
    int maskBits = 0xFFFF;
    std::uint64_t revision = 0;
    void* fixture = nullptr; // owned by the physics world
};

class BoxCollider2D final : public Behaviour<BoxCollider2D, Collider2D> {
public:
    // In local units, scaled with the object.
    [[nodiscard]] Vec2 Size() const { return size; }
    void SetSize(Vec2 value) { Change(size, value); }
    static void DeclareFields(FieldList& fields)
    {
        Collider2D::DeclareFields(fields);
        fields.Field("size", &BoxCollider2D::size);
    }

private:
    Vec2 size{1.0f, 1.0f};
};

class CircleCollider2D final : public Behaviour<CircleCollider2D, Collider2D> {
public:
    // In local units, scaled with the object's larger axis.
    [[nodiscard]] float Radius() const { return radius; }
    void SetRadius(float value) { Change(radius, value); }
    static void DeclareFields(FieldList& fields)
    {
        Collider2D::DeclareFields(fields);
        fields.Field("radius", &CircleCollider2D::radius);
    }

private:
    float radius = 0.5f;
};

} // namespace engine
