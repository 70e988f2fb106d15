#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// What the value cipher is made of. Changing any of it makes values stored
// before unreadable, so an installation keeps its own copy in its data folder.
struct CipherSettings {
    int preferenceSalt = 0;  // mixed into each key's password by the game's facade
    std::string cipherSalt;  // PBKDF2 salt
    std::string keyMaterial; // appended to every password before the derivation
    int iterations = 1;      // PBKDF2 rounds

    bool operator==(const CipherSettings&) const = default;
};

// The defaults shipped in assets/settings/engine-settings.json, compiled in.
[[nodiscard]] const CipherSettings& ShippedCipherSettings();

// The settings new cipher instances use; the shipped ones until set.
[[nodiscard]] const CipherSettings& CurrentCipherSettings();

// Replaces the current settings; other ones than before move the generation
// on, and every cipher instance derived under the old ones is forgotten.
void SetCipherSettings(CipherSettings settings);
// Counts the changes of the current settings.
[[nodiscard]] std::uint64_t CipherSettingsGeneration();

// The name of the settings file, in the data folder and among the assets.
inline constexpr const char* ENGINE_SETTINGS_FILE = "engine-settings.json";

// The shipped defaults file: settings/engine-settings.json in the assets folder.
[[nodiscard]] std::filesystem::path ShippedEngineSettingsFile();

// The installation's cipher settings from dataDir/engine-settings.json. An
// absent file is first created as a copy of the shipped defaults. A field that
// is missing or invalid, or every field of an unreadable file, takes its
// shipped default, with one log line; the file is then left as it is.
[[nodiscard]] CipherSettings LoadEngineSettings(const std::filesystem::path& dataDir);

} // namespace engine
