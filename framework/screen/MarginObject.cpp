/*
 * Moves an object to set distances from the design area's edges, read from UICamera::instance at
 * start. The camera's width and height serve as half extents around the world origin, so the edges
 * lie at -w, w, h and -h.
 */
#include "framework/screen/MarginObject.h"

#include "engine/core/GameObject.h"
#include "framework/screen/UICamera.h"

namespace Vantorel {

void MarginObject::Start()
{
    if (UICamera::instance == nullptr) {
        return;
    }
    const float w = UICamera::instance->GetWidth();
    const float h = UICamera::instance->GetHeight();
    // Starting from the current position keeps z, and any axis without a flag, unchanged.
    engine::Vec3 position = Object().Position();
    if (isMarginLeft) {
        position.x = marginLeft - w;
    }
    // Tested after the left flag, so it overwrites that result: w = 3.6 with marginRight = 0.5
    // gives x = 3.1.
    if (isMarginRight) {
        position.x = w - marginRight;
    }
    if (isMarginTop) {
        position.y = h - marginTop;
    }
    if (isMarginBottom) {
        position.y = marginBottom - h;
    }
    Object().SetPosition(position);
}

void MarginObject::DeclareFields(engine::FieldList& fields)
{
    fields.Field("isMarginLeft", &MarginObject::isMarginLeft)
        .Field("isMarginRight", &MarginObject::isMarginRight)
        .Field("isMarginTop", &MarginObject::isMarginTop)
        .Field("isMarginBottom", &MarginObject::isMarginBottom)
        .Field("marginLeft", &MarginObject::marginLeft)
        .Field("marginRight", &MarginObject::marginRight)
        .Field("marginTop", &MarginObject::marginTop)
        .Field("marginBottom", &MarginObject::marginBottom);
}

} // namespace Vantorel
