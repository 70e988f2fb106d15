#pragma once

#include "engine/persist/Json.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One settings file of an installation: its own copy in the data folder,
// made from the shipped text on first start and never rewritten, read
// field by field so that one bad field costs only that field.
class SettingsFile final {
public:
    // Open dataDir/fileName, first creating it with shippedText. `label`
    // names the file in log lines ("Engine settings").
    SettingsFile(const std::filesystem::path& dataDir, std::string_view fileName, const std::string& shippedText,
                 std::string label);

    // The file's object, or nullptr when every field keeps its default: the
    // file was just made from the shipped text, or it is no JSON object (said in the log).
    [[nodiscard]] const JsonNode* Node() const { return node ? &*node : nullptr; }
    // Note a field that was missing or invalid and keeps its default.
    void Invalid(std::string name) { invalid.push_back(std::move(name)); }
    // Say in one log line which fields keep their defaults, if any.
    void ReportInvalid() const;

    // The whole text of a file, or nullopt when it cannot be read.
    [[nodiscard]] static std::optional<std::string> ReadText(const std::filesystem::path& path);

private:
    std::filesystem::path path;
    std::string label;
    std::optional<JsonNode> node;
    std::vector<std::string> invalid;
};

} // namespace engine
