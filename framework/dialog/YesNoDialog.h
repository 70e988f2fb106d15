#pragma once

#include "framework/dialog/Dialog.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace Vantorel {

// A question with two answers; each answer runs its callback and closes.
class YesNoDialog : public engine::Behaviour<YesNoDialog, Dialog> {
public:
    std::function<void()> onYesClick;
    std::function<void()> onNoClick;
    engine::GameObject* title = nullptr;   // carries the title's text
    engine::GameObject* message = nullptr; // carries the question's text

    // The yes button: the callback, the button sound, then closing.
    virtual void OnYesClick();
    // The no button: the callback, the button sound, then closing.
    virtual void OnNoClick();

    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
