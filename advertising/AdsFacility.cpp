/*
 * Looks up the ads facility among the world's installed subsystems.
 */
#include "advertising/AdsFacility.h"

#include "engine/core/World.h"

namespace Vantorel {

AdsFacility* AdsFacility::Of(const engine::World& world)
{
    return world.TryGet<AdsFacility>();
}

} // namespace Vantorel
