#include "framework/motion/CRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <cmath>

namespace Vantorel {

void CRotate::Update()
{
    // Kept within one turn so that a screen left on for days keeps its precision.
    const float turned = Object().LocalRotation() + speed * GetWorld().GetTime().deltaTime;
    Object().SetLocalRotation(std::fmod(turned, 360.0f));
}

void CRotate::DeclareFields(engine::FieldList& fields)
{
    fields.Field("speed", &CRotate::speed);
}

} // namespace Vantorel
