/*
 * Holds the parts of a component that need its world: the enabled switch, and routines and delayed
 * calls, which are handed to the world under this component. Those calls reach the world through
 * the owner, so the component must already sit on an object.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

const FrameHookCalls& Component::FrameHooks() const
{
    // A type that does not say which hooks it has is called for all of them.
    static constexpr FrameHookCalls ALL{
        &detail::CallOne<detail::StartHook, Component>, &detail::RunAll<detail::UpdateHook, Component>,
        &detail::RunAll<detail::FixedUpdateHook, Component>, &detail::RunAll<detail::LateUpdateHook, Component>};
    return ALL;
}

std::size_t Component::FindTypeSlot() const
{
    // Never destroyed: a component may be looked up while statics go.
    static auto& slots = *new std::unordered_map<std::type_index, std::size_t>;
    // The size is read before the insertion, so new classes get 0, 1, 2 and so on. Numbers follow
    // the order of first lookup and may differ between runs.
    typeSlot = slots.try_emplace(std::type_index(typeid(*this)), slots.size()).first->second;
    return typeSlot;
}

void Component::SetEnabled(bool value)
{
    if (enabled == value) {
        return;
    }
    enabled = value;
    if (owner == nullptr || destroyed) {
        return;
    }
    // live and the world's lists change before the hook runs, so a SetEnabled call made inside the
    // hook sees the new state.
    if (value && owner->ActiveInHierarchy() && awoken && !live) {
        live = true;
        GetWorld().Refresh(*this);
        OnEnable();
    } else if (!value && live) {
        live = false;
        GetWorld().Refresh(*this);
        OnDisable();
    }
}

void Component::StartRoutine(Routine routine)
{
    GetWorld().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines()
{
    GetWorld().DropRoutines(*this);
}

void Component::Invoke(std::function<void()> fn, float delay)
{
    GetWorld().AddInvoke(*this, std::move(fn), delay, -1.0f);
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float rate)
{
    // A negative rate is raised to 0, since Invoke passes -1 for a call that does not repeat.
    GetWorld().AddInvoke(*this, std::move(fn), delay, rate < 0.0f ? 0.0f : rate);
}

void Component::CancelInvoke()
{
    GetWorld().DropInvokes(*this);
}

bool Component::IsInvoking() const
{
    return GetWorld().HasInvokes(*this);
}

} // namespace engine
