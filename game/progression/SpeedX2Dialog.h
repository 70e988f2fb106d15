#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}

namespace Vantorel {

// The double-speed boost panel: buys two more minutes for rubies and shows
// the time left as text and as a bar.
class SpeedX2Dialog final : public engine::Behaviour<SpeedX2Dialog> {
public:
    static constexpr int COST = 3;       // rubies per purchase
    static constexpr int BUY_TIME = 120; // seconds per purchase
    // The bar at full width stands for this many seconds or more.
    static constexpr float FULL_BAR_SECONDS = 960.0f;
    static constexpr float BAR_WIDTH = 485.0f;
    static constexpr float BAR_HEIGHT = 39.0f;

    enum class Purchase { Bought, NotEnoughRubies };

    engine::Text* timer = nullptr;
    engine::Image* progress = nullptr;

    // Called right after the panel is made visible.
    void ShowDialog();
    // Time left as MM:SS and as the bar's width.
    void UpdateTime();
    // The buy button: the sound, then the purchase or the rubies toast.
    void BuySpeedX2();
    // Takes the rubies and adds the time, when the rubies cover it.
    [[nodiscard]] static Purchase Buy();

    // While the panel is open, the time left follows the clock.
    void FixedUpdate() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
