/*
 * Arranges in Start for its object to be destroyed once the set time has passed from that call.
 */
#include "framework/motion/DestroyAfterTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Vantorel {

void DestroyAfterTime::Start()
{
    Invoke([this] { GetWorld().Destroy(Object()); }, time);
}

void DestroyAfterTime::DeclareFields(engine::FieldList& fields)
{
    fields.Field("time", &DestroyAfterTime::time);
}

} // namespace Vantorel
