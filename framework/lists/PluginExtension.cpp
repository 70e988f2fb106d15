/*
 * Changes one local coordinate by reading the whole position, replacing that component and writing
 * it back; ListView places its items with these.
 */
#include "framework/lists/PluginExtension.h"

#include "engine/core/GameObject.h"

namespace Vantorel {

void PluginExtension::SetLocalX(engine::GameObject& transform, float x)
{
    engine::Vec3 local = transform.LocalPosition();
    local.x = x;
    transform.SetLocalPosition(local);
}

void PluginExtension::SetLocalY(engine::GameObject& transform, float y)
{
    engine::Vec3 local = transform.LocalPosition();
    local.y = y;
    transform.SetLocalPosition(local);
}

} // namespace Vantorel
