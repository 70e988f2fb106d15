/*
 * Polls the target, so a change to its orthographic size carries over at the next Update; with
 * copySize off or either camera missing, nothing is written.
 */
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

void CopyCamera::DeclareFields(engine::FieldList& fields)
{
    fields.Field("target", &CopyCamera::target).Field("copySize", &CopyCamera::copySize).Runtime("cam", &CopyCamera::cam);
}

} // namespace Vantorel
