#pragma once

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/screen/FitRange.h"

namespace Vantorel {

// Fits the orthographic camera on its object so the whole design area is
// always visible, with the screen's aspect clamped to an authored range;
// screens beyond the range show extra world on one axis. Refits only when
// the screen's pixel size changes. Subclasses derive
// engine::Behaviour<Derived, CCamera>.
class CCamera : public engine::Behaviour<CCamera> {
public:
    // --- authored ---
    bool landscape = false;
    float minWidth = 720.0f; // virtual pixels
    float maxWidth = 720.0f;
    float minHeight = 1280.0f;
    float maxHeight = 1280.0f;

    // --- computed ---
    float virtualWidth = 0.0f; // full visible size, virtual pixels
    float virtualHeight = 0.0f;
    int screenWidth = 0; // pixels at the last fit
    int screenHeight = 0;
    float aspect = 0.0f; // unclamped, at the last fit
    engine::Camera* cam = nullptr;
    bool matchWidth = false;
    float width = 0.0f;  // half-width of the design area, world units
    float height = 0.0f; // half-height of the design area, world units
    float minAspect = 0.0f;
    float maxAspect = 0.0f;
    engine::Event<> onScreenSizeChanged; // raised after every fit

    // Fit now and raise onScreenSizeChanged.
    void UpdateCamera();
    // The portrait step of a fit: design half-extents and the camera's size.
    void SetUpForPortrait();
    // The landscape step of a fit.
    void SetUpForLandscape();
    // Half-width and half-height of the design area, world units.
    [[nodiscard]] float GetWidth() const { return width; }
    [[nodiscard]] float GetHeight() const { return height; }
    // The design area in virtual pixels (2 × 100 per half-extent unit).
    [[nodiscard]] engine::Vec2 DesignSize() const { return {width * aspectfit::VIRTUAL_PER_HALF_UNIT, height * aspectfit::VIRTUAL_PER_HALF_UNIT}; }
    // The whole visible area in virtual pixels.
    [[nodiscard]] engine::Vec2 VisibleSize() const { return {virtualWidth, virtualHeight}; }

    void Awake() override;
    void Update() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    void SetHalfHeight(float value);

    float halfHeight = 0.0f; // the fitted orthographic size
    bool valid = false;
};

} // namespace Vantorel
