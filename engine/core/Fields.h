#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Math.h"

#include <any>
#include <functional>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Rewrites references held by a freshly copied component: references into
// the copied template now point into the copy; all others stay. A referenced
// component type must be complete where its field is declared.
class RefVisitor final {
public:
    template <class T>
    void operator()(T*& ref) const
    {
        if (ref == nullptr) {
            return;
        }
        if constexpr (std::is_same_v<std::remove_const_t<T>, GameObject>) {
            if (const auto it = objects.find(ref); it != objects.end()) {
                ref = it->second;
            }
        } else {
            static_assert(std::is_base_of_v<Component, T>, "only objects and components are references");
            if (const auto it = components.find(ref); it != components.end()) {
                ref = static_cast<T*>(it->second);
            }
        }
    }
    template <class T>
    void operator()(std::vector<T*>& refs) const
    {
        for (auto*& ref : refs) {
            (*this)(ref);
        }
    }

    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};


// What a declared field holds; arrays are a flag on the element kind.
enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Color,
    Vec2,
    Vec3,
    Sprite,       // a std::string naming a sprite in assets/sprites
    Enum,         // an enum stored as its underlying int, authored by name
    ObjectRef,    // GameObject*
    ComponentRef, // T* for a component type T
    Event,        // Callbacks of any arguments: listeners bound to operations by name
    Resource,     // a member loaded from an asset named by a string
};

// The display name of a kind ("int", "object reference", ...), for messages.
[[nodiscard]] std::string_view FieldKindName(FieldKind kind);

// A parameterless operation of a component type that scenes bind by name
// ("HomeController.OnBuyClick").
struct OperationInfo final {
    std::string name;
    std::function<void(Component&)> call;
};

// One field of a component type, reached through type-erased accessors so
// that the loader, the copier and the reference visitor need no knowledge of
// the concrete component.
struct FieldInfo final {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool array = false;
    // False for references the component sets itself while it runs: they are
    // remapped when the component is copied, but never authored.
    bool authored = true;

    // Value kinds (and value arrays): the member's address. The pointee is
    // int, float, bool, std::string, Color, Vec2 or Vec3 by kind, or a
    // std::vector of it when `array` (bool arrays are not supported).
    std::function<void*(Component&)> address;

    // Enum: the names it is authored with and their values.
    std::vector<std::pair<std::string, int>> enumValues;
    std::function<int(const Component&)> getEnum;
    std::function<void(Component&, int)> setEnum;

    // References: the referenced component type (ComponentRef only) and
    // whether a component is one, a setter (appends for arrays; false when
    // `target` lacks that component), a reset (nullptr or empty) and the
    // visit that remaps copies (events too).
    std::type_index refType = typeid(void);
    std::function<bool(const Component&)> accepts;
    std::function<bool(Component&, GameObject& target)> assignRef;
    std::function<bool(Component&, Component& target)> assignComponent; // ComponentRef only
    std::function<void(Component&)> clearRef;
    std::function<void(Component&, RefVisitor&)> visit;

    // Event: add one listener, or bind an operation of a target component.
    std::function<void(Component&, std::function<void()>)> addListener;
    std::function<void(Component&, Component& target, const OperationInfo&)> bindOperation;

    // Resource: load the named asset (an empty value and a message on
    // failure), and set a loaded value.
    std::function<std::any(const std::string& name, std::string& error)> loadResource;
    std::function<void(Component&, const std::any&)> setResource;
};

