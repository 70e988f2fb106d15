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

// The home scene with its shop filled in as the shop's template lays it
// out: a tab strip, and in each tab a 560 × 560 scroll view over rows
// 140 pixels apart, made from row templates when the shop first opens.
class ShopTest : public HomeSceneTest {
protected:
    static constexpr float ROW = 140.0f;

    void SetUp() override
    {
        Load();
        BuildShop(*Home().shop);
    }

    [[nodiscard]] ShopDialog& Shop() { return *Home().shop; }
    // Open the shop with its button and let its animation end; the rows exist from then on.
    void Open()
    {
        Press("ShopButton");
        BindRows();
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
        EXPECT_TRUE(world().Get<engine::UiSystem>().ScreenCenterOf(*Named(name).GetComponent<engine::RectTransform>(), point))
            << name;
        return point;
    }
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
            if (Shop().airlineItems[i]->buyBtn->interactable) {
                rows.push_back(static_cast<int>(i));
            }
        }
        return rows;
    }
    [[nodiscard]] int BuySounds()
    {
        const auto& history = world().Get<engine::AudioSystem>().History();
        return static_cast<int>(std::count_if(history.begin(), history.end(),
                                              [](const auto& played) { return played.clip == "buy"; }));
    }
    [[nodiscard]] engine::ScrollRect& PlaneScroll() { return *Named("ShopPlaneScroll").GetComponent<engine::ScrollRect>(); }

private:
    engine::RectTransform& Rect(engine::GameObject* parent, const std::string& name, engine::Vec2 at,
                                engine::Vec2 size, engine::Vec2 anchor = {0.5f, 0.5f}, engine::Vec2 pivot = {0.5f, 0.5f})
    {
        auto& object = world().CreateObject(name, parent);
        object.SetLocalPosition(at);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.pivot = pivot;
        rect.sizeDelta = size;
        return rect;
    }
    engine::Image& Picture(engine::GameObject* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size)
    {
        auto& image = Rect(parent, name, at, size).Object().AddComponent<engine::Image>();
        image.raycastTarget = false;
        return image;
    }
    engine::Button& Button(engine::GameObject* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size)
    {
        auto& object = Rect(parent, name, at, size).Object();
        object.AddComponent<engine::Image>();
        return object.AddComponent<engine::Button>();
    }
    engine::Text& Label(engine::GameObject* parent, const std::string& name, engine::Vec2 at)
    {
        auto& text = Rect(parent, name, at, {160.0f, 50.0f}).Object().AddComponent<engine::Text>();
        text.fontSize = 36;
        return text;
    }
    // A scroll view in the tab's content, over a list that grows downwards.
    engine::RectTransform& ListIn(engine::GameObject& tabContent, const std::string& name)
    {
        auto& view = Rect(&tabContent, name, {0.0f, -60.0f}, {560.0f, 560.0f});
        auto& scroll = view.Object().AddComponent<engine::ScrollView>();
        scroll.horizontal = false;
        auto& list = Rect(&view.Object(), name + "List", {0.0f, 0.0f}, {560.0f, 0.0f}, {0.5f, 1.0f}, {0.5f, 1.0f});
        list.Object().AddComponent<engine::Image>().color.a = 0.0f; // the finger may drag between rows
        scroll.content = &list;
        return list;
    }
    engine::GameObject& RowTemplate(const std::string& name)
    {
        auto& row = Rect(nullptr, name, {}, {540.0f, 130.0f}, {0.5f, 1.0f});
        row.Object().SetActive(false);
        return row.Object();
    }

    void BuildShop(ShopDialog& shop)
    {
        engine::GameObject* panel = &Named("ShopDialogPanel");
        auto& tabs = Rect(panel, "ShopTabs", {0.0f, 270.0f}, {560.0f, 80.0f}).Object().AddComponent<Vantorel::TabBehaviour>();
        tabs.selectedSprite = "tab_selected";
        tabs.unselectedSprite = "tab_unselected";
        tabs.tabButtons = {&Button(&tabs.Object(), "ShopPlaneTab", {-140.0f, 0.0f}, {260.0f, 80.0f}).Object(),
                           &Button(&tabs.Object(), "ShopAirlineTab", {140.0f, 0.0f}, {260.0f, 80.0f}).Object()};
        auto& planesTab = Rect(panel, "ShopPlanes", {}, {560.0f, 700.0f}).Object();
        auto& airlinesTab = Rect(panel, "ShopAirlines", {}, {560.0f, 700.0f}).Object();
        airlinesTab.SetActive(false);
        tabs.tabContents = {&planesTab, &airlinesTab};
        shop.tab = &tabs;
        shop.rowSize = ROW;
        shop.planeList = &ListIn(planesTab, "ShopPlaneScroll");
        shop.airlineList = &ListIn(airlinesTab, "ShopAirlineScroll");
        for (int level = 1; level <= 16; ++level) {
            const std::string n = (level < 10 ? "0" : "") + std::to_string(level);
            shop.planeSprites.push_back("plane_" + n);
            shop.lockedPlaneSprites.push_back("plane_hidden_" + n);
        }

        auto& planeRow = RowTemplate("PlaneRowTemplate");
        auto& item = planeRow.AddComponent<PlaneItem>();
        item.plane = &Picture(&planeRow, "Plane", {-190.0f, 0.0f}, {110.0f, 110.0f});
        item.currency = &Picture(&planeRow, "Currency", {40.0f, 0.0f}, {50.0f, 50.0f});
        item.price = &Label(&planeRow, "Price", {-40.0f, 0.0f});
        item.buyBtn = &Button(&planeRow, "BuyButton", {180.0f, 0.0f}, {160.0f, 90.0f});
        item.greenBtn = "button_green";
        item.lockBtn = "button_blue";
        item.coinSprite = "icon_coin";
        item.rubySprite = "icon_ruby";
        shop.planeItemTemplate = &item;

        auto& airlineRow = RowTemplate("AirlineRowTemplate");
        auto& airline = airlineRow.AddComponent<AirlineItem>();
        airline.currency = &Picture(&airlineRow, "Currency", {40.0f, 0.0f}, {50.0f, 50.0f});
        airline.price = &Label(&airlineRow, "Price", {-40.0f, 0.0f});
        airline.buyBtn = &Button(&airlineRow, "BuyButton", {180.0f, 0.0f}, {160.0f, 90.0f});
        airline.buttonSprites = {"button_blue", "button_green", "button_orange"};
        shop.airlineItemTemplate = &airline;
    }

    // What the row templates bind by name: each row's button buys its row.
    void BindRows()
    {
        if (rowsBound) {
            return;
        }
        rowsBound = true;
        for (auto* row : Shop().planeItems) {
            row->buyBtn->onClick.Add([row] { row->OnBuyClick(); });
        }
        for (auto* row : Shop().airlineItems) {
            row->buyBtn->onClick.Add([row] { row->OnBuyClick(); });
        }
    }

    bool rowsBound = false;
};

} // namespace hometest
