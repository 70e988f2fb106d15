/*
 * Switches the Image on this object on and off with the controller's opened and closed events; a
 * scene load switches it off through the same handler as the last close.
 */
#include "framework/dialog/DialogOverlay.h"

#include "framework/dialog/DialogController.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace Vantorel {

void DialogOverlay::Awake()
{
    overlay = GetComponent<engine::Image>();
}

void DialogOverlay::Start()
{
    // The controller is looked up here alone: if none is registered at this point, the overlay
    // reacts to scene loads only.
    if (auto* controller = DialogController::instance) {
        opened = controller->onDialogsOpened.Subscribe([this] { OnDialogOpened(); });
        closed = controller->onDialogsClosed.Subscribe([this] { OnDialogClosed(); });
    }
}

void DialogOverlay::OnEnable()
{
    sceneLoaded = GetWorld().SceneLoaded().Subscribe([this](int) { OnDialogClosed(); });
}

void DialogOverlay::OnDisable()
{
    sceneLoaded.Reset();
}

void DialogOverlay::OnDestroy()
{
    opened.Reset();
    closed.Reset();
}

void DialogOverlay::OnDialogOpened()
{
    if (overlay != nullptr) {
        overlay->SetEnabled(true);
    }
}

void DialogOverlay::OnDialogClosed()
{
    if (overlay != nullptr) {
        overlay->SetEnabled(false);
    }
}

void DialogOverlay::DeclareFields(engine::FieldList& fields)
{
    fields.Runtime("overlay", &DialogOverlay::overlay);
}

} // namespace Vantorel
