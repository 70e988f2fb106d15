#pragma once

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"

#include <string_view>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class InputField;
class RectTransform;
class World;

// The UI's share of the frame: it answers touches before the world's
// colliders (the topmost raycast target of the topmost canvas; a touch on a
// child of a button goes to the button), and finds where UI elements are on
// screen for the script driver.
class UiSystem final : public Subsystem, public PointerRaycaster {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    [[nodiscard]] GameObject* Raycast(Vec2 screenPosition) override;
    // The screen point at the centre of a UI element, when it is on a canvas.
    [[nodiscard]] bool ScreenCenterOf(const RectTransform& element, Vec2& screenPoint) const;
    // Canvases that are active, in drawing order.
    [[nodiscard]] std::vector<Canvas*> Canvases() const;
    // The topmost UI element under the point before the routing to its
    // button or scroll view, or nullptr.
    [[nodiscard]] GameObject* HitElement(Vec2 screenPosition) const;

    // The input field that takes typed text (the last one clicked), or nullptr.
    [[nodiscard]] InputField* Focused() const { return focused; }
    void SetFocus(InputField* field) { focused = field; }
    // Keystrokes from the keyboard: typed text and backspace go to the
    // focused field; nothing happens when no field has the keyboard.
    void TypeText(std::string_view utf8);
    void EraseBack();

    // Forgets references into the object (canvas cameras, scroll contents, focus, field parts).
    void ObjectDestroyed(GameObject& object) override;

    // --- used by Canvas: every woken canvas, so a touch need not search for them ---
    void Track(Canvas& canvas);
    void Untrack(const Canvas& canvas);

private:
    World& world;
    InputField* focused = nullptr;
    std::vector<Canvas*> canvases; // in creation order
};

} // namespace engine
