/*
 * Adds the ad controller and the configuration holder to the engine's component types; neither is
 * created here.
 */
#include "advertising/AdvertisingComponents.h"

#include "advertising/AdmobController.h"
#include "advertising/ConfigController.h"

#include "engine/core/ComponentTypes.h"

namespace Vantorel {

void AddAdvertisingComponents(engine::ComponentTypes& types)
{
    types.Add<AdmobController>("AdmobController").Add<ConfigController>("ConfigController");
}

} // namespace Vantorel
