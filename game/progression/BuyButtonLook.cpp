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
    // Keyed on the place found, not on a count of the grid's changes: a plane
    // merged or sold frees its place when it is destroyed at the frame's end.
    const ParkingPlace* empty =
        home != nullptr && home->parkingManager != nullptr ? home->parkingManager->GetEmptyPlace() : nullptr;
    if (!watch.Moved(home, empty)) {
        return;
    }
    const bool refused = home != nullptr && home->PurchaseRefusal(Utils::GetCurrentPlaneIndex()) != Refusal::None;
    CExtension::SetRefusedLook(look, refused);
}

} // namespace Vantorel