// Every declared field and operation of one component type, in declaration
// order. A component type declares them in one static function:
//
//   static void DeclareFields(engine::FieldList& fields)
//   {
//       Base::DeclareFields(fields); // when the base declares any
//       fields.Field("level", &Plane::level)
//             .Field("flyPlaneTemplate", &Plane::flyPlaneTemplate)
//             .Runtime("flyPlane", &Plane::flyPlane)
//             .Operation("StartFly", &Plane::StartFly);
//   }
//
// Behaviour<T> finds it; a type without one has no fields.
class FieldList final {
public:
    // An authored field; the kind follows the member's type (int, float,
    // bool, std::string, Color, Vec2, Vec3, GameObject*, a component
    // pointer, Callbacks<...> of any arguments, or a std::vector of these).
    template <class Owner, class M>
    FieldList& Field(std::string name, M Owner::*member);
    // A member of a plain record the component holds, authored under its own
    // name ("scaleItem.enabled").
    template <class Owner, class R, class M>
    FieldList& Field(std::string name, R Owner::*record, M R::*member);
    // A std::string (or vector of them) naming sprites.
    template <class Owner, class M>
    FieldList& Sprite(std::string name, M Owner::*member);
    // An enum authored by the names given.
    template <class Owner, class E>
        requires std::is_enum_v<E>
    FieldList& Enum(std::string name, E Owner::*member, std::initializer_list<std::pair<const char*, E>> values)
    {
        return Enum(std::move(name), member, std::vector<std::pair<const char*, E>>(values));
    }
    // The same with a shared table of names.
    template <class Owner, class E>
        requires std::is_enum_v<E>
    FieldList& Enum(std::string name, E Owner::*member, const std::vector<std::pair<const char*, E>>& values);
    // An enum that may be empty, authored as "None" when it is.
    template <class Owner, class E>
    FieldList& Enum(std::string name, std::optional<E> Owner::*member,
                    std::initializer_list<std::pair<const char*, E>> values);
    // A reference the component sets while it runs: remapped on copy, not authored.
    template <class Owner, class M>
    FieldList& Runtime(std::string name, M Owner::*member);
    // A member loaded from an asset the scene names: `load` turns the name
    // into a value, or nullopt with a message in `error`.
    template <class Owner, class M>
    FieldList& Resource(std::string name, M Owner::*member,
                        std::function<std::optional<M>(const std::string& name, std::string& error)> load);
    // An operation a scene can bind to an event.
    template <class Owner>
    FieldList& Operation(std::string name, void (Owner::*fn)());

    [[nodiscard]] const std::vector<FieldInfo>& Fields() const { return fields; }
    [[nodiscard]] const std::vector<OperationInfo>& Operations() const { return operations; }
    // The field or operation with that name, or nullptr.
    [[nodiscard]] const FieldInfo* FindField(std::string_view name) const;
    [[nodiscard]] const OperationInfo* FindOperation(std::string_view name) const;
    // Remap every reference field of `component` (of this list's type).
    void VisitRefs(Component& component, RefVisitor& visit) const;

    // The list of T, built once from T::DeclareFields when T has one.
    template <class T>
    [[nodiscard]] static const FieldList& Of();

private:
    template <bool IsSprite, class Owner, class M>
    FieldList& Add(std::string name, M Owner::*member, bool authored);
    // The same through an accessor that reaches the member from the component.
    template <bool IsSprite, class Owner, class M, class Access>
    FieldList& AddAt(std::string name, Access self, bool authored);

    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using type = T;
};

template <class T>
struct IsCallbacks : std::false_type {};
template <class... Args>
struct IsCallbacks<Callbacks<Args...>> : std::true_type {};

template <class T>
constexpr bool IsObjectPointer = std::is_same_v<T, GameObject*>;
template <class T>
constexpr bool IsComponentPointer =
    std::is_pointer_v<T> && !IsObjectPointer<T> && std::is_class_v<std::remove_pointer_t<T>>;

// The kind of a scalar member type; Event is never an element.
template <class T>
constexpr FieldKind ScalarKind()
{
    if constexpr (std::is_same_v<T, int>) {
        return FieldKind::Int;
    } else if constexpr (std::is_same_v<T, float>) {
        return FieldKind::Float;
    } else if constexpr (std::is_same_v<T, bool>) {
        return FieldKind::Bool;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return FieldKind::String;
    } else if constexpr (std::is_same_v<T, Color>) {
        return FieldKind::Color;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return FieldKind::Vec2;
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return FieldKind::Vec3;
    } else if constexpr (IsObjectPointer<T>) {
        return FieldKind::ObjectRef;
    } else if constexpr (IsComponentPointer<T>) {
        return FieldKind::ComponentRef;
    } else {
        static_assert(!sizeof(T*), "a declared field must be int, float, bool, std::string, Color, Vec2, Vec3, "
                                   "GameObject*, a component pointer, Callbacks or a std::vector of these");
        return FieldKind::Int;
    }
}

