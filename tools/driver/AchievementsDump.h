#pragma once

#include <nlohmann/json.hpp>

namespace skyfleet {

// The `achievements` field of a dump: every achievement in definition order
// with its progress, as the running scene keeps it or else as stored.
[[nodiscard]] nlohmann::ordered_json DumpAchievements();

} // namespace skyfleet
