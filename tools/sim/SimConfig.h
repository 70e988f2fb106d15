#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace skyfleet::sim {

// Apply a what-if file to the game's data for the rest of the run:
//   {"planes.json": {"planes": {"0": {"earnings": 100}}}, "config.json": {...}}
// Each key names a file under assets/data; its value is merged into that
// file (objects key by key, a list by the element numbers given, anything
// else replaced, null removes). The data is then read again and checked as
// at start. Returns the problem, or nullopt when every file reads well.
[[nodiscard]] std::optional<std::string> ApplyConfig(const std::filesystem::path& file);

// Back to the shipped data files.
void ClearConfig();

} // namespace skyfleet::sim
