/*
 * Lays a JSON file of changes over the game's data files. ApplyConfig merges each entry into the
 * text of its data file and registers the result as an override, then reloads once at the end, so
 * the check sees all changes together. ClearConfig drops the overrides and reloads.
 */
#include "tools/sim/SimConfig.h"

#include "session/DataFiles.h"

#include "engine/format/NumberParse.h"
#include "engine/persist/DataFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace skyfleet::sim {

namespace {

using Json = nlohmann::ordered_json;

// A merge patch that also reaches into lists by element number.
std::optional<std::string> Merge(Json& target, const Json& patch, const std::string& where)
{
    // A scalar, null or list replaces the target whole. Single list elements are reached only
    // through an object with number keys, such as {"0": ...}.
    if (!patch.is_object()) {
        target = patch;
        return std::nullopt;
    }
    if (target.is_array()) {
        for (const auto& [key, value] : patch.items()) {
            const auto index = engine::format::ParseInt(key);
            if (!index || *index < 0 || static_cast<std::size_t>(*index) >= target.size()) {
                return where + ": `" + key + "` is not an element number of this list (0 to " +
                       std::to_string(target.size() - 1) + ")";
            }
            if (auto problem = Merge(target[static_cast<std::size_t>(*index)], value, where + "/" + key)) {
                return problem;
            }
        }
        return std::nullopt;
    }
    if (!target.is_object()) {
        target = Json::object();
    }
    for (const auto& [key, value] : patch.items()) {
        // Erasing an absent key does nothing. For other values target[key] creates a missing key
        // as null, which the recursion then fills.
        if (value.is_null()) {
            target.erase(key);
        } else if (auto problem = Merge(target[key], value, where + "/" + key)) {
            return problem;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> ApplyConfig(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return "sim: cannot read " + file.string();
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Bad JSON doesn't throw here: it yields a discarded value, which fails the object check
    // below. Comments in the file are accepted.
    const Json config = Json::parse(text.str(), nullptr, false, true);
    if (!config.is_object()) {
        return "sim: " + file.string() + " is not a JSON object of data files and their changes";
    }
    for (const auto& [key, patch] : config.items()) {
        // `planes.json` and `data/planes.json` name the same file.
        const std::string name = key.rfind("data/", 0) == 0 ? key : "data/" + key;
        if (name.find("..") != std::string::npos) {
            return "sim: " + file.string() + ": `" + key + "` is not a data file";
        }
        const auto shipped = engine::data_detail::ReadAssetText(name);
        if (!shipped) {
            return "sim: " + file.string() + ": there is no data file `" + key + "`";
        }
        Json data = Json::parse(*shipped, nullptr, false, true);
        if (auto problem = Merge(data, patch, file.string() + " /" + key)) {
            return "sim: " + *problem;
        }
        // If a later entry fails, this override stays registered until the caller runs
        // ClearConfig, as RunSimulation's DataScope does.
        engine::OverrideAsset(name, data.dump(2));
    }
    if (const auto problems = ReloadDataFiles(); !problems.empty()) {
        ClearConfig();
        return "sim: with " + file.string() + ", " + problems.front().Message();
    }
    return std::nullopt;
}

void ClearConfig()
{
    // The overrides must go before the reload, or it would read the changed texts again.
    engine::ClearAssetOverrides();
    (void)ReloadDataFiles();
}

} // namespace skyfleet::sim
