#pragma once

#include "framework/screen/CCamera.h"

namespace Vantorel {

// The fitted camera every screen-fitting component reads; the most recently
// created one is the instance.
class UICamera final : public engine::Behaviour<UICamera, CCamera> {
public:
    static UICamera* instance;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace Vantorel
