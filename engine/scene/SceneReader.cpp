/*
 * Turns a scene or template JSON file into a finished SceneDocument, or into the first error met,
 * with its file and JSON pointer. A FileReader walks the object tree into a Part, whose nodes,
 * references and bindings link to each other by index, and resolves written paths only once the
 * whole tree is there. Templates are read on demand through TemplatePart and kept in `parts`; a
 * placed one is copied into the tree at once, a referenced one is appended by Finish. Finish then
 * looks up the bindings that name only a type. Errors travel as a thrown Failure to ReadScene or
 * ReadTemplate, which drop the kept templates before returning.
 */
#include "engine/scene/SceneReader.h"

#include "engine/core/ComponentTypes.h"
#include "engine/persist/Json.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

namespace engine {

using Json = nlohmann::json;

namespace {

// Thrown inside the reader only, and turned into a SceneRead at its edge:
// the first error stops the whole reading.
struct Failure final {
    SceneError error;
};

// An empty pointer means the file as a whole. Being noreturn, it lets callers such as EnumValue
// and TargetComponent end on a Fail without returning a value.
[[noreturn]] void Fail(const std::string& file, const std::string& pointer, std::string message)
{
    throw Failure{SceneError{file, pointer, std::move(message)}};
}

std::string At(const std::string& pointer, std::string_view key)
{
    return pointer + "/" + json_detail::PointerStep(key);
}

// Pointers grow as the reader descends: At("/objects", 2) gives "/objects/2", so an error names
// the exact element.
std::string At(const std::string& pointer, std::size_t index)
{
    return pointer + "/" + std::to_string(index);
}

// Names are joined to a folder to make a path, so separators and ".." are refused to keep a name
// from stepping into another folder. The two dots are looked for anywhere, so "a..b" is refused
// too.
bool IsPlainName(std::string_view name)
{
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// The JSON library calls integers and fractions alike "number", so fractions are named apart;
// otherwise 1.5 in an int field would read "expected an int, found number".
std::string Found(const Json& value)
{
    return std::string(", found ") + (value.is_number_float() ? "a fraction" : value.type_name());
}

std::vector<std::string> JsonFilesIn(const std::filesystem::path& directory)
{
    std::vector<std::string> names;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ignored)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    // Directory order is unspecified, so the names are sorted to give the same list on every
    // platform.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::string SceneError::Text() const
{
    return pointer.empty() ? file + ": " + message : file + " " + pointer + ": " + message;
}

// One file's objects, before the templates it references are appended.
struct SceneReader::Part final {
    // Indices in a Part count from its own first node, and a parent stands before its children.
    // Append shifts them when the Part is copied into another.
    std::vector<SceneDocument::Node> nodes;
    std::vector<SceneDocument::Reference> references;
    std::vector<SceneDocument::Binding> bindings; // targetNode -1: found by type when finished
    std::vector<std::string> templateNames;       // what Reference::templateIndex counts

    [[nodiscard]] int TemplateIndex(const std::string& name)
    {
        // Finds the name or adds it at the end, so several references to one template share one
        // index and the list keeps the order of first use. With {"A", "B"}, asking for "B" gives 1
        // and asking for "C" adds it as 2.
        const auto it = std::find(templateNames.begin(), templateNames.end(), name);
        if (it != templateNames.end()) {
            return static_cast<int>(it - templateNames.begin());
        }
        templateNames.push_back(name);
        return static_cast<int>(templateNames.size()) - 1;
    }

    // Copy another part's objects in under `parent` (-1: at the top); returns its root.
    int Append(const Part& other, int parent)
    {
        // Every node index of the other part moves up by the count already here. With 5 nodes
        // here, a root 0 and its child 1 become 5 and 6; the root takes `parent` and the child's
        // parent 0 becomes 5. The other part must not be this one, since the loops push into the
        // lists they would be reading.
        const int offset = static_cast<int>(nodes.size());
        for (const auto& node : other.nodes) {
            nodes.push_back(node);
            nodes.back().parent = node.parent < 0 ? parent : node.parent + offset;
        }
        for (auto ref : other.references) {
            ref.node += offset;
            if (ref.target >= 0) {
                ref.target += offset;
            } else {
                // A template index counts in the other part's own name list, so it is translated
                // through the name. Index 0 there may be index 2 here, or a new entry.
                ref.templateIndex = TemplateIndex(other.templateNames[static_cast<std::size_t>(ref.templateIndex)]);
            }
            references.push_back(ref);
        }
        for (auto binding : other.bindings) {
            binding.node += offset;
            // A target of -1 stays so: Finish looks for it later, from the place where the copy
            // now stands in the tree.
            if (binding.targetNode >= 0) {
                binding.targetNode += offset;
            }
            bindings.push_back(std::move(binding));
        }
        // The first node copied is the root, because ReadTemplate puts a template's one object at
        // index 0.
        return offset;
    }
};

// Reads one file into a part: first its tree of objects (placing templates
// as it goes), then the references and bindings written as paths, which
// may point anywhere in the file.
class SceneReader::FileReader final {
public:
    FileReader(SceneReader& reader, std::string file, Part& part) : reader(reader), file(std::move(file)), part(part) {}

    // The objects of a scene file, or the one object of a template file.
    void ReadScene(const Json& root)
    {
        if (!root.is_object()) {
            Fail(file, "", "a scene file holds an object with \"objects\"");
        }
        CheckKeys(root, "", {"objects"});
        const auto objects = root.find("objects");
        // "objects" must be there, but may be an empty list, which gives a scene with no nodes.
        if (objects == root.end() || !objects->is_array()) {
            Fail(file, "", "a scene file lists its objects in \"objects\"");
        }
        for (std::size_t i = 0; i < objects->size(); ++i) {
            ReadObject((*objects)[i], At("/objects", i), -1);
        }
    }
    // The root of a template is always node 0. This holds even if the file's object itself places
    // another template, since appending to an empty part starts at 0.
    void ReadTemplate(const Json& root) { ReadObject(root, "", -1); }

    // Resolve what was written as paths, now that every object is known.
    void ResolvePaths()
    {
        // Must run after the whole tree is read, since a path may name an object further down the
        // file. Resolving a reference may read another template, but that one has a FileReader and
        // pending lists of its own, so these lists do not change during the loops.
        for (const auto& pending : pendingRefs) {
            ResolveReference(pending);
        }
        for (const auto& pending : pendingTargets) {
            ResolveTarget(pending);
        }
    }

private:
    struct PendingRef final {
        int node = 0;
        int component = 0;
        const FieldInfo* field = nullptr;
        // Points into the parsed JSON rather than copying it, so the root document must stay alive
        // until ResolvePaths has run. Both places that create a FileReader keep it in a local for
        // that long.
        const Json* value = nullptr; // a path string or {"template": name}
        std::string pointer;
    };
    struct PendingTarget final {
        // An index and not a pointer, because part.bindings still grows and may move its elements.
        std::size_t binding = 0; // in part.bindings
        std::string path;
        std::string pointer;
    };

    void CheckKeys(const Json& object, const std::string& pointer, std::initializer_list<std::string_view> allowed) const
    {
        // An unknown key is an error, so that a misspelt "postion" is reported instead of leaving
        // a default in place unnoticed.
        for (const auto& [key, value] : object.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
                std::string list;
                for (const auto name : allowed) {
                    list += (list.empty() ? "" : ", ") + std::string(name);
                }
                Fail(file, At(pointer, key), "unknown key " + Quoted(key) + " (expected one of " + list + ")");
            }
        }
    }

    // --- objects ---------------------------------------------------------

    int ReadObject(const Json& object, const std::string& pointer, int parent)
    {
        if (!object.is_object()) {
            Fail(file, pointer, "an object is expected" + Found(object));
        }
        // The "template" key turns the object into a placement with its own, shorter set of keys;
        // "components" or "children" beside it is refused there.
        if (object.contains("template")) {
            return PlaceTemplate(object, pointer, parent);
        }
        CheckKeys(object, pointer, {"name", "active", "tag", "position", "rotation", "scale", "rect", "components", "children"});
        SceneDocument::Node node;
        node.parent = parent;
        node.name = Text(object, pointer, "name", true);
        // The tag may be left out, which keeps the node's default, but once written it must not be
        // empty.
        if (object.contains("tag")) {
            node.tag = Text(object, pointer, "tag", true);
        }
        node.active = Flag(object, pointer, "active", true);
        ReadTransform(object, pointer, node);
        // The node is stored before its children are read, which keeps parents first. From here on
        // it is known by index, since reading children grows part.nodes and would leave a
        // reference dangling.
        const int index = static_cast<int>(part.nodes.size());
        part.nodes.push_back(std::move(node));

        // Read before the components, so that the RectTransform is component 0 and the authored
        // ones are numbered after it.
        if (const auto rect = object.find("rect"); rect != object.end()) {
            ReadRect(*rect, At(pointer, "rect"), index);
        }
        if (const auto components = object.find("components"); components != object.end()) {
            const std::string at = At(pointer, "components");
            if (!components->is_array()) {
                Fail(file, at, "\"components\" is a list" + Found(*components));
            }
            for (std::size_t i = 0; i < components->size(); ++i) {
                ReadComponent((*components)[i], At(at, i), index);
            }
        }
        if (const auto children = object.find("children"); children != object.end()) {
            const std::string at = At(pointer, "children");
            if (!children->is_array()) {
                Fail(file, at, "\"children\" is a list" + Found(*children));
            }
            for (std::size_t i = 0; i < children->size(); ++i) {
                ReadObject((*children)[i], At(at, i), index);
            }
        }
        return index;
    }

    // Copies a template's nodes in under `parent`, with its references and bindings, then changes
    // only the root: its name, active flag and position. The rest of the template stays as its own
    // file wrote it.
    int PlaceTemplate(const Json& object, const std::string& pointer, int parent)
    {
        CheckKeys(object, pointer, {"template", "name", "active", "position"});
        const std::string at = At(pointer, "template");
        const std::string name = Text(object, pointer, "template", true);
        // Passing true asks TemplatePart to refuse a template that is still being read, as copying
        // it into itself would never be complete.
        const int root = part.Append(reader.TemplatePart(name, file, at, true), parent);
        // Taken after Append, which may move the nodes. The name needs no other care, since paths
        // in this file are resolved later and so see the new one.
        auto& node = part.nodes[static_cast<std::size_t>(root)];
        if (object.contains("name")) {
            node.name = Text(object, pointer, "name", true);
        }
        // Without an "active" key the template's own flag stands, not true.
        node.active = Flag(object, pointer, "active", node.active);
        // Replaces the whole position. A template at z 5 placed with [1, 2] ends at (1, 2, 0), as
        // the missing z becomes 0 and is not taken from the template.
        if (const auto position = object.find("position"); position != object.end()) {
            node.position = Vector3(*position, At(pointer, "position"));
        }
        return root;
    }

    void ReadTransform(const Json& object, const std::string& pointer, SceneDocument::Node& node) const
    {
        // Each key is optional, and what is left out keeps the Node's default: no rotation, and a
        // scale of 1 on each axis.
        if (const auto position = object.find("position"); position != object.end()) {
            node.position = Vector3(*position, At(pointer, "position"));
        }
        if (const auto rotation = object.find("rotation"); rotation != object.end()) {
            node.rotation = Number(*rotation, At(pointer, "rotation"));
        }
        if (const auto scale = object.find("scale"); scale != object.end()) {
            // A single number scales all three axes, so 2 gives (2, 2, 2), while [2, 3] gives (2,
            // 3, 1). The missing z is 1 here and not 0, which would flatten the object.
            if (scale->is_number()) {
                const float uniform = Number(*scale, At(pointer, "scale"));
                node.scale = {uniform, uniform, uniform};
            } else {
                node.scale = Vector3(*scale, At(pointer, "scale"), 1.0f);
            }
        }
    }

    // A UI rectangle: a RectTransform first on the object.
    void ReadRect(const Json& rect, const std::string& pointer, int node)
    {
        if (!rect.is_object()) {
            Fail(file, pointer, "\"rect\" is an object" + Found(rect));
        }
        CheckKeys(rect, pointer, {"anchor", "anchorMin", "anchorMax", "stretch", "pivot", "size"});
        // Looked up by C++ type, as "rect" names no component type in the file.
        const ComponentType* type = reader.types.Find(std::type_index(typeid(RectTransform)));
        if (type == nullptr) {
            Fail(file, pointer, "RectTransform is not a registered component type");
        }
        const bool stretch = Flag(rect, pointer, "stretch", false);
        // These two checks refuse contradictory anchors, so that the reads below need no order of
        // precedence between "stretch", "anchor" and the pair.
        if (stretch && (rect.contains("anchor") || rect.contains("anchorMin") || rect.contains("anchorMax"))) {
            Fail(file, At(pointer, "stretch"), "a stretched rectangle has no anchors of its own");
        }
        if (rect.contains("anchor") && (rect.contains("anchorMin") || rect.contains("anchorMax"))) {
            Fail(file, At(pointer, "anchor"), "give \"anchor\" or \"anchorMin\" and \"anchorMax\", not both");
        }
        // Without keys, a stretched rectangle spans (0, 0) to (1, 1) and any other is anchored at
        // the middle, (0.5, 0.5). Since the pair is read key by key, giving only "anchorMin"
        // leaves anchorMax at its middle default.
        Vec2 anchorMin = stretch ? Vec2{0.0f, 0.0f} : Vec2{0.5f, 0.5f};
        Vec2 anchorMax = stretch ? Vec2{1.0f, 1.0f} : Vec2{0.5f, 0.5f};
        if (const auto anchor = rect.find("anchor"); anchor != rect.end()) {
            anchorMin = anchorMax = Vector2(*anchor, At(pointer, "anchor"));
        }
        if (const auto min = rect.find("anchorMin"); min != rect.end()) {
            anchorMin = Vector2(*min, At(pointer, "anchorMin"));
        }
        if (const auto max = rect.find("anchorMax"); max != rect.end()) {
            anchorMax = Vector2(*max, At(pointer, "anchorMax"));
        }
        Vec2 pivot{0.5f, 0.5f};
        if (const auto value = rect.find("pivot"); value != rect.end()) {
            pivot = Vector2(*value, At(pointer, "pivot"));
        }
        // The size goes to sizeDelta, so a stretched rectangle starts at zero and any other at 100
        // by 100.
        Vec2 size = stretch ? Vec2{0.0f, 0.0f} : Vec2{100.0f, 100.0f};
        if (const auto value = rect.find("size"); value != rect.end()) {
            size = Vector2(*value, At(pointer, "size"));
        }
        SceneDocument::ComponentNode component;
        component.type = type;
        // Captures the numbers by value, because the JSON is gone when a build runs this. The cast
        // relies on component.type, set just above, being RectTransform.
        component.values.emplace_back([=](Component& c) {
            auto& r = static_cast<RectTransform&>(c);
            r.anchorMin = anchorMin;
            r.anchorMax = anchorMax;
            r.pivot = pivot;
            r.sizeDelta = size;
        });
        part.nodes[static_cast<std::size_t>(node)].components.push_back(std::move(component));
    }

    // --- components and fields ---------------------------------------------

    void ReadComponent(const Json& component, const std::string& pointer, int node)
    {
        if (!component.is_object()) {
            Fail(file, pointer, "a component is an object with \"type\"" + Found(component));
        }
        CheckKeys(component, pointer, {"type", "enabled", "fields"});
        const std::string typeName = Text(component, pointer, "type", true);
        const ComponentType* type = reader.types.Find(typeName);
        if (type == nullptr) {
            Fail(file, At(pointer, "type"), "no component type " + Quoted(typeName));
        }
        // A RectTransform is accepted only through "rect", so an object cannot end up with two of
        // them or with one behind other components.
        if (type->type == std::type_index(typeid(RectTransform))) {
            Fail(file, At(pointer, "type"), "a UI rectangle is written as the object's \"rect\"");
        }
        auto& components = part.nodes[static_cast<std::size_t>(node)].components;
        // The component is stored before its fields are read, because AddValue and the pending
        // references find it by node and component index.
        const int index = static_cast<int>(components.size());
        SceneDocument::ComponentNode authored;
        authored.type = type;
        authored.enabled = Flag(component, pointer, "enabled", true);
        components.push_back(std::move(authored));

        const auto fields = component.find("fields");
        if (fields == component.end()) {
            return;
        }
        const std::string at = At(pointer, "fields");
        if (!fields->is_object()) {
            Fail(file, at, "\"fields\" is an object" + Found(*fields));
        }
        // nlohmann::json keeps object keys sorted, so fields are handled in order of name and not
        // in the order written. No field should count on another being set before it.
        for (const auto& [name, value] : fields->items()) {
            const FieldInfo* field = type->fields->FindField(name);
            const std::string fieldAt = At(at, name);
            if (field == nullptr) {
                Fail(file, fieldAt, type->name + " has no field " + Quoted(name));
            }
            // Runtime fields get a message of their own, so that the writer does not look for a
            // spelling mistake.
            if (!field->authored) {
                Fail(file, fieldAt, type->name + "." + name + " is set while the game runs and is not authored");
            }
            ReadField(*field, value, fieldAt, node, index);
        }
    }

    void ReadField(const FieldInfo& field, const Json& value, const std::string& pointer, int node, int component)
    {
        // Kinds with a form of their own leave in this first switch. What passes it is a plain
        // value or a list of them, handled by the second.
        switch (field.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            ReadReferences(field, value, pointer, node, component);
            return;
        case FieldKind::Event:
            ReadBindings(field, value, pointer, node, component);
            return;
        case FieldKind::Resource: {
            if (!value.is_string()) {
                Fail(file, pointer, "expected a resource name" + Found(value));
            }
            std::string error;
            // The resource is loaded while reading, so that a bad name becomes an error with a
            // pointer here and not a failure during a build. Builds of the document then set the
            // same loaded value.
            std::any loaded = field.loadResource(value.get<std::string>(), error);
            if (!loaded.has_value()) {
                Fail(file, pointer, error);
            }
            // The setter refers to the FieldInfo and does not copy it, so the type's field list
            // must live as long as the document. The same goes for the other setters made below.
            AddValue(node, component, [&field, loaded = std::move(loaded)](Component& c) { field.setResource(c, loaded); });
            return;
        }
        case FieldKind::Enum: {
            const int chosen = EnumValue(field, value, pointer);
            AddValue(node, component, [&field, chosen](Component& c) { field.setEnum(c, chosen); });
            return;
        }
        default:
            break;
        }
        // SetPlain goes through a list by number without looking at its shape, so anything but a
        // list is stopped here.
        if (field.array) {
            if (!value.is_array()) {
                Fail(file, pointer, "expected a list of " + std::string(FieldKindName(field.kind)) + Found(value));
            }
        }
        switch (field.kind) {
        // The type given to SetPlain must be the one the component really stores for the kind, as
        // the setter casts the field's raw address to it.
        case FieldKind::Int: SetPlain<int>(field, value, pointer, node, component, &FileReader::IntValue); break;
        case FieldKind::Float: SetPlain<float>(field, value, pointer, node, component, &FileReader::Number); break;
        case FieldKind::Bool: SetPlain<bool>(field, value, pointer, node, component, &FileReader::BoolValue); break;
        case FieldKind::String: SetPlain<std::string>(field, value, pointer, node, component, &FileReader::StringValue); break;
        case FieldKind::Sprite: SetPlain<std::string>(field, value, pointer, node, component, &FileReader::SpriteValue); break;
        case FieldKind::Color: SetPlain<Color>(field, value, pointer, node, component, &FileReader::ColorValue); break;
        case FieldKind::Vec2: SetPlain<Vec2>(field, value, pointer, node, component, &FileReader::Vector2); break;
        case FieldKind::Vec3: SetPlain<Vec3>(field, value, pointer, node, component, &FileReader::Vector3Value); break;
        default: Fail(file, pointer, "fields of this kind cannot be authored");
        }
    }

    // Queues a setter on a component already in the part. Nothing is set during reading; no
    // component of the built scene exists yet.
    void AddValue(int node, int component, std::function<void(Component&)> set)
    {
        part.nodes[static_cast<std::size_t>(node)].components[static_cast<std::size_t>(component)].values.push_back(
            std::move(set));
    }

    // A plain value, or a list of them, converted now and set at every build.
    template <class T>
    void SetPlain(const FieldInfo& field, const Json& value, const std::string& pointer, int node, int component,
                  T (FileReader::*convert)(const Json&, const std::string&) const)
    {
        // Conversion happens here, once, so errors carry the pointer of the exact element, such as
        // ".../2" for the third in a list. The setter then only assigns.
        if (field.array) {
            std::vector<T> list;
            list.reserve(value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
                list.push_back((this->*convert)(value[i], At(pointer, i)));
            }
            // Assigns the whole vector, so an authored list replaces the elements the component
            // had by default; an empty list clears them.
            AddValue(node, component, [&field, list = std::move(list)](Component& c) {
                *static_cast<std::vector<T>*>(field.address(c)) = list;
            });
        } else {
            AddValue(node, component, [&field, converted = (this->*convert)(value, pointer)](Component& c) {
                *static_cast<T*>(field.address(c)) = converted;
            });
        }
    }

    // --- plain values ------------------------------------------------------

    int IntValue(const Json& value, const std::string& pointer) const
    {
        // The library marks both signed and unsigned numbers as integers, so the unsigned case is
        // tested apart and compared without a sign change. 2147483647 and -2147483648 pass and
        // 2147483648 does not. 3.0 is a fraction to the parser and is refused as well.
        const bool fits =
            (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) ||
            (value.is_number_integer() && !value.is_number_unsigned() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
             value.get<std::int64_t>() <= std::numeric_limits<int>::max());
        if (!fits) {
            // An integer that fails is too large or too small; anything else is of the wrong type.
            Fail(file, pointer, value.is_number_integer() ? "the number is out of the int range" : "expected an int" + Found(value));
        }
        return value.get<int>();
    }
    float Number(const Json& value, const std::string& pointer) const
    {
        if (!value.is_number()) {
            Fail(file, pointer, "expected a number" + Found(value));
        }
        // Checked as a double before narrowing: 1e39 is a finite double but lies beyond the
        // largest float, about 3.4e38, and converting it would be undefined. Integers are accepted
        // too.
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            Fail(file, pointer, "the number is out of the float range");
        }
        return static_cast<float>(d);
    }
    bool BoolValue(const Json& value, const std::string& pointer) const
    {
        // No conversion is made, so 0, 1 and "true" are refused.
        if (!value.is_boolean()) {
            Fail(file, pointer, "expected true or false" + Found(value));
        }
        return value.get<bool>();
    }
    std::string StringValue(const Json& value, const std::string& pointer) const
    {
        if (!value.is_string()) {
            Fail(file, pointer, "expected a string" + Found(value));
        }
        return value.get<std::string>();
    }
    std::string SpriteValue(const Json& value, const std::string& pointer) const
    {
        std::string name = StringValue(value, pointer);
        // An empty name passes without a lookup. Any other must be plain before the folder is
        // asked. Only the name is stored.
        if (!name.empty() && (!IsPlainName(name) || !reader.SpriteExists(name))) {
            Fail(file, pointer, "no sprite " + Quoted(name) + " in assets/sprites");
        }
        return name;
    }
    // "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] from 0 to 1.
    Color ColorValue(const Json& value, const std::string& pointer) const
    {
        if (value.is_string()) {
            const std::string text = value.get<std::string>();
            unsigned int rgba = 0;
            // The length and "#" are tested first, so from_chars sees six or eight characters and
            // eight hex digits just fit 32 bits. It stops at the first character that is no digit,
            // which is why `end` must reach the end of the text: "#12G456" stops at G.
            const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
            const auto [end, error] = shaped ? std::from_chars(text.data() + 1, text.data() + text.size(), rgba, 16)
                                             : std::from_chars_result{text.data(), std::errc::invalid_argument};
            if (!shaped || error != std::errc() || end != text.data() + text.size()) {
                Fail(file, pointer, "a colour is \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
            }
            // Six digits leave out alpha, so the value is moved up and given a full one. "#FF8000"
            // becomes FF8000FF, and its channels are 1, 128/255 (about 0.5), 0 and 1.
            if (text.size() == 7) {
                rgba = (rgba << 8) | 0xFFu;
            }
            auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f; };
            return {channel(24), channel(16), channel(8), channel(0)};
        }
        if (!value.is_array() || value.size() < 3 || value.size() > 4) {
            Fail(file, pointer, "a colour is \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]" + Found(value));
        }
        // Starts at 1 so that a list of three numbers is opaque.
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t i = 0; i < value.size(); ++i) {
            channels[i] = Number(value[i], At(pointer, i));
            if (channels[i] < 0.0f || channels[i] > 1.0f) {
                Fail(file, At(pointer, i), "a colour channel lies from 0 to 1");
            }
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    Vec2 Vector2(const Json& value, const std::string& pointer) const
    {
        if (!value.is_array() || value.size() != 2) {
            Fail(file, pointer, "expected [x, y]" + Found(value));
        }
        return {Number(value[0], At(pointer, 0)), Number(value[1], At(pointer, 1))};
    }
    Vec3 Vector3(const Json& value, const std::string& pointer, float defaultZ = 0.0f) const
    {
        // The z may be left out, and the caller decides what it then is: 0 for positions and
        // fields, 1 for scales.
        if (!value.is_array() || value.size() < 2 || value.size() > 3) {
            Fail(file, pointer, "expected [x, y] or [x, y, z]" + Found(value));
        }
        const float z = value.size() == 3 ? Number(value[2], At(pointer, 2)) : defaultZ;
        return {Number(value[0], At(pointer, 0)), Number(value[1], At(pointer, 1)), z};
    }
    // SetPlain takes a pointer to a member with exactly two parameters, and default arguments do
    // not count there, so this wraps Vector3.
    Vec3 Vector3Value(const Json& value, const std::string& pointer) const { return Vector3(value, pointer); }

    int EnumValue(const FieldInfo& field, const Json& value, const std::string& pointer) const
    {
        std::string names;
        // Labels must match exactly, including case. The list of names collected on the way is
        // used only by the message when none matches.
        for (const auto& [label, number] : field.enumValues) {
            if (value.is_string() && value.get<std::string>() == label) {
                return number;
            }
            names += (names.empty() ? "" : ", ") + label;
        }
        Fail(file, pointer, "expected one of " + names + (value.is_string() ? ", found " + Quoted(value.get<std::string>()) : Found(value)));
    }

    // A member of an object: a string (non-empty when `required`), or a flag.
    std::string Text(const Json& object, const std::string& pointer, const char* key, bool required) const
    {
        // `required` refuses both a missing and an empty string. Without it, a missing member
        // gives an empty one.
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) {
                Fail(file, pointer, "\"" + std::string(key) + "\" is missing");
            }
            return {};
        }
        std::string text = StringValue(*it, At(pointer, key));
        if (required && text.empty()) {
            Fail(file, At(pointer, key), "\"" + std::string(key) + "\" is empty");
        }
        return text;
    }
    bool Flag(const Json& object, const std::string& pointer, const char* key, bool fallback) const
    {
        const auto it = object.find(key);
        return it == object.end() ? fallback : BoolValue(*it, At(pointer, key));
    }