// Find T on an object without GameObject being complete here.
Component* FirstComponentWhere(GameObject& object, const std::function<bool(Component&)>& match);

} // namespace detail


template <bool IsSprite, class Owner, class M>
FieldList& FieldList::Add(std::string name, M Owner::*member, bool authored)
{
    return AddAt<IsSprite, Owner, M>(
        std::move(name), [member](Component& c) -> M& { return static_cast<Owner&>(c).*member; }, authored);
}

template <bool IsSprite, class Owner, class M, class Access>
FieldList& FieldList::AddAt(std::string name, Access self, bool authored)
{
    static_assert(std::is_base_of_v<Component, Owner>, "fields belong to components");
    FieldInfo info;
    info.name = std::move(name);
    info.authored = authored;

    if constexpr (detail::IsCallbacks<M>::value) {
        // A listener bound by name takes no arguments: what the event carries
        // (a toggle's state, a field's text) stays with the sender.
        info.kind = FieldKind::Event;
        info.addListener = [self](Component& c, std::function<void()> fn) {
            self(c).Add([fn = std::move(fn)](auto&&...) { fn(); });
        };
        info.bindOperation = [self](Component& c, Component& target, const OperationInfo& operation) {
            self(c).Bind(target, operation.call);
        };
        info.visit = [self](Component& c, RefVisitor& visit) {
            for (auto& binding : self(c).Bindings()) {
                visit(binding.target);
            }
        };
    } else {
        constexpr bool isArray = detail::IsVector<M>::value;
        using Element = typename std::conditional_t<isArray, detail::IsVector<M>, std::type_identity<M>>::type;
        static_assert(!std::is_same_v<Element, bool> || !isArray, "bool arrays are not supported");
        info.array = isArray;
        info.kind = detail::ScalarKind<Element>();
        if constexpr (IsSprite) {
            static_assert(std::is_same_v<Element, std::string>, "only strings name sprites");
            info.kind = FieldKind::Sprite;
        }
        if constexpr (std::is_pointer_v<Element>) {
            using Target = std::remove_pointer_t<Element>;
            if constexpr (!detail::IsObjectPointer<Element>) {
                info.refType = std::type_index(typeid(Target));
                info.accepts = [](const Component& candidate) { return dynamic_cast<const Target*>(&candidate) != nullptr; };
            }
            auto store = [self](Component& c, Target* found) {
                if (found == nullptr) {
                    return false;
                }
                if constexpr (isArray) {
                    self(c).push_back(found);
                } else {
                    self(c) = found;
                }
                return true;
            };
            info.assignRef = [store](Component& c, GameObject& target) {
                if constexpr (detail::IsObjectPointer<Element>) {
                    return store(c, &target);
                } else {
                    return store(c, dynamic_cast<Target*>(detail::FirstComponentWhere(
                                        target, [](Component& candidate) { return dynamic_cast<Target*>(&candidate) != nullptr; })));
                }
            };
            if constexpr (!detail::IsObjectPointer<Element>) {
                info.assignComponent = [store](Component& c, Component& target) {
                    return store(c, dynamic_cast<Target*>(&target));
                };
            }
            info.clearRef = [self](Component& c) {
                if constexpr (isArray) {
                    self(c).clear();
                } else {
                    self(c) = nullptr;
                }
            };
            info.visit = [self](Component& c, RefVisitor& visit) { visit(self(c)); };
        } else {
            info.address = [self](Component& c) -> void* { return &self(c); };
        }
    }
    fields.push_back(std::move(info));
    return *this;
}

template <class Owner, class M>
FieldList& FieldList::Field(std::string name, M Owner::*member)
{
    return Add<false>(std::move(name), member, true);
}

