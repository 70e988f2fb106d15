/*
 * Keeps the process-wide cipher settings and loads an installation's copy from its settings file.
 * LoadEngineSettings just returns what it read; the values take effect when passed to
 * SetCipherSettings, which raises a generation number if they differ. Cipher.cpp polls that number
 * to drop instances keyed under the old values, so nothing here calls into the cipher.
 */
#include "engine/persist/CipherSettings.h"

#include "engine/core/Platform.h"
#include "engine/persist/Json.h"
#include "engine/persist/SettingsFile.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <utility>

namespace engine {
namespace {

CipherSettings& Current()
{
    static CipherSettings current = ShippedCipherSettings();
    return current;
}

// Enough rounds to slow a guess, few enough to derive keys at start-up.
constexpr int MAX_ITERATIONS = 1'000'000;

// The shipped file is passed on verbatim when it can be read; otherwise the compiled-in values are
// written out as JSON.
std::string DefaultsText()
{
    if (auto shipped = SettingsFile::ReadText(ShippedEngineSettingsFile())) {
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

// Range checks run on the 64-bit value before it is narrowed, so an oversized number is refused,
// not wrapped. For iterations, 2000000 exceeds the limit of 1000000 and -5 falls below 1; both
// give nullopt. The upper bound must not be negative, since the unsigned branch casts it to an
// unsigned type.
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

// Empty text counts as missing, so the caller falls back to the default.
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

namespace {
std::uint64_t settingsGeneration = 0;
}

void SetCipherSettings(CipherSettings settings)
{
    // Each session sets them at start; the same settings keep the derived keys.
    if (settings == Current()) {
        return;
    }
    // Assigned in place, so references obtained from CurrentCipherSettings show the new values.
    Current() = std::move(settings);
    ++settingsGeneration;
}

std::uint64_t CipherSettingsGeneration()
{
    return settingsGeneration;
}

std::filesystem::path ShippedEngineSettingsFile()
{
    return AssetFolder() / "settings" / ENGINE_SETTINGS_FILE;
}

CipherSettings LoadEngineSettings(const std::filesystem::path& dataDir)
{
    const CipherSettings& defaults = ShippedCipherSettings();
    SettingsFile file(dataDir, ENGINE_SETTINGS_FILE, DefaultsText(), "Engine settings");
    const JsonNode* node = file.Node();
    if (node == nullptr) {
        return defaults;
    }
    CipherSettings settings;
    // Each field falls back on its own: a bad entry is noted by name and the others keep the
    // file's values.
    auto take = [&file](auto found, auto& field, const auto& fallback, const char* name) {
        if (found) {
            field = *found;
        } else {
            field = fallback;
            file.Invalid(name);
        }
    };
    take(IntField(*node, "preferenceSalt", INT_MIN, INT_MAX), settings.preferenceSalt, defaults.preferenceSalt,
        "preferenceSalt");
    take(TextField(*node, "cipherSalt"), settings.cipherSalt, defaults.cipherSalt, "cipherSalt");
    take(TextField(*node, "keyMaterial"), settings.keyMaterial, defaults.keyMaterial, "keyMaterial");
    take(IntField(*node, "iterations", 1, MAX_ITERATIONS), settings.iterations, defaults.iterations, "iterations");
    file.ReportInvalid();
    return settings;
}

} // namespace engine
