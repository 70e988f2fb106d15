#include "advertising/AdvertisingComponents.h"

#include "advertising/ConfigController.h"

#include "engine/core/ComponentTypes.h"

namespace Vantorel {

void AddAdvertisingComponents(engine::ComponentTypes& types)
{
    types.Add<ConfigController>("ConfigController");
}

} // namespace Vantorel