    // --- references and bindings ---------------------------------------------

    void ReadReferences(const FieldInfo& field, const Json& value, const std::string& pointer, int node, int component)
    {
        // Null in a single field counts as no reference, the same as leaving the field out. In a
        // list it is refused, since it would stand for an element that refers to nothing.
        if (!field.array) {
            if (!value.is_null()) {
                pendingRefs.push_back({node, component, &field, &value, pointer});
            }
            return;
        }
        if (!value.is_array()) {
            Fail(file, pointer, "expected a list of references" + Found(value));
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (value[i].is_null()) {
                Fail(file, At(pointer, i), "a list of references holds no null");
            }
            pendingRefs.push_back({node, component, &field, &value[i], At(pointer, i)});
        }
    }

    void ResolveReference(const PendingRef& pending)
    {
        SceneDocument::Reference ref{pending.node, pending.component, pending.field};
        const Json& value = *pending.value;
        // The object form names a template. It is read now, to check that its root has the
        // component, but only its index is noted; Finish appends the nodes. Passing false to
        // TemplatePart allows a template to refer to itself.
        if (value.is_object()) {
            CheckKeys(value, pending.pointer, {"template"});
            const std::string name = Text(value, pending.pointer, "template", true);
            const Part& templ = reader.TemplatePart(name, file, At(pending.pointer, "template"), false);
            ref.templateIndex = part.TemplateIndex(name);
            ref.targetComponent = TargetComponent(*pending.field, templ.nodes.front(), 0, "template " + Quoted(name),
                                                  pending.pointer);
        } else if (value.is_string()) {
            int nth = 0;
            ref.target = FindPath(value.get<std::string>(), pending.node, pending.pointer, nth);
            // "#0" means the same as no number, so only a higher one is noticed here.
            if (pending.field->kind == FieldKind::ObjectRef && nth > 0) {
                Fail(file, pending.pointer, "an object reference takes no #N");
            }
            // The message leaves out the "#N" part. Without a "#", rfind gives npos and substr
            // keeps the whole path.
            const std::string path = value.get<std::string>();
            ref.targetComponent = TargetComponent(*pending.field, part.nodes[static_cast<std::size_t>(ref.target)], nth,
                                                  "the object at " + path.substr(0, path.rfind('#')), pending.pointer);
        } else {
            Fail(file, pending.pointer, "expected a path or {\"template\": name}" + Found(value));
        }
        part.references.push_back(ref);
    }

