#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace skyfleet {

class GameSession;

// What a script's `dump` prints: one JSON object of what the player sees and
// what is stored.
nlohmann::ordered_json DumpState(const GameSession& session, const std::vector<std::string>& toasts);

// The world point of a script target (place:N, runway, bin, X,Y), or nullopt
// when the target does not exist in the running scene.
std::optional<engine::Vec3> ResolveTarget(const std::string& target);

} // namespace skyfleet
