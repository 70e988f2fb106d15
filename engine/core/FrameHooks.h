#pragma once

#include "engine/core/ComponentList.h"

#include <cstddef>
#include <type_traits>

namespace engine {

class Component;

// How the frame loop calls a component type's per-frame hooks: one function
// per hook the type overrides, nullptr for each it leaves alone.
struct FrameHookCalls {
    void (*start)(Component&) = nullptr;
    ComponentList::Runner update = nullptr;
    ComponentList::Runner fixedUpdate = nullptr;
    ComponentList::Runner lateUpdate = nullptr;
};

namespace detail {
// One trait per frame hook: the hook as a type names it, and its call.
struct StartHook {
    template <class T> using Member = decltype(&T::Start);
    template <class T> static void Call(T& t) { t.Start(); }
};
struct UpdateHook {
    template <class T> using Member = decltype(&T::Update);
    template <class T> static void Call(T& t) { t.Update(); }
};
struct FixedUpdateHook {
    template <class T> using Member = decltype(&T::FixedUpdate);
    template <class T> static void Call(T& t) { t.FixedUpdate(); }
};
struct LateUpdateHook {
    template <class T> using Member = decltype(&T::LateUpdate);
    template <class T> static void Call(T& t) { t.LateUpdate(); }
};

// &Derived::Update names the nearest declaration, so its class is Component
// exactly when nobody overrides the hook. The hook of a final Derived is
// called directly; one it declares private cannot be named here and is
// called through the virtual table.
template <class Hook, class Derived>
constexpr bool INHERITS = requires {
    requires std::is_same_v<typename Hook::template Member<Derived>, void (Component::*)()>;
};
template <class Hook, class Derived>
constexpr bool NAMEABLE = requires { typename Hook::template Member<Derived>; };

template <class Hook, class Derived>
void CallOne(Component& c)
{
    if constexpr (NAMEABLE<Hook, Derived>) {
        Hook::Call(static_cast<Derived&>(c));
    } else {
        Hook::Call(c);
    }
}

template <class Hook, class Derived>
std::size_t RunAll(ComponentList& list, std::size_t index)
{
    return list.RunSame(index, [](Component& c) { CallOne<Hook, Derived>(c); });
}

// nullptr when Derived leaves the hook alone.
template <class Hook, class Derived, class Fn>
constexpr Fn Unless(Fn fn)
{
    return INHERITS<Hook, Derived> ? nullptr : fn;
}

// What Behaviour<Derived> hands the frame loop. A type derived from Derived
// without Behaviour of its own would be seen as Derived: concrete components
// derive through Behaviour (their copies need it as well).
template <class Derived>
inline constexpr FrameHookCalls FRAME_HOOK_CALLS{
    Unless<StartHook, Derived>(&CallOne<StartHook, Derived>),
    Unless<UpdateHook, Derived>(&RunAll<UpdateHook, Derived>),
    Unless<FixedUpdateHook, Derived>(&RunAll<FixedUpdateHook, Derived>),
    Unless<LateUpdateHook, Derived>(&RunAll<LateUpdateHook, Derived>),
};
} // namespace detail

} // namespace engine
