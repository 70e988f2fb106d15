/*
 * Publishes the camera that woke last through a static pointer.
 */
#include "framework/screen/UICamera.h"

namespace Vantorel {

UICamera* UICamera::instance = nullptr;

void UICamera::Awake()
{
    instance = this;
    CCamera::Awake();
}

void UICamera::OnDestroy()
{
    // A newer camera may already have taken over, and its pointer must survive.
    if (instance == this) {
        instance = nullptr;
    }
}

} // namespace Vantorel
