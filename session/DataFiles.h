#pragma once

#include "engine/persist/DataFile.h"

#include <vector>

namespace skyfleet {

// Read every data file of the game under assets/data again (the level and
// economy tables, the plane kinds, the configuration). A file that reads
// well replaces its old values; one that does not keeps them and gives one
// problem. The app calls this at start and does not run on any problem.
[[nodiscard]] std::vector<engine::DataError> ReloadDataFiles();

} // namespace skyfleet
