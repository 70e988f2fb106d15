/*
 * Looks registrations up by name, by C++ type through its registered name, and by qualified
 * operation; unknown ones give nullptr.
 */
#include "engine/core/ComponentTypes.h"

namespace engine {

const ComponentType* ComponentTypes::Find(std::string_view name) const
{
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentTypes::Find(std::type_index type) const
{
    const auto it = byType.find(type);
    return it == byType.end() ? nullptr : Find(it->second);
}

const OperationInfo* ComponentTypes::FindOperation(std::string_view qualified) const
{
    // Splits at the first dot: "HomeController.OnBuyClick" seeks OnBuyClick in HomeController, and
    // a later dot stays in the operation name.
    const auto dot = qualified.find('.');
    if (dot == std::string_view::npos) {
        return nullptr;
    }
    const ComponentType* type = Find(qualified.substr(0, dot));
    return type == nullptr ? nullptr : type->fields->FindOperation(qualified.substr(dot + 1));
}

} // namespace engine
