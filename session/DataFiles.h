#pragma once

#include "engine/persist/DataFile.h"

#include <string>
#include <vector>

namespace skyfleet {

// Read every data file of the game under assets/data again (the level and
// economy tables, the plane kinds, the configuration, the achievements). A file that reads
// well replaces its old values; one that does not keeps them and gives one
// problem. The app calls this at start and does not run on any problem.
[[nodiscard]] std::vector<engine::DataError> ReloadDataFiles();

// Everything that keeps the game from starting on its files: each data file
// read again (as ReloadDataFiles), then each scene's files checked as loading
// it would. One message per problem; empty when the game can start.
[[nodiscard]] std::vector<std::string> StartProblems();

} // namespace skyfleet
