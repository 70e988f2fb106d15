#include "game/progression/BuyButtonLook.h"

#include "game/field/HomeController.h"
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
    const bool refused = home != nullptr && home->PurchaseRefusal(Utils::GetCurrentPlaneIndex()) != Refusal::None;
    CExtension::SetRefusedLook(look, refused);
}

} // namespace Vantorel
