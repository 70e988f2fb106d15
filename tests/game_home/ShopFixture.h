/*
 * Gives the shop tests a loaded home scene with the shop still closed, plus helpers to open it,
 * find its rows and read their state. The row helpers are of use only after Open(), because the
 * row lists are empty until then; preferences that shape the rows can be set before it.
 */
#pragma once

#include "HomeSceneFixture.h"

#include "game/progression/AirlineItem.h"
#include "game/progression/PlaneItem.h"
#include "game/progression/ShopDialog.h"

#include "framework/widgets/TabBehaviour.h"

#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace hometest {

using Vantorel::AirlineItem;
using Vantorel::PlaneItem;
using Vantorel::ShopDialog;

// The home scene and its shop: a tab strip, and in each tab a scroll view
// over rows 140 pixels apart, made from the row templates when the shop
// first opens.
class ShopTest : public HomeSceneTest {
protected:
    static constexpr float ROW = 140.0f;

    void SetUp() override { LoadHome(); }

    [[nodiscard]] ShopDialog& Shop() { return *Home().shop; }
    // Open the shop with its button and let its animation end; the rows exist from then on.
    void Open()
    {
        Press("ShopButton");
        Frames(30);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    [[nodiscard]] engine::Vec2 ScreenCenter(std::string_view name)
    {
        engine::Vec2 point;
        // EXPECT is used because ASSERT needs a function that returns nothing; after a failure the
        // test goes on with whatever the point holds.
        EXPECT_TRUE(world().Get<engine::UiSystem>().ScreenCenterOf(*Named(name).GetComponent<engine::RectTransform>(), point))
            << name;
        return point;
    }
    // at() throws for a row that does not exist, also for a negative j, which the cast turns into
    // a huge index.
    [[nodiscard]] PlaneItem& PlaneRow(int j) { return *Shop().planeItems.at(static_cast<std::size_t>(j)); }
    [[nodiscard]] AirlineItem& AirlineRow(int i) { return *Shop().airlineItems.at(static_cast<std::size_t>(i)); }
    [[nodiscard]] std::vector<int> AvailablePlaneRows()
    {
        std::vector<int> rows;
        for (std::size_t j = 0; j < Shop().planeItems.size(); ++j) {
            if (Shop().planeItems[j]->Available()) {
                rows.push_back(static_cast<int>(j));
            }
        }
        return rows;
    }
    [[nodiscard]] std::vector<int> PressableAirlineRows()
    {
        std::vector<int> rows;
        for (std::size_t i = 0; i < Shop().airlineItems.size(); ++i) {
            // This tells whether the button accepts a press, not whether the balance covers the
            // price: a row too dear stays in the list.
            if (Shop().airlineItems[i]->buyBtn->interactable) {
                rows.push_back(static_cast<int>(i));
            }
        }
        return rows;
    }
    [[nodiscard]] int BuySounds()
    {
        // Counts the plays since the history began, so callers compare with a number taken before
        // the action.
        const auto& history = world().Get<engine::AudioSystem>().History();
        return static_cast<int>(std::count_if(history.begin(), history.end(),
                                              [](const auto& played) { return played.clip == "buy"; }));
    }
    [[nodiscard]] engine::ScrollRect& PlaneScroll() { return *Named("ShopPlaneScroll").GetComponent<engine::ScrollRect>(); }
};

} // namespace hometest
