#pragma once

#include "engine/core/Platform.h"
#include "engine/scene/SceneDocument.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class ComponentTypes;

// Why a file could not be loaded: the file, the JSON pointer of the
// offending value and what is wrong with it.
struct SceneError final {
    std::string file;    // "assets/scenes/home.json"
    std::string pointer; // "/objects/3/components/1/fields/price"; "" for the whole file
    std::string message;
    // "assets/scenes/home.json /objects/3/components/1/fields/price: no object at path Canvas/Hud/Price"
    [[nodiscard]] std::string Text() const;
};

// A checked document, or the first error that stopped the reading.
struct SceneRead final {
    std::shared_ptr<const SceneDocument> document;
    SceneError error;
    explicit operator bool() const { return document != nullptr; }
};

// Reads scene files (scenes/<name>.json below the asset folder) and
// template files (templates/<name>.json) into documents, checking every
// component type, field, value, sprite, reference and binding against the
// registered component types. The format is described in the README. Each
// template is read once per reader: use a new reader to see changed files.
class SceneReader final {
public:
    explicit SceneReader(const ComponentTypes& types, std::filesystem::path assets = AssetFolder());
    ~SceneReader();
    SceneReader(const SceneReader&) = delete;
    SceneReader& operator=(const SceneReader&) = delete;

    // A scene: its objects, and every template it places or references.
    [[nodiscard]] SceneRead ReadScene(std::string_view name);
    // A template on its own (its root, and the templates it references).
    [[nodiscard]] SceneRead ReadTemplate(std::string_view name);

    // The names of the scene and template files there are, sorted.
    [[nodiscard]] std::vector<std::string> SceneNames() const;
    [[nodiscard]] std::vector<std::string> TemplateNames() const;

private:
    struct Part;
    class FileReader;
    friend class FileReader;

    // A template's part, read on first use; fails (throws inside the
    // reader) when it is missing, or is to be placed inside itself.
    const Part& TemplatePart(const std::string& name, const std::string& file, const std::string& pointer,
                             bool toPlace);
    [[nodiscard]] bool SpriteExists(const std::string& name);
    [[nodiscard]] SceneRead Finish(Part part, bool isScene);

    const ComponentTypes& types;
    std::filesystem::path assets;
    std::map<std::string, std::unique_ptr<Part>, std::less<>> parts;
    std::set<std::string, std::less<>> placing; // templates whose objects are being read
    std::unordered_map<std::string, bool> sprites;
};

} // namespace engine
