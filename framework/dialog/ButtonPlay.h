#pragma once

#include "framework/audio/MyButton.h"

namespace Vantorel {

// Goes to a scene by build index (the home scene unless authored otherwise).
class ButtonPlay final : public engine::Behaviour<ButtonPlay, MyButton> {
public:
    int gotoIndex = 1;
    bool useScreenFader = false;

    // The button sound, then the scene change.
    void OnButtonClick() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
