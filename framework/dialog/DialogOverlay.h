#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Image;
}

namespace Vantorel {

// Dims the screen (and takes its touches) while any framework dialog is
// open; off again after every scene load.
class DialogOverlay final : public engine::Behaviour<DialogOverlay> {
public:
    engine::Image* overlay = nullptr; // the image on the same object

    // The first dialog opened: dim.
    void OnDialogOpened();
    // The last dialog closed: clear.
    void OnDialogClosed();

    void Awake() override;
    // Listens to the dialog controller.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    engine::Subscription opened;
    engine::Subscription closed;
    engine::Subscription sceneLoaded;
};

} // namespace Vantorel
