/*
 * Turns raw pointer and key events, queued as they arrive, into calls on components once per
 * Dispatch. A press picks its target by asking the raycasters in priority order, and that object
 * then receives the drags and the release wherever the pointer goes. Moves are merged, so a target
 * hears one drag per Dispatch or just before the release. Key presses stay readable until EndFrame
 * or until a handler uses them up.
 */
#include "engine/core/Input.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

namespace {

// Every live component of the object hears the pointer, in component order.
template <class Fn>
void Send(GameObject* target, Fn&& fn)
{
    if (target == nullptr || target->IsDestroyed()) {
        return;
    }
    // Copied first because a handler may add components, which could move the object's list during
    // the loop; newcomers miss this event.
    std::vector<Component*> listeners;
    for (const auto& c : target->Components()) {
        if (c->IsActiveAndEnabled()) {
            listeners.push_back(c.get());
        }
    }
    for (auto* c : listeners) {
        // An earlier listener may have switched this one off or destroyed it.
        if (c->IsActiveAndEnabled()) {
            fn(*c);
        }
    }
}

} // namespace

// The key is only a filler for pointer events; Dispatch reads it for key events alone.
void Input::PointerDown(Vec2 p) { queue.push_back({Kind::Down, p, Key::Escape}); }
void Input::PointerMove(Vec2 p) { queue.push_back({Kind::Move, p, Key::Escape}); }
void Input::PointerUp(Vec2 p) { queue.push_back({Kind::Up, p, Key::Escape}); }
void Input::KeyDown(Key key) { queue.push_back({Kind::Key, {}, key}); }

bool Input::GetKeyDown(Key key) const
{
    return std::find(keysDown.begin(), keysDown.end(), key) != keysDown.end();
}

void Input::UseKey(Key key)
{
    std::erase(keysDown, key);
}

void Input::AddRaycaster(PointerRaycaster& raycaster, int priority)
{
    // Adding a raycaster again changes its priority instead of listing it twice. Equal priorities
    // keep the order in which they were added.
    RemoveRaycaster(raycaster);
    casters.push_back({&raycaster, priority});
    std::stable_sort(casters.begin(), casters.end(), [](const Caster& a, const Caster& b) { return a.priority < b.priority; });
}

void Input::RemoveRaycaster(PointerRaycaster& raycaster)
{
    std::erase_if(casters, [&raycaster](const Caster& c) { return c.caster == &raycaster; });
}

GameObject* Input::Raycast(Vec2 screenPosition) const
{
    for (const auto& c : casters) {
        if (GameObject* hit = c.caster->Raycast(screenPosition)) {
            return hit;
        }
    }
    return nullptr;
}

void Input::SendDrag()
{
    if (!moved || !held) {
        return;
    }
    moved = false;
    // The delta spans all merged moves: from x 10 through 14 to 19 gives a single drag of 9.
    const PointerEvent event{position, position - lastSent, pressPosition};
    lastSent = position;
    Send(pressed, [&event](Component& c) { c.OnPointerDrag(event); });
}

void Input::Dispatch()
{
    // Taking the queue first means events queued by a handler wait for the next Dispatch and
    // cannot disturb this loop.
    auto events = std::move(queue);
    queue.clear();
    for (const auto& raw : events) {
        switch (raw.kind) {
        case Kind::Key:
            keysDown.push_back(raw.key);
            break;
        case Kind::Down: {
            if (held) {
                break; // one finger: a second press while held is ignored
            }
            held = true;
            moved = false;
            position = raw.position;
            pressPosition = raw.position;
            lastSent = raw.position;
            pressed = Raycast(raw.position);
            const PointerEvent event{position, {}, pressPosition};
            Send(pressed, [&event](Component& c) { c.OnPointerDown(event); });
            break;
        }
        case Kind::Move:
            if (!(raw.position == position)) {
                position = raw.position;
                moved = held;
            }
            break;
        case Kind::Up: {
            if (!held) {
                break;
            }
            // A release at a new point counts as a last move. Its drag must go out while held is
            // still set, or SendDrag would skip it.
            if (!(raw.position == position)) {
                position = raw.position;
                moved = true;
            }
            SendDrag();
            held = false;
            GameObject* target = pressed;
            pressed = nullptr;
            const PointerEvent event{position, position - lastSent, pressPosition};
            Send(target, [&event](Component& c) { c.OnPointerUp(event); });
            // A click needs the release to hit the object the press began on, and the release
            // handlers must not have destroyed it.
            if (target != nullptr && !target->IsDestroyed() && Raycast(position) == target) {
                Send(target, [&event](Component& c) { c.OnPointerClick(event); });
            }
            break;
        }
        }
    }
    SendDrag();
}

void Input::EndFrame()
{
    keysDown.clear();
}

void Input::ObjectDestroyed(const GameObject& object)
{
    // The touch stays held, but its later drags and release have no target and Send drops them.
    if (pressed == &object) {
        pressed = nullptr;
    }
}

} // namespace engine
