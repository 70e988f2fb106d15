#pragma once

#include "framework/dialog/YesNoDialog.h"

namespace Vantorel {

// "Quit the game?": yes ends the application.
class QuitGameDialog final : public engine::Behaviour<QuitGameDialog, YesNoDialog> {
public:
    // End the application (every component hears the quit).
    void Quit();

    // Makes yes quit.
    void Start() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
