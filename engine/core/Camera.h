#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// An orthographic camera looking down the z axis at its object's position.
// The visible world is 2 × orthographicSize high and as wide as the screen's
// shape allows.
class Camera final : public Behaviour<Camera> {
public:
    float orthographicSize = 6.4f; // half of the visible height, in world units
    Color backgroundColor{0.53f, 0.78f, 0.92f, 1.0f};

    // The world point under a screen pixel, `depth` units in front of the camera.
    [[nodiscard]] Vec3 ScreenToWorld(Vec2 screen, float depth) const;
    // The screen pixel a world point is drawn at.
    [[nodiscard]] Vec2 WorldToScreen(Vec3 world) const;
    // Half of the visible width in world units.
    [[nodiscard]] float HalfWidth() const;
    // Screen pixels per world unit.
    [[nodiscard]] float PixelsPerUnit() const;

    // The camera tagged "MainCamera" that is active, or nullptr.
    [[nodiscard]] static Camera* Main(const World& world);

    void OnEnable() override;
    void OnDisable() override;
    static void DeclareFields(FieldList& fields)
    {
        fields.Field("orthographicSize", &Camera::orthographicSize).Field("backgroundColor", &Camera::backgroundColor);
    }
};

} // namespace engine
