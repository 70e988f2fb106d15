#pragma once

#include "framework/audio/MyButton.h"

namespace Vantorel {

// Opens this game's store page and remembers that the player went to rate it.
class ButtonRate final : public engine::Behaviour<ButtonRate, MyButton> {
public:
    // The button sound, then the store page.
    void OnButtonClick() override;
};

} // namespace Vantorel
