/*
 * Turns a checked document into live objects in three passes inside one BuildObjects call: make
 * the nodes with their components, fill the reference fields, then bind events. The passes share
 * two tables, local to each build and indexed by node number, that turn stored indices into
 * pointers. References and bindings wait for the first pass to end because they may point at a
 * node made after their owner.
 */
#include "engine/scene/SceneDocument.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <memory>

namespace engine {

namespace {

// The first live component of the type anywhere in the world, or nullptr.
Component* FindInWorld(const World& world, const ComponentType& type)
{
    for (const auto& object : world.Objects()) {
        // A binding must not attach to an object that is on its way out.
        if (object->IsDestroyed()) {
            continue;
        }
        for (const auto& component : object->Components()) {
            if (type.isInstance(*component)) {
                return component.get();
            }
        }
    }
    return nullptr;
}

} // namespace

std::vector<GameObject*> SceneDocument::Build(World& world, const BuildOptions& options) const
{
    std::vector<GameObject*> objects(nodes.size(), nullptr);
    std::vector<std::vector<Component*>> components(nodes.size());
    std::vector<GameObject*> tops;

    auto make = [&](int index) {
        const Node& node = nodes[static_cast<std::size_t>(index)];
        // Works only because parents come before children in the node list; otherwise this entry
        // would still be null.
        GameObject* parent = node.parent >= 0 ? objects[static_cast<std::size_t>(node.parent)] : nullptr;
        bool active = node.active;
        // With three own nodes, a parentless node 1 is a top object and goes under options.parent,
        // while a parentless node 3 is the root of a referenced template. For asTemplate only the
        // top objects are switched off; their children keep their authored flag.
        if (node.parent < 0 && index < ownNodes) {
            parent = options.parent;
            active = active && !options.asTemplate;
        } else if (node.parent < 0) {
            active = false; // a referenced template
        }
        GameObject& object = world.CreateObject(node.name, parent);
        object.SetTag(node.tag);
        object.SetActive(active);
        object.SetLocalPosition(node.position);
        object.SetLocalRotation(node.rotation);
        object.SetLocalScale(node.scale);
        auto& made = components[static_cast<std::size_t>(index)];
        made.reserve(node.components.size());
        for (const ComponentNode& authored : node.components) {
            // Values and the enabled flag are set before the component is attached, so it joins
            // the object already configured.
            std::unique_ptr<Component> component = authored.type->make();
            for (const auto& set : authored.values) {
                set(*component);
            }
            component->SetEnabled(authored.enabled);
            // Kept in authored order, since references and bindings name a component by its
            // position in this list.
            made.push_back(&object.AddComponent(std::move(component)));
        }
        objects[static_cast<std::size_t>(index)] = &object;
        if (node.parent < 0 && index < ownNodes) {
            tops.push_back(&object);
        }
    };

    world.BuildObjects([&] {
        // The file's own objects first, so that a search by name finds them
        // before anything inside a template.
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            make(static_cast<int>(i));
        }
        for (const Reference& ref : references) {
            Component& owner = *components[static_cast<std::size_t>(ref.node)][static_cast<std::size_t>(ref.component)];
            // A target of -1 with templateIndex 1 resolves to the root node of the second
            // template.
            const int target = ref.target >= 0 ? ref.target : templates[static_cast<std::size_t>(ref.templateIndex)].root;
            if (ref.targetComponent < 0) {
                (void)ref.field->assignRef(owner, *objects[static_cast<std::size_t>(target)]);
            } else {
                (void)ref.field->assignComponent(
                    owner, *components[static_cast<std::size_t>(target)][static_cast<std::size_t>(ref.targetComponent)]);
            }
        }
        for (const Binding& binding : bindings) {
            Component& owner =
                *components[static_cast<std::size_t>(binding.node)][static_cast<std::size_t>(binding.component)];
            // A negative targetNode means a search by type, which takes the first match in the
            // world's object order.
            Component* target = binding.targetNode >= 0
                                    ? components[static_cast<std::size_t>(binding.targetNode)]
                                                [static_cast<std::size_t>(binding.targetComponent)]
                                    : FindInWorld(world, *binding.targetType);
            // The one lookup that can come up empty: it is logged, this binding is left out, and
            // the rest of the build goes on.
            if (target == nullptr) {
                LogLine(binding.file + " " + binding.pointer + ": no " + binding.targetType->name + " for " + binding.targetType->name + "." +
                        binding.operation->name);
                continue;
            }
            binding.field->bindOperation(owner, *target, *binding.operation);
        }
    });
    return tops;
}

} // namespace engine
