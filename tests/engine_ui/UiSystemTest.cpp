/*
 * Checks which object a touch reaches when UI elements overlap, and what buttons, toggles and
 * input fields do with it. The fixture stacks a panel with a button, a popup on a higher canvas
 * and a world object behind them, all reached through the world's input. Tests either ask for the
 * object under a point or send a whole tap over two frames, then look at the click count, the
 * values heard or the focused field.
 */
#include "UiTestWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vec2;

// Stands in for the world's colliders, asked after the UI.
struct WorldCaster final : engine::PointerRaycaster {
    // Returned for any point, so getting it back means that no UI element took the touch.
    GameObject* under = nullptr;
    GameObject* Raycast(Vec2 /*screen*/) override { return under; }
};

// A panel with a button (label and icon inside it), a popup on a higher
// canvas, and a plane in the world behind everything.
class UiRaycast : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& canvas = ui.MakeCanvas("Canvas");
        // In canvas pixels the panel spans -200 to 200 on both axes, the button x -100 to 100 and
        // y -50 to 50, and the popup x -50 to 50 and y 100 to 200, over the panel's upper part.
        panel = &ui.MakeRect(canvas.Object(), "Panel", {0, 0}, {400, 400}).Object();
        panelImage = &panel->AddComponent<engine::Image>();
        button = &ui.MakeRect(*panel, "Button", {0, 0}, {200, 100}).Object();
        button->AddComponent<engine::Image>();
        clicks = &button->AddComponent<engine::Button>();
        clicks->onClick.Add([this] { ++clickCount; });
        auto& label = ui.MakeRect(*button, "Label", {0, 0}, {0, 0});
        // Anchors at opposite corners with a zero sizeDelta stretch the label over the whole
        // button.
        label.anchorMin = {0, 0};
        label.anchorMax = {1, 1};
        label.Object().AddComponent<engine::Text>().raycastTarget = true;
        ui.MakeRect(*button, "Icon", {60, 0}, {40, 40}).Object().AddComponent<engine::Image>();

        auto& overlay = ui.MakeCanvas("Overlay", 1);
        popup = &ui.MakeRect(overlay.Object(), "Popup", {0, 150}, {100, 100}).Object();
        popup->AddComponent<engine::Image>();

        plane = &ui.world.CreateObject("Plane");
        caster.under = plane;
        ui.world.GetInput().AddRaycaster(caster, 10);
    }
    // The caster is declared after ui and so is destroyed before it; it has to be unregistered
    // while both are alive.
    void TearDown() override { ui.world.GetInput().RemoveRaycaster(caster); }

public:

    GameObject* Hit(Vec2 canvasPoint) { return ui.world.GetInput().Raycast(uitest::UiWorld::Screen(canvasPoint)); }
    // The press gets a frame of its own; the move and the release share the next one.
    void Tap(Vec2 from, Vec2 to)
    {
        auto& input = ui.world.GetInput();
        input.PointerDown(uitest::UiWorld::Screen(from));
        ui.world.Frame(1.0 / 60.0);
        input.PointerMove(uitest::UiWorld::Screen(to));
        input.PointerUp(uitest::UiWorld::Screen(to));
        ui.world.Frame(1.0 / 60.0);
    }

    uitest::UiWorld ui;
    WorldCaster caster;
    // These must be public: a test is a derived class, and C++ does not let it form
    // &UiRaycast::button for a protected member.
    GameObject* panel = nullptr;
    engine::Image* panelImage = nullptr;
    GameObject* button = nullptr;
    engine::Button* clicks = nullptr;
    GameObject* popup = nullptr;
    GameObject* plane = nullptr;
    int clickCount = 0;
};

TEST_F(UiRaycast, TheTopmostTargetTakesTheTouchAndChildrenRouteToTheirButton)
{
    struct Case {
        const char* where;
        Vec2 point;
        // A pointer to member, looked up on the running fixture, names the expected object without
        // copying its address into the table.
        GameObject* UiRaycast::*expected;
    };
    const Case cases[] = {
        {"button body", {-80, 0}, &UiRaycast::button},
        {"button's icon", {60, 0}, &UiRaycast::button},
        {"button's label", {0, 40}, &UiRaycast::button},
        {"panel beside the button", {150, 150}, &UiRaycast::panel},
        {"popup on the higher canvas", {0, 150}, &UiRaycast::popup},
        {"outside the UI", {300, 0}, &UiRaycast::plane},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hit(c.point), this->*c.expected) << c.where;
    }
}

