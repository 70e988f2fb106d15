#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace skyfleet {

// A data folder's saved game taken to another machine: every stored value
// exported to a file, deciphered, and a file's values imported, enciphered
// with the importing folder's own key.
class SaveTransfer final {
public:
    enum class Outcome {
        Done,
        Refused, // the file or the folder cannot be used; nothing changed
        Failed,  // the store could not be written (the message says where the old one is)
    };
    struct Report {
        Outcome outcome = Outcome::Done;
        std::string message; // one line for the player
    };

    // An import larger than this is refused unread (a game's export is a few kilobytes).
    static constexpr std::size_t MAX_IMPORT_BYTES = 1 << 20;

    SaveTransfer() = delete;

    // Write every value of the folder's store to `file` (replaced whole, or
    // left as it was when writing fails).
    [[nodiscard]] static Report Export(const std::filesystem::path& dataDir, const std::filesystem::path& file);
    // Check `file` whole, then keep the folder's store aside as
    // prefs.db.before-import-YYYYMMDD-HHMMSS and put the file's values in its
    // place. A file that is damaged, truncated, not an export, larger than
    // MAX_IMPORT_BYTES or holding a value no game could have (SaveValueCheck)
    // changes nothing.
    [[nodiscard]] static Report Import(const std::filesystem::path& dataDir, const std::filesystem::path& file);
};

} // namespace skyfleet
