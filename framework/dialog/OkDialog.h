#pragma once

#include "framework/dialog/Dialog.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace Vantorel {

// A message with one answer.
class OkDialog final : public engine::Behaviour<OkDialog, Dialog> {
public:
    std::function<void()> onOkClick;
    engine::GameObject* title = nullptr;
    engine::GameObject* message = nullptr;

    // The ok button: the button sound, the callback, the sound again, then closing.
    void OnOkClick();

    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