TEST_F(UiRaycast, InactiveElementsAndNonTargetsLetTouchesThrough)
{
    button->SetActive(false);
    EXPECT_EQ(Hit({0, 0}), panel);
    panelImage->raycastTarget = false;
    EXPECT_EQ(Hit({0, 0}), plane);
    // The panel also lies under this point but is still no target from the step above, so the
    // touch falls through to the plane.
    popup->SetActive(false);
    EXPECT_EQ(Hit({0, 150}), plane);
    // Made a target again, so that only the disabled component can explain the next miss.
    panelImage->raycastTarget = true;
    panel->GetComponent<engine::Image>()->SetEnabled(false);
    EXPECT_EQ(Hit({150, 150}), plane) << "a disabled image is no target";
}

TEST_F(UiRaycast, LaterSiblingsAndLaterCanvasesOfEqualOrderAreOnTop)
{
    auto& cover = ui.MakeRect(*panel, "Cover", {0, 0}, {300, 300});
    cover.Object().AddComponent<engine::Image>();
    EXPECT_EQ(Hit({0, 0}), &cover.Object()) << "a later sibling covers the button";

    // Shares order 1 with the popup's canvas, so being created later is what puts it on top.
    auto& same = ui.MakeCanvas("Same order as the overlay", 1);
    auto& sheet = ui.MakeRect(same.Object(), "Sheet", {0, 150}, {50, 50});
    sheet.Object().AddComponent<engine::Image>();
    EXPECT_EQ(Hit({0, 150}), &sheet.Object());
}

TEST_F(UiRaycast, ATapOnTheButtonOrItsLabelClicksItOnce)
{
    Tap({0, 40}, {0, 40});
    EXPECT_EQ(clickCount, 1);
    // Pressed on the button's body and released at x 300, outside the panel as well.
    Tap({-80, 0}, {300, 0});
    EXPECT_EQ(clickCount, 1) << "released off the button";
    clicks->interactable = false;
    Tap({0, 0}, {0, 0});
    EXPECT_EQ(clickCount, 1) << "not interactable";
    // Interactable again, so the disabled component alone has to stop the direct Click() call.
    clicks->interactable = true;
    clicks->SetEnabled(false);
    clicks->Click();
    EXPECT_EQ(clickCount, 1) << "a disabled button does not click";
}

TEST_F(UiRaycast, TogglesFlipOnClickAndInputFieldsTakeTheKeyboard)
{
    auto& toggle = popup->AddComponent<engine::Toggle>();
    std::vector<bool> heard;
    toggle.onValueChanged.Add([&heard](bool on) { heard.push_back(on); });
    Tap({0, 150}, {0, 150});
    Tap({0, 150}, {0, 150});
    // The toggle starts off, so two taps report on and then off.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    toggle.SetIsOn(true, false);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(heard.size(), 2u) << "a silent set is not heard";

    auto& field = panel->AddComponent<engine::InputField>();
    auto& shown = ui.MakeRect(*panel, "Value", {150, -150}, {50, 50}).Object().AddComponent<engine::Text>();
    field.textComponent = &shown;
    std::vector<std::string> values;
    field.onValueChanged.Add([&values](const std::string& v) { values.push_back(v); });
    // This point is on the panel but clear of the button, the popup and the value text, so the
    // touch goes to the field.
    Tap({150, 150}, {150, 150});
    EXPECT_EQ(ui.world.Get<engine::UiSystem>().Focused(), &field);
    field.SetText("12");
    // Setting an equal text again must not be reported, so one value is heard for two calls.
    field.SetText("12");
    EXPECT_EQ(values, (std::vector<std::string>{"12"}));
    EXPECT_EQ(shown.text, "12");
    // The focus has to be gone at once, as no frame runs before the check.
    panel->SetActive(false);
    EXPECT_EQ(ui.world.Get<engine::UiSystem>().Focused(), nullptr) << "a hidden field loses the keyboard";
}

} // namespace
