/*
 * Scans a component type's declared fields and operations by name, the first match winning. For a
 * copied component, VisitRefs hands the visitor to each reference or event field, which rewrites
 * its own pointers. The component search sits here because it needs GameObject complete, and the
 * header only forward-declares it.
 */
#include "engine/core/Fields.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

std::string_view FieldKindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::Bool: return "bool";
    case FieldKind::String: return "string";
    case FieldKind::Color: return "colour";
    case FieldKind::Vec2: return "vector (2)";
    case FieldKind::Vec3: return "vector (3)";
    case FieldKind::Sprite: return "sprite name";
    case FieldKind::Enum: return "enum";
    case FieldKind::ObjectRef: return "object reference";
    case FieldKind::ComponentRef: return "component reference";
    case FieldKind::Event: return "event";
    case FieldKind::Resource: return "resource name";
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return "unknown";
}

const FieldInfo* FieldList::FindField(std::string_view name) const
{
    for (const auto& field : fields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

const OperationInfo* FieldList::FindOperation(std::string_view name) const
{
    for (const auto& operation : operations) {
        if (operation.name == name) {
            return &operation;
        }
    }
    return nullptr;
}

void FieldList::VisitRefs(Component& component, RefVisitor& visit) const
{
    for (const auto& field : fields) {
        // Value, enum and resource fields leave visit empty, and calling an empty std::function
        // throws.
        if (field.visit) {
            field.visit(component, visit);
        }
    }
}

Component* detail::FirstComponentWhere(GameObject& object, const std::function<bool(Component&)>& match)
{
    for (const auto& component : object.Components()) {
        if (match(*component)) {
            return component.get();
        }
    }
    return nullptr;
}

const FieldList& Component::Fields() const
{
    // One empty list shared by all callers; being static, it outlives the call, so the returned
    // reference stays valid.
    static const FieldList none;
    return none;
}

} // namespace engine
