#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The folder that holds the player's data, created if missing: the command
// line's folder wins, then $SKYFLEET_DATA_DIR, then $XDG_DATA_HOME/skyfleet,
// then ~/.local/share/skyfleet (empty values count as unset). A folder that
// cannot be created is still returned, after one log line.
[[nodiscard]] std::filesystem::path ResolveDataDir(std::optional<std::string> fromCommandLine);

// One process's exclusive hold on a data folder, so that two never write
// one store over each other. It is a lock on the file DATA_DIR_LOCK_FILE
// in the folder, which the system drops when the process ends however it
// ends; the file names the holder ("pid 1234 game") for whoever is refused.
class DataDirLock final {
public:
    // Takes the folder for `program` (the kind of process, as a refusal
    // names it). Nullopt when another process holds it, with a message for
    // the user in `refusal` naming the folder and the holder. A folder where
    // the lock file can be neither made nor opened (a read-only folder) is
    // taken without one, after a log line: nothing can write there anyway.
    [[nodiscard]] static std::optional<DataDirLock> Take(const std::filesystem::path& dir, std::string_view program,
        std::string& refusal);

    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    // Lets the folder go.
    ~DataDirLock();

private:
    explicit DataDirLock(int fd) : fd(fd) {}
    int fd = -1;
};

inline constexpr const char* DATA_DIR_LOCK_FILE = "skyfleet.lock";

} // namespace engine
