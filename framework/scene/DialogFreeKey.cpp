/*
 * Filters a key press by dialog state; a missing DialogController counts as no dialog open.
 */
#include "framework/scene/DialogFreeKey.h"

#include "engine/core/World.h"
#include "framework/dialog/DialogController.h"

namespace Vantorel {

bool DialogFreeKeyDown(engine::World& world, std::optional<engine::Key> key)
{
    // The empty test comes first because dereferencing an empty optional is undefined.
    if (!key || !world.GetInput().GetKeyDown(*key)) {
        return false;
    }
    return DialogController::instance == nullptr || !DialogController::instance->IsDialogShowing();
}

} // namespace Vantorel