template <class Owner, class R, class M>
FieldList& FieldList::Field(std::string name, R Owner::*record, M R::*member)
{
    static_assert(std::is_class_v<R> && !std::is_base_of_v<Component, R>, "a record is a plain struct");
    return AddAt<false, Owner, M>(
        std::move(name), [record, member](Component& c) -> M& { return (static_cast<Owner&>(c).*record).*member; },
        true);
}

template <class Owner, class M>
FieldList& FieldList::Sprite(std::string name, M Owner::*member)
{
    return Add<true>(std::move(name), member, true);
}

template <class Owner, class M>
FieldList& FieldList::Runtime(std::string name, M Owner::*member)
{
    return Add<false>(std::move(name), member, false);
}

template <class Owner, class M>
FieldList& FieldList::Resource(std::string name, M Owner::*member,
                               std::function<std::optional<M>(const std::string& name, std::string& error)> load)
{
    static_assert(std::is_base_of_v<Component, Owner>, "fields belong to components");
    FieldInfo info;
    info.name = std::move(name);
    info.kind = FieldKind::Resource;
    info.loadResource = [load = std::move(load)](const std::string& asset, std::string& error) -> std::any {
        std::optional<M> value = load(asset, error);
        return value ? std::any(std::move(*value)) : std::any();
    };
    info.setResource = [member](Component& c, const std::any& value) {
        static_cast<Owner&>(c).*member = std::any_cast<const M&>(value);
    };
    fields.push_back(std::move(info));
    return *this;
}

template <class Owner, class E>
    requires std::is_enum_v<E>
FieldList& FieldList::Enum(std::string name, E Owner::*member, const std::vector<std::pair<const char*, E>>& values)
{
    static_assert(std::is_base_of_v<Component, Owner>, "fields belong to components");
    FieldInfo info;
    info.name = std::move(name);
    info.kind = FieldKind::Enum;
    for (const auto& [label, value] : values) {
        info.enumValues.emplace_back(label, static_cast<int>(value));
    }
    info.getEnum = [member](const Component& c) { return static_cast<int>(static_cast<const Owner&>(c).*member); };
    info.setEnum = [member](Component& c, int value) { static_cast<Owner&>(c).*member = static_cast<E>(value); };
    fields.push_back(std::move(info));
    return *this;
}

template <class Owner, class E>
FieldList& FieldList::Enum(std::string name, std::optional<E> Owner::*member,
                           std::initializer_list<std::pair<const char*, E>> values)
{
    static_assert(std::is_enum_v<E>, "Enum takes an enum member");
    static_assert(std::is_base_of_v<Component, Owner>, "fields belong to components");
    constexpr int NONE = -1;
    FieldInfo info;
    info.name = std::move(name);
    info.kind = FieldKind::Enum;
    info.enumValues.emplace_back("None", NONE);
    for (const auto& [label, value] : values) {
        info.enumValues.emplace_back(label, static_cast<int>(value));
    }
    info.getEnum = [member](const Component& c) {
        const auto& value = static_cast<const Owner&>(c).*member;
        return value ? static_cast<int>(*value) : NONE;
    };
    info.setEnum = [member](Component& c, int value) {
        static_cast<Owner&>(c).*member = value == NONE ? std::nullopt : std::optional<E>(static_cast<E>(value));
    };
    fields.push_back(std::move(info));
    return *this;
}

template <class Owner>
FieldList& FieldList::Operation(std::string name, void (Owner::*fn)())
{
    static_assert(std::is_base_of_v<Component, Owner>, "operations belong to components");
    operations.push_back(OperationInfo{std::move(name), [fn](Component& c) { (static_cast<Owner&>(c).*fn)(); }});
    return *this;
}

template <class T>
const FieldList& FieldList::Of()
{
    static const FieldList list = [] {
        FieldList built;
        if constexpr (requires(FieldList& f) { T::DeclareFields(f); }) {
            T::DeclareFields(built);
        }
        return built;
    }();
    return list;
}

} // namespace engine
