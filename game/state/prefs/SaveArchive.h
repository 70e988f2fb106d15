#pragma once

#include "engine/persist/PrefStore.h"

#include <map>
#include <string>
#include <string_view>

namespace Vantorel {

// Every value of the preference store as a text that can travel to another
// machine, and back. Enciphered values travel deciphered, since each machine
// has a key of its own; the rest travel as they are stored:
//
//   skyfleet-save 1
//   {"values": {"coin": {"enciphered": "5000"}, "boost_time": {"string": "1.7e9"}, ...}}
//   end skyfleet-save
//   sha256 <64 hex digits: the SHA-256 of every line above, newlines included>
//
// A value is {"int": n}, {"float": "<shortest text>"}, {"string": "..."},
// {"base64": "..."} (a stored string that is not UTF-8) or {"enciphered": "..."}.
class SaveArchive final {
public:
    static constexpr const char* FORMAT = "skyfleet-save";
    static constexpr int VERSION = 1;
    static constexpr const char* END_MARKER = "end skyfleet-save";

    // One stored value; `enciphered` when it is the deciphered text of an
    // enciphered string, to be enciphered again where it is restored.
    struct Value {
        engine::PrefStore::Value stored;
        bool enciphered = false;

        friend bool operator==(const Value&, const Value&) = default;
    };
    using Values = std::map<std::string, Value>;

    enum class Problem {
        None,
        Foreign,   // not an export of this game
        Version,   // an export of a version this game cannot read
        Truncated, // cut short
        Damaged,   // changed, or malformed inside
    };
    struct ReadResult {
        Problem problem = Problem::None;
        std::string message; // what is wrong, for the player; empty when nothing is
        Values values;
    };

    SaveArchive() = delete;

    // Every value of the store CPlayerPrefs is bound to, enciphered strings
    // deciphered with the current key; a string that does not decipher (a
    // plain double, or a damaged value) is kept as stored.
    [[nodiscard]] static Values Collect();
    // The export text of the values.
    [[nodiscard]] static std::string Write(const Values& values);
    // The values of an export text, or the problem and its message.
    [[nodiscard]] static ReadResult Read(std::string_view text);
    // Replace every value of the bound store by these, enciphering the
    // enciphered ones with the current key. Nothing is flushed.
    static void Restore(const Values& values);
};

} // namespace Vantorel
