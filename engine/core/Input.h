#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

// Screen coordinates are pixels from the top-left corner, y growing down.
struct PointerEvent final {
    Vec2 position;      // where the pointer is now
    Vec2 delta;         // movement since the last event sent to the same target
    Vec2 pressPosition; // where the touch began
};

enum class Key : std::uint8_t { Escape, Enter, Space, Left, Right, Up, Down };

// Answers which object lies under a screen point. The UI answers before the
// world's colliders, so a button over a plane takes the touch.
class PointerRaycaster {
public:
    virtual ~PointerRaycaster() = default;
    // The topmost object under the point that takes touches, or nullptr.
    [[nodiscard]] virtual GameObject* Raycast(Vec2 screenPosition) = 0;
};

// Pointer and keys. The window backend or the script driver feeds raw
// events; the engine routes them at the start of the next frame.
class Input final {
public:
    // Queue a raw event; it is routed at the start of the next frame.
    void PointerDown(Vec2 screenPosition);
    void PointerMove(Vec2 screenPosition);
    void PointerUp(Vec2 screenPosition);
    void KeyDown(Key key);

    // The key went down during the current frame and nobody used it yet.
    [[nodiscard]] bool GetKeyDown(Key key) const;
    // A handler acted on this frame's press: later asks this frame answer false,
    // so one press of the back key closes one thing.
    void UseKey(Key key);
    [[nodiscard]] bool PointerHeld() const { return held; }
    [[nodiscard]] Vec2 PointerPosition() const { return position; }
    // The object the current touch began on, or nullptr.
    [[nodiscard]] GameObject* PressedObject() const { return pressed; }

    // Lower priority values are asked first.
    void AddRaycaster(PointerRaycaster& raycaster, int priority);
    // Stop asking this raycaster (safe when it was never added).
    void RemoveRaycaster(PointerRaycaster& raycaster);
    // The topmost object under a point, by asking the raycasters in order.
    [[nodiscard]] GameObject* Raycast(Vec2 screenPosition) const;

    // --- called by the world ---
    // Route the queued raw events to their targets.
    void Dispatch();
    // Forget this frame's key presses.
    void EndFrame();
    // Let go of the pressed object when it is freed.
    void ObjectDestroyed(const GameObject& object);

private:
    enum class Kind : std::uint8_t { Down, Move, Up, Key };
    struct Raw {
        Kind kind;
        Vec2 position;
        Key key;
    };
    struct Caster {
        PointerRaycaster* caster;
        int priority;
    };
    void SendDrag();

    std::vector<Raw> queue;
    std::vector<Caster> casters;
    std::vector<Key> keysDown;
    GameObject* pressed = nullptr;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 lastSent;
    bool held = false;
    bool moved = false;
};

} // namespace engine
