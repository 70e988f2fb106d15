#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

// Placeholder until the dialog system lands: it only answers whether a
// dialog is open, and none ever is. Kept this small on purpose so the real
// controller can replace it without touching its callers.
class DialogController final : public engine::Behaviour<DialogController> {
public:
    static DialogController* instance;

    // Whether a dialog is open (always false for now).
    [[nodiscard]] bool IsDialogShowing() const { return false; }

    void Awake() override;
    void OnDestroy() override;
};

} // namespace Vantorel
