/*
 * Loads one JSON settings file and logs what keeps it from being used. The constructor parses the
 * shipped text when it has to create the file, and otherwise what ReadText returns. Either way the
 * node stays empty unless it holds a JSON object. ReportInvalid covers only names noted before it
 * runs, so it belongs after the last field is read.
 */
#include "engine/persist/SettingsFile.h"

#include "engine/core/Log.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

SettingsFile::SettingsFile(const std::filesystem::path& dataDir, std::string_view fileName,
                           const std::string& shippedText, std::string label_)
    : path(dataDir / fileName), label(std::move(label_))
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << shippedText;
        // Closing flushes the buffer, so the check below also catches a write that fails late, as
        // on a full disk.
        out.close();
        if (!out) {
            LogLine("Could not create " + path.string() + "; using the shipped " + label + ".");
        }
        // The first run reads what it wrote, as every later one will.
        node = ParseJson(shippedText);
        if (node && !node->is_object()) {
            node.reset();
        }
        return;
    }
    const auto text = ReadText(path);
    // Preset for a failed read, where the parser never runs to give its own reason.
    JsonTextProblem refused{"", "cannot be read"};
    node = text ? ReadJsonText<JsonNode>(*text, refused) : std::nullopt;
    if (node && !node->is_object()) {
        refused = {"", "must be an object"};
        node.reset();
    }
    if (!node) {
        // The same words as a data file's, but this copy is the installation's
        // own: it costs its values, never the start.
        LogLine(label + " " + path.string() + (refused.pointer.empty() ? "" : " " + refused.pointer) + ": " +
                refused.problem + "; using the shipped defaults.");
    }
}

void SettingsFile::ReportInvalid() const
{
    if (invalid.empty()) {
        return;
    }
    std::string names;
    for (const auto& name : invalid) {
        // Names "a" and "b" become "a, b".
        names += (names.empty() ? "" : ", ") + name;
    }
    LogLine(label + " " + path.string() + ": " + names + " missing or invalid; using " +
            (invalid.size() == 1 ? "its shipped default" : "their shipped defaults") + ".");
}

std::optional<std::string> SettingsFile::ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file does not set bad(), so an empty file yields an empty string,
    // not nullopt.
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

} // namespace engine
