#include "game/progression/BuyButtonLook.h"

#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/state/Utils.h"

#include "framework/widgets/CExtension.h"

#include "engine/ui/Image.h"

namespace Vantorel {

void BuyButtonLook::DeclareFields(engine::FieldList& fields)
{
    fields.Field("look", &BuyButtonLook::look);
}

void BuyButtonLook::FixedUpdate()
{
    const HomeController* home = HomeController::instance;
    // The grid's stamp moves when a merged or sold plane is removed at the
    // frame's end, not when it is marked: the step after still sees it.
    const std::uint64_t grid = home != nullptr && home->parkingManager != nullptr ? home->parkingManager->OccupancyStamp() : 0;
    if (!watch.Moved(home, grid)) {
        return;
    }
    const bool refused = home != nullptr && home->PurchaseRefusal(Utils::GetCurrentPlaneIndex()) != Refusal::None;
    CExtension::SetRefusedLook(look, refused);
}

} // namespace Vantorel
