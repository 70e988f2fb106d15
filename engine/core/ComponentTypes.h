#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {

// A component type scenes can name: how to make one, what it declares, and
// one made in advance (never woken), so that a scene file can be checked
// against what its components are before any is made.
struct ComponentType final {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    const FieldList* fields = nullptr;
    std::shared_ptr<const Component> prototype;
    // Whether a component is of this type or derives from it.
    std::function<bool(const Component&)> isInstance;
};

// The component types a scene file may use, by name. Each layer registers
// its own types in one list of Add calls, so the linker keeps them all.
class ComponentTypes final {
public:
    // Register T under a name (a second Add of the same name replaces it).
    template <class T>
    ComponentTypes& Add(std::string name)
    {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered");
        ComponentType entry{name,
                            std::type_index(typeid(T)),
                            [] { return std::make_unique<T>(); },
                            &FieldList::Of<T>(),
                            std::make_shared<const T>(),
                            [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
        byType[entry.type] = name;
        byName[std::move(name)] = std::move(entry);
        return *this;
    }

    // The type registered under a name, or nullptr.
    [[nodiscard]] const ComponentType* Find(std::string_view name) const;
    // The registration of a C++ type, or nullptr.
    [[nodiscard]] const ComponentType* Find(std::type_index type) const;
    // "Type.Operation" as a scene binds it, or nullptr when either is unknown.
    [[nodiscard]] const OperationInfo* FindOperation(std::string_view qualified) const;
    // Every registered type, by name.
    [[nodiscard]] const std::map<std::string, ComponentType, std::less<>>& All() const { return byName; }

private:
    std::map<std::string, ComponentType, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> byType;
};

} // namespace engine
