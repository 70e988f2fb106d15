#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class World;
struct ComponentType;
struct FieldInfo;
struct OperationInfo;

// A scene or template file read and checked by SceneReader: every object,
// component, value, reference and binding is known to be good, so building
// it cannot fail. One document builds any number of times.
class SceneDocument final {
public:
    struct BuildOptions final {
        GameObject* parent = nullptr; // where the file's top objects go (nullptr: top level)
        bool asTemplate = false;      // make the top objects inactive templates
    };

    // Build the file's objects into the world as one step (see
    // World::BuildObjects) and return its top objects, not counting the
    // templates its references made.
    std::vector<GameObject*> Build(World& world, const BuildOptions& options) const;
    std::vector<GameObject*> Build(World& world) const { return Build(world, BuildOptions{}); }

    // How many objects one build makes, templates included.
    [[nodiscard]] std::size_t ObjectCount() const { return nodes.size(); }

private:
    friend class SceneReader;

    // One component: its type, and its authored plain values as setters.
    struct ComponentNode final {
        const ComponentType* type = nullptr;
        bool enabled = true;
        std::vector<std::function<void(Component&)>> values;
    };
    // One object; nodes are kept parents first, children in order.
    struct Node final {
        std::string name;
        std::string tag = "Untagged";
        bool active = true;
        int parent = -1;
        Vec3 position;
        float rotation = 0.0f;
        Vec3 scale{1.0f, 1.0f, 1.0f};
        std::vector<ComponentNode> components;
    };
    // A reference field's value: an object or one of its components; the
    // object is a node, or the root of a referenced template.
    struct Reference final {
        int node = 0;
        int component = 0;
        const FieldInfo* field = nullptr;
        int target = -1; // a node, or -1 with `templateIndex`
        int templateIndex = -1;
        int targetComponent = -1; // -1: the object itself
    };
    // An event bound to an operation of a component.
    struct Binding final {
        int node = 0;
        int component = 0;
        const FieldInfo* field = nullptr;
        const OperationInfo* operation = nullptr;
        int targetNode = -1; // -1: found by type (in the world, for a template read alone)
        int targetComponent = 0;
        const ComponentType* targetType = nullptr;
        std::string file; // where it is written, for a message when nothing is found
        std::string pointer;
    };
    // A referenced template, built once per build as an inactive top object.
    struct Template final {
        std::string name;
        int root = -1; // its first node, once appended
    };

    // The file's own nodes come first and are made first; the referenced
    // templates follow, in the order they were first referenced.
    int ownNodes = 0;
    std::vector<Node> nodes;
    std::vector<Reference> references;
    std::vector<Binding> bindings;
    std::vector<Template> templates;
};

} // namespace engine
