#pragma once

#include "framework/scene/BaseController.h"

namespace Vantorel {

// Runs the first (menu) scene: the frame rate, and the back key that ends
// the app when no dialog is open.
class FirstSceneController final : public engine::Behaviour<FirstSceneController, BaseController> {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    static FirstSceneController* instance;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace Vantorel
