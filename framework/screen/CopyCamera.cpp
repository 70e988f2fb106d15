#include "framework/screen/CopyCamera.h"

namespace Vantorel {

void CopyCamera::Start()
{
    cam = GetComponent<engine::Camera>();
}

void CopyCamera::Update()
{
    if (copySize && target != nullptr && cam != nullptr) {
        cam->orthographicSize = target->orthographicSize;
    }
}

} // namespace Vantorel
