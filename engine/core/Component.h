#pragma once

#include "engine/core/Fields.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class World;
class Collider2D;
class Component;
struct PointerEvent;

// A piece of behaviour on a game object. The engine calls the hooks below at
// fixed moments of the frame; every routine and delayed call of a component
// dies with it, and with its object's deactivation.
class Component {
public:
    Component() = default;
    // A copy keeps only the authored state; lifecycle and deferred work start afresh.
    Component(const Component& other) : enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // The object this component sits on.
    [[nodiscard]] GameObject& Object() const { return *owner; }
    [[nodiscard]] World& GetWorld() const;

    // Whether the component itself is switched on (its object may still be inactive).
    [[nodiscard]] bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    [[nodiscard]] bool IsActiveAndEnabled() const { return live && !destroyed; }

    // Start a routine now: it runs up to its first wait before this returns.
    void StartRoutine(Routine routine);
    // Drop every routine of this component.
    void StopAllRoutines();
    // Call fn once after delay seconds of game time (0: on the next frame).
    void Invoke(std::function<void()> fn, float delay);
    // Call fn after delay seconds and then every rate seconds.
    void InvokeRepeating(std::function<void()> fn, float delay, float rate);
    // Drop every pending delayed call of this component.
    void CancelInvoke();
    [[nodiscard]] bool IsInvoking() const;

    // A component of type T on the same object, or nullptr.
    template <class T>
    [[nodiscard]] T* GetComponent() const;

    // A small number for this component's class, the same for every
    // component of it: type lookups keep their answers in a table by it.
    [[nodiscard]] std::size_t TypeSlot() const { return typeSlot != NO_TYPE_SLOT ? typeSlot : FindTypeSlot(); }

    // A copy of this component for a copied object (see Behaviour).
    [[nodiscard]] virtual std::unique_ptr<Component> Clone() const = 0;
    // The declared fields and operations of this component's type; a copy
    // remaps the references among them (see Fields.h).
    [[nodiscard]] virtual const FieldList& Fields() const;
    // How to call the type's Start, Update, FixedUpdate and LateUpdate; asked
    // once, when the component is registered. This default calls all four.
    [[nodiscard]] virtual const FrameHookCalls& FrameHooks() const;

    // --- hooks the engine calls ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // A touch began on this object's collider or UI element.
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    // The touch that began here is held and moved (once per frame).
    virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
    // The touch that began here ended, wherever it ended.
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    // The touch that began here ended over this same object.
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}
    virtual void OnCollisionExit2D(Collider2D& /*other*/) {}

private:
    friend class World;
    friend class GameObject;

    GameObject* owner = nullptr;
    std::uint64_t serial = 0; // registration order, the order of every phase
    const FrameHookCalls* frameHooks = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool live = false;       // OnEnable was called and OnDisable not yet
    bool destroyed = false;  // destruction requested
    bool inStartList = false;
    bool inPhaseLists = false;
    [[nodiscard]] std::size_t FindTypeSlot() const;
    static constexpr std::size_t NO_TYPE_SLOT = ~std::size_t{0};
    mutable std::size_t typeSlot = NO_TYPE_SLOT;
};

// The base every concrete component derives from; it supplies the copy and
// tells the frame loop which hooks the type has.
//   class Spinner final : public engine::Behaviour<Spinner> { ... };
template <class Derived, class Base = Component>
class Behaviour : public Base {
public:
    using Base::Base;
    [[nodiscard]] std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    [[nodiscard]] const FieldList& Fields() const override { return FieldList::Of<Derived>(); }
    [[nodiscard]] const FrameHookCalls& FrameHooks() const override { return detail::FRAME_HOOK_CALLS<Derived>; }
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const
{
    return owner != nullptr ? owner->GetComponent<T>() : nullptr;
}
inline World& Component::GetWorld() const
{
    return owner->GetWorld();
}
} // namespace engine
