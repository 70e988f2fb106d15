#pragma once

#include "game/state/prefs/StoreWatch.h"

#include "engine/core/Component.h"
#include "engine/persist/DataFile.h"

#include <string>

namespace engine {
class Image;
class Text;
}

namespace Vantorel {

// The double-speed boost panel: buys more time for rubies (the terms of
// assets/data/economy.json) and shows the time left as text and as a bar.
class SpeedX2Dialog final : public engine::Behaviour<SpeedX2Dialog> {
    static int Cost();
    static int BuyTime();
    static float FullBarSeconds();

public:
    static constexpr engine::DataValue<int, &Cost> COST{};         // rubies per purchase
    static constexpr engine::DataValue<int, &BuyTime> BUY_TIME{};  // seconds per purchase
    // The bar at full width stands for this many seconds or more.
    static constexpr engine::DataValue<float, &FullBarSeconds> FULL_BAR_SECONDS{};


    engine::Text* timer = nullptr;
    // The bar's fill; it is full at the width of the bar it sits in.
    engine::Image* progress = nullptr;
    // Shows the terms: "3 rubies for 2 more minutes".
    engine::Text* price = nullptr;
    engine::Image* buyLook = nullptr; // dimmed while the rubies do not cover a boost

    // The terms of one purchase as the panel says them.
    [[nodiscard]] static std::string PriceText();

    // Called right after the panel is made visible.
    void ShowDialog();
    // Time left as MM:SS and as the bar's width.
    void UpdateTime();
    // The buy button: the sound, then the purchase or the rubies toast.
    void BuySpeedX2();

    // While the panel is open, the time left follows the clock, and the buy
    // button's look the rubies.
    void FixedUpdate() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    StoreWatch<int> watch; // the price besides the rubies
};

} // namespace Vantorel
