#pragma once

#include "framework/screen/FitSubscriptions.h"

#include "engine/core/Component.h"

namespace Vantorel {

// Keeps a persistent canvas drawn through the current scene's main camera.
class DDOLCameraUI final : public engine::Behaviour<DDOLCameraUI> {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind();

    FitSubscriptions subscriptions;
};

} // namespace Vantorel
