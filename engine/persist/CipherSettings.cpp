#include "engine/persist/CipherSettings.h"

#include "engine/core/Log.h"
#include "engine/persist/Cipher.h"
#include "engine/persist/Json.h"

#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

CipherSettings& Current()
{
    static CipherSettings current = ShippedCipherSettings();
    return current;
}

// Enough rounds to slow a guess, few enough to derive keys at start-up.
constexpr int MAX_ITERATIONS = 1'000'000;

std::optional<std::string> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

std::string DefaultsText()
{
    if (auto shipped = ReadFile(ShippedEngineSettingsFile())) {
        return *shipped;
    }
    const CipherSettings& defaults = ShippedCipherSettings();
    JsonNode node;
    node["preferenceSalt"] = defaults.preferenceSalt;
    node["cipherSalt"] = defaults.cipherSalt;
    node["keyMaterial"] = defaults.keyMaterial;
    node["iterations"] = defaults.iterations;
    return node.dump(2) + "\n";
}

std::optional<int> IntField(const JsonNode& node, const char* name, int low, int high)
{
    const auto it = node.find(name);
    if (it == node.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(high)) {
            return std::nullopt;
        }
        return low <= static_cast<long long>(value) ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
    }
    const auto value = it->get<std::int64_t>();
    return value >= low && value <= high ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
}

std::optional<std::string> TextField(const JsonNode& node, const char* name)
{
    const auto it = node.find(name);
    if (it == node.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

} // namespace

const CipherSettings& ShippedCipherSettings()
{
    // Must match assets/settings/engine-settings.json (a test holds them equal).
    static const CipherSettings shipped{
        663662469,
        "4g9jNT2MXdR3NO8rADmg69elihQjs8_p",
        "Q3ST3U2jia_6689NgxR6J6N3cNmBzncioOuRv0gSBSHBiiu_",
        1000,
    };
    return shipped;
}

const CipherSettings& CurrentCipherSettings()
{
    return Current();
}

void SetCipherSettings(CipherSettings settings)
{
    Current() = std::move(settings);
    Cipher::ClearCache();
}

std::filesystem::path ShippedEngineSettingsFile()
{
    return std::filesystem::path(SKYFLEET_ASSET_DIR) / "settings" / ENGINE_SETTINGS_FILE;
}

CipherSettings LoadEngineSettings(const std::filesystem::path& dataDir)
{
    const CipherSettings& defaults = ShippedCipherSettings();
    const std::filesystem::path path = dataDir / ENGINE_SETTINGS_FILE;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << DefaultsText();
        out.close();
        if (!out) {
            LogLine("Could not create " + path.string() + "; using the shipped engine settings.");
        }
        return defaults;
    }

    const auto text = ReadFile(path);
    const auto node = text ? ParseJson(*text) : std::nullopt;
    if (!node || !node->is_object()) {
        LogLine("Engine settings " + path.string() + " could not be read as a JSON object; using the shipped defaults.");
        return defaults;
    }

    CipherSettings settings;
    std::vector<std::string> invalid;
    auto take = [&invalid](auto found, auto& field, const auto& fallback, const char* name) {
        if (found) {
            field = *found;
        } else {
            field = fallback;
            invalid.emplace_back(name);
        }
    };
    take(IntField(*node, "preferenceSalt", INT_MIN, INT_MAX), settings.preferenceSalt, defaults.preferenceSalt,
        "preferenceSalt");
    take(TextField(*node, "cipherSalt"), settings.cipherSalt, defaults.cipherSalt, "cipherSalt");
    take(TextField(*node, "keyMaterial"), settings.keyMaterial, defaults.keyMaterial, "keyMaterial");
    take(IntField(*node, "iterations", 1, MAX_ITERATIONS), settings.iterations, defaults.iterations, "iterations");
    if (!invalid.empty()) {
        std::string names;
        for (const auto& name : invalid) {
            names += (names.empty() ? "" : ", ") + name;
        }
        LogLine("Engine settings " + path.string() + ": " + names
            + " missing or invalid; using " + (invalid.size() == 1 ? "its shipped default" : "their shipped defaults")
            + ".");
    }
    return settings;
}

} // namespace engine
