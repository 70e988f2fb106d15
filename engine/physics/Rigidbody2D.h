#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A 2-D body. Kinematic bodies follow their object's transform (tweens move
// them) and are kept awake so that their contacts never stop.
class Rigidbody2D final : public Behaviour<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    // A copy (an instantiated template) gets its own body when it is enabled.
    Rigidbody2D(const Rigidbody2D& other);

    enum class BodyType { Static, Kinematic, Dynamic };
    BodyType bodyType = BodyType::Kinematic;
    float gravityScale = 0.0f;
    float mass = 1.0f;

    // The body's velocity (a velocity set since the last step wins).
    [[nodiscard]] Vec2 Velocity() const;
    // Set the velocity at the next physics step; non-finite values are ignored.
    void SetVelocity(Vec2 velocity);
    // Move to a world position during the next physics step.
    void MovePosition(Vec2 position);
    // Push a dynamic body during the next physics step.
    void AddForce(Vec2 force);

    void OnEnable() override;
    void OnDisable() override;
    static void DeclareFields(FieldList& fields)
    {
        fields
            .Enum("bodyType", &Rigidbody2D::bodyType,
                  {{"Static", BodyType::Static}, {"Kinematic", BodyType::Kinematic}, {"Dynamic", BodyType::Dynamic}})
            .Field("gravityScale", &Rigidbody2D::gravityScale)
            .Field("mass", &Rigidbody2D::mass);
    }

private:
    friend class Physics2D;
    void* body = nullptr; // owned by the physics world
    Vec2 pendingVelocity;
    bool hasPendingVelocity = false;
    Vec2 pendingPosition;
    bool hasPendingPosition = false;
    Vec2 pendingForce;
};

} // namespace engine
