#pragma once

#include <string>
#include <vector>

namespace Vantorel {

// What a start checks in the bound preference store before the game reads
// it: that it was written with the current key material, and which stored
// values cannot be read at all.
class StoreCheck final {
public:
    StoreCheck() = delete;

    // The key of the check value, enciphered like every other value.
    static constexpr const char* CHECK_KEY = "key_check";
    // What it holds: any fixed text serves, only whether it deciphers matters.
    static constexpr const char* CHECK_TEXT = "skyfleet key check";

    enum class KeyMaterial {
        Matches,  // the check value deciphers: the store is this key's
        Stamped,  // a store without one (new, or from before the check) gets it now
        WrongKey, // moved aside as prefs.db.wrong-key-<time>; the game starts fresh
    };

    // Deciphers the check value with the current key material. A store made
    // with other key material is moved aside whole (one log line names where
    // it went) and a fresh one takes its place, so that nothing overwrites
    // it; with no store bound there is nothing to check (Matches).
    [[nodiscard]] static KeyMaterial CheckKeyMaterial();

    // The stored keys whose values neither decipher nor read as plain
    // doubles, sorted (names only).
    [[nodiscard]] static std::vector<std::string> UnreadableKeys();

    // Both checks, as at start: the key check, then one log line listing the
    // keys that could not be read and are treated as absent, if there are any.
    static void Run();
};

} // namespace Vantorel
