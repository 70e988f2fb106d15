#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace Vantorel {

// Shakes a button now and then to draw the eye: the animator trigger
// "shake", first after inTimeSeconds and then every repeatRateSeconds while
// the component is active.
class ButtonShake final : public engine::Behaviour<ButtonShake> {
public:
    engine::Animator* anim = nullptr;
    bool shakeOnStart = true;
    float repeatRateSeconds = 1.0f;
    float inTimeSeconds = 0.0f;

    // Fire the shake once.
    void DoShake();

    void Start() override;
    // Shaking resumes when the object comes back after being switched off.
    void OnEnable() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    void StartShaking();

    bool started = false;
};

} // namespace Vantorel
