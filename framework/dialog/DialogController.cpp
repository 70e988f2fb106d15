#include "framework/dialog/DialogController.h"

namespace Vantorel {

DialogController* DialogController::instance = nullptr;

void DialogController::Awake()
{
    instance = this;
}

void DialogController::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

} // namespace Vantorel
