#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The folder that holds the player's data, created if missing: the command
// line's folder wins, then $SKYFLEET_DATA_DIR, then $XDG_DATA_HOME/skyfleet,
// then ~/.local/share/skyfleet (empty values count as unset). A folder that
// cannot be created is still returned, after one log line.
[[nodiscard]] std::filesystem::path ResolveDataDir(std::optional<std::string> fromCommandLine);

} // namespace engine