    // For a component reference, which of the node's components it means.
    int TargetComponent(const FieldInfo& field, const SceneDocument::Node& node, int nth, const std::string& what,
                        const std::string& pointer) const
    {
        if (field.kind == FieldKind::ObjectRef) {
            return -1;
        }
        // Counts only components the field accepts, as && skips the increment for the rest. If
        // components 0, 2 and 3 are accepted, nth 1 gives index 2.
        int seen = 0;
        for (std::size_t i = 0; i < node.components.size(); ++i) {
            if (field.accepts(*node.components[i].type->prototype) && seen++ == nth) {
                return static_cast<int>(i);
            }
        }
        // Only for the message. The field's type may not be registered itself, so a general
        // wording stands ready.
        const ComponentType* wanted = reader.types.Find(field.refType);
        const std::string typeName = wanted != nullptr ? wanted->name : std::string("component of the field's type");
        Fail(file, pointer, what + " has no " + typeName + (nth > 0 ? " #" + std::to_string(nth) : std::string()));
    }

    // A path from the top of this file ("Canvas/Hud/LevelText"), or from the
    // object holding the field ("." and "./Child"); "#N" at the end picks the
    // (N+1)th component of the field's type.
    int FindPath(std::string path, int from, const std::string& pointer, int& nth) const
    {
        // Kept whole for the messages, since `path` loses its "#N" below. `nth` is written only
        // when there is a "#", so the caller sets it to 0 first.
        const std::string written = path;
        if (const auto hash = path.rfind('#'); hash != std::string::npos) {
            const std::string_view digits = std::string_view(path).substr(hash + 1);
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), nth);
            // from_chars takes a minus sign for an int, hence the test for a negative number;
            // comparing `end` refuses trailing text such as "#1a".
            if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || nth < 0) {
                Fail(file, pointer, "\"#\" in a path is followed by a component number: " + written);
            }
            path.resize(hash);
        }
        int current = -1;
        // The view is taken after the resize, so it ends before the "#".
        std::string_view rest = path;
        if (rest == ".") {
            return from;
        }
        if (rest.starts_with("./")) {
            current = from;
            rest.remove_prefix(2);
        }
        // Goes down one name per turn. For "Canvas/Hud", Child(-1, "Canvas") finds the top object
        // and Child of that index finds "Hud". After "./" the walk starts at the holding object
        // instead of the top.
        while (!rest.empty()) {
            const auto slash = rest.find('/');
            const std::string_view name = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            current = Child(current, name);
            // A slash with nothing after it, as in "Canvas/", is refused even though the object
            // was found.
            if (current < 0 || (slash != std::string_view::npos && rest.empty())) {
                Fail(file, pointer, "no object at path " + written);
            }
        }
        // Reached with -1 only when the path had no names at all, as in "" or "#1".
        if (current < 0) {
            Fail(file, pointer, "no object at path " + written);
        }
        return current;
    }

    // The first child of `parent` (-1: the file's top objects) with the name.
    int Child(int parent, std::string_view name) const
    {
        // Children are stored in order, so among siblings of one name the first written wins.
        // Nodes of placed templates are in the list too, so a path can lead into them; referenced
        // templates are not yet appended and cannot be reached.
        for (std::size_t i = 0; i < part.nodes.size(); ++i) {
            if (part.nodes[i].parent == parent && part.nodes[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // "Type.Operation" (on the nearest object up the tree that has that
    // type, else the first in the scene), {"target": path, "call": ...},
    // or a list of these.
    void ReadBindings(const FieldInfo& field, const Json& value, const std::string& pointer, int node, int component)
    {
        if (value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                ReadBinding(field, value[i], At(pointer, i), node, component);
            }
        } else {
            ReadBinding(field, value, pointer, node, component);
        }
    }

    void ReadBinding(const FieldInfo& field, const Json& value, const std::string& pointer, int node, int component)
    {
        SceneDocument::Binding binding;
        binding.node = node;
        binding.component = component;
        binding.field = &field;
        binding.file = file;
        binding.pointer = pointer;
        std::string call;
        std::string target;
        // Where an error in the call is reported: the value itself for the short form, its "call"
        // member for the long one.
        std::string callAt = pointer;
        if (value.is_string()) {
            call = value.get<std::string>();
        } else if (value.is_object()) {
            CheckKeys(value, pointer, {"target", "call"});
            call = Text(value, pointer, "call", true);
            target = Text(value, pointer, "target", true);
            callAt = At(pointer, "call");
        } else {
            Fail(file, pointer, "expected \"Type.Operation\" or {\"target\": path, \"call\": \"Type.Operation\"}" + Found(value));
        }
        const auto dot = call.find('.');
        // Without a dot the type stays null and the next check fails, so `dot + 1` below is used
        // only with a real position.
        const ComponentType* type = dot == std::string::npos ? nullptr : reader.types.Find(std::string_view(call).substr(0, dot));
        if (type == nullptr) {
            Fail(file, callAt, "no component type for " + Quoted(call) + " (write \"Type.Operation\")");
        }
        binding.operation = type->fields->FindOperation(std::string_view(call).substr(dot + 1));
        if (binding.operation == nullptr) {
            Fail(file, callAt, type->name + " has no operation " + Quoted(call.substr(dot + 1)));
        }
        binding.targetType = type;
        // Stored even when a target is written, with targetNode still -1; ResolveTarget fills it
        // in through the index noted below.
        part.bindings.push_back(std::move(binding));
        // Empty only in the short form, as Text refuses an empty "target". The binding then keeps
        // -1 and Finish searches by type.
        if (!target.empty()) {
            pendingTargets.push_back({part.bindings.size() - 1, target, At(pointer, "target")});
        }
    }

    void ResolveTarget(const PendingTarget& pending)
    {
        // Works like a component reference, "#N" included, but the type comes from the call and
        // not from the field. "Canvas#1" picks the second component on Canvas that is an instance
        // of the type.
        auto& binding = part.bindings[pending.binding];
        int nth = 0;
        binding.targetNode = FindPath(pending.path, binding.node, pending.pointer, nth);
        const auto& components = part.nodes[static_cast<std::size_t>(binding.targetNode)].components;
        int seen = 0;
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (binding.targetType->isInstance(*components[i].type->prototype) && seen++ == nth) {
                binding.targetComponent = static_cast<int>(i);
                return;
            }
        }
        Fail(file, pending.pointer, "the object at " + pending.path + " has no " + binding.targetType->name);
    }

    SceneReader& reader;
    std::string file;
    Part& part;
    std::vector<PendingRef> pendingRefs;
    std::vector<PendingTarget> pendingTargets;
};

SceneReader::SceneReader(const ComponentTypes& types_, std::filesystem::path assets_)
    : types(types_), assets(std::move(assets_))
{
}

// Defined here because `parts` owns Part objects through unique_ptr, and Part is a complete type
// only in this file.
SceneReader::~SceneReader() = default;

namespace {

// The parsed text of a file; comments are allowed.
Json ParseFile(const std::filesystem::path& path, const std::string& file)
{
    std::ifstream in(path, std::ios::binary);
    // The pointer is empty because nothing inside the file has been reached.
    if (!in) {
        Fail(file, "", "the file cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    JsonTextProblem refused;
    auto root = ReadJsonText<Json>(std::move(text).str(), refused, true);
    if (!root) {
        Fail(file, refused.pointer, std::move(refused.problem));
    }
    return std::move(*root);
}

} // namespace

// Gives the objects of a template, reading its file on first use and keeping the result for later
// ones. `file` and `pointer` say where the template was asked for and serve only the messages;
// errors inside the template carry its own file name.
const SceneReader::Part& SceneReader::TemplatePart(const std::string& name, const std::string& file,
                                                   const std::string& pointer, bool toPlace)
{
    if (const auto it = parts.find(name); it != parts.end()) {
        // A template being read may be referenced (its root and its
        // components are known before its children), never placed.
        if (toPlace && placing.contains(name)) {
            Fail(file, pointer, "template " + Quoted(name) + " places itself");
        }
        return *it->second;
    }
    const std::filesystem::path path = assets / "templates" / (name + ".json");
    std::error_code ignored;
    // The name is tested before the disk is touched. A file that cannot be queried counts as
    // missing.
    if (!IsPlainName(name) || !std::filesystem::is_regular_file(path, ignored)) {
        Fail(file, pointer, "no template " + Quoted(name) + " in assets/templates");
    }
    const std::string templateFile = "assets/templates/" + name + ".json";
    const Json root = ParseFile(path, templateFile);
    // Entered before reading, so that a reference back to this template finds the entry instead of
    // reading the file again without end. The Part sits behind a unique_ptr, so this reference
    // holds while nested reads add more templates.
    auto& part = *parts.emplace(name, std::make_unique<Part>()).first->second;
    FileReader reader(*this, templateFile, part);
    // Marks the template as unfinished. If A places B and B places A, the inner request for A
    // finds the mark and fails instead of copying half a tree.
    placing.insert(name);
    reader.ReadTemplate(root);
    // Paths are resolved within the template's own file, before anyone copies it. Later renaming
    // or moving its root in a placement does not disturb them, since they are indices by then.
    reader.ResolvePaths();
    // A Failure skips this line, which is why both catch blocks clear `placing`.
    placing.erase(name);
    return part;
}

bool SceneReader::SpriteExists(const std::string& name)
{
    // Asks the folder once per name and remembers the answer, also a negative one. A sprite file
    // added later is not noticed by the same reader.
    const auto [it, fresh] = sprites.try_emplace(name, false);
    if (fresh) {
        it->second = SpriteInFolder(assets / "sprites", name);
    }
    return it->second;
}

SceneRead SceneReader::ReadScene(std::string_view name)
{
    const std::string file = "assets/scenes/" + std::string(name) + ".json";
    try {
        if (!IsPlainName(name)) {
            Fail(file, "", "a scene is named by a plain file name");
        }
        const Json root = ParseFile(assets / "scenes" / (std::string(name) + ".json"), file);
        Part part;
        FileReader reader(*this, file, part);
        reader.ReadScene(root);
        reader.ResolvePaths();
        // Stays inside the try, since Finish can fail too when a binding finds no target.
        return Finish(std::move(part), true);
    } catch (Failure& failure) {
        // A failed read can leave a half-filled Part behind, which the next read would take for a
        // finished one. All templates are dropped and read again when needed.
        parts.clear();
        placing.clear();
        return SceneRead{nullptr, std::move(failure.error)};
    }
}

SceneRead SceneReader::ReadTemplate(std::string_view name)
{
    try {
        const std::string templateName(name);
        // A copy on purpose: Finish appends to its part and moves the lists out, while the kept
        // one must stay whole for later uses. A template that refers to itself needs it even
        // during Finish, which appends the kept Part to this copy.
        Part part = TemplatePart(templateName, "assets/templates/" + templateName + ".json", "", false);
        return Finish(std::move(part), false);
    } catch (Failure& failure) {
        parts.clear();
        placing.clear();
        return SceneRead{nullptr, std::move(failure.error)};
    }
}

// Append the referenced templates and find the targets of bindings by type.
SceneRead SceneReader::Finish(Part part, bool isScene)
{
    auto document = std::make_shared<SceneDocument>();
    // Counted before anything is appended, so it marks where the file's own nodes end.
    document->ownNodes = static_cast<int>(part.nodes.size());
    // The size is read again on each turn, because an appended template may bring names of its
    // own. If the scene refers to A and A refers to B, the list grows from {A} to {A, B} and the
    // next turn appends B. Names enter only once, so the loop ends even when templates refer to
    // each other.
    for (std::size_t i = 0; i < part.templateNames.size(); ++i) {
        const std::string name = part.templateNames[i]; // Append may grow the list
        const int root = part.Append(TemplatePart(name, "assets/templates/" + name + ".json", "", false), -1);
        document->templates.push_back({name, root});
    }
    const auto& nodes = part.nodes;
    auto findOn = [&nodes](int node, const ComponentType& type) {
        const auto& components = nodes[static_cast<std::size_t>(node)].components;
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (type.isInstance(*components[i].type->prototype)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    // Done after all nodes are in place, so a binding written inside a template is searched from
    // where its copy stands, not from within its own file.
    for (auto& binding : part.bindings) {
        if (binding.targetNode >= 0) {
            continue;
        }
        // Begins at the binding's own object and goes up, so the nearest match wins. The root of a
        // referenced template has parent -1, so the climb stops there.
        for (int node = binding.node; node >= 0 && binding.targetNode < 0; node = nodes[static_cast<std::size_t>(node)].parent) {
            if (const int found = findOn(node, *binding.targetType); found >= 0) {
                binding.targetNode = node;
                binding.targetComponent = found;
            }
        }
        // Otherwise the first match in node order is taken. The file's own nodes come first, so a
        // referenced template is used only when they hold none.
        for (int node = 0; node < static_cast<int>(nodes.size()) && binding.targetNode < 0; ++node) {
            if (const int found = findOn(node, *binding.targetType); found >= 0) {
                binding.targetNode = node;
                binding.targetComponent = found;
            }
        }
        // In a scene a binding without a target is an error. A template read alone may rely on
        // objects of the world it is built into, so there the target stays -1 for the build to
        // find.
        if (binding.targetNode < 0 && isScene) {
            Fail(binding.file, binding.pointer,
                 "no " + binding.targetType->name + " in the scene for " + binding.targetType->name + "." +
                     binding.operation->name);
        }
    }
    // Moved out only now, since `nodes` and findOn refer to part.nodes until the loop is over.
    document->nodes = std::move(part.nodes);
    document->references = std::move(part.references);
    document->bindings = std::move(part.bindings);
    return SceneRead{std::move(document), {}};
}

std::vector<std::string> SceneReader::SceneNames() const
{
    return JsonFilesIn(assets / "scenes");
}

std::vector<std::string> SceneReader::TemplateNames() const
{
    // File names without their extension, the form ReadTemplate takes.
    return JsonFilesIn(assets / "templates");
}

} // namespace engine
