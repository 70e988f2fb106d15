#pragma once

#include "framework/audio/MyButton.h"

namespace Vantorel {

// Opens the store's page of the maker's other games.
class ButtonMoreGames final : public engine::Behaviour<ButtonMoreGames, MyButton> {
public:
    static constexpr const char* DEVELOPER_ID = "Vantorel";

    // The button sound, then the developer page.
    void OnButtonClick() override;
};

} // namespace Vantorel
