#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class World;
}

namespace skyfleet {

class GameSession;

// What a script's `dump` prints: one JSON object of what the player sees and
// what is stored.
nlohmann::ordered_json DumpState(const GameSession& session, const std::deque<std::string>& toasts);

// The world point of a script target (place:N, runway, bin, X,Y), or nullopt
// when the target does not exist in the running scene.
std::optional<engine::Vec3> ResolveTarget(const std::string& target);

// The world point of an "X,Y" target, or nullopt when the text is not one.
std::optional<engine::Vec3> ParsePoint(std::string_view text);

// The device's screen size in pixels.
[[nodiscard]] engine::Vec2 ScreenSize(const engine::World& world);

// The screen point a finger presses a button or a switch at (its centre), or
// nullopt when it is off every canvas or something else takes a touch there.
std::optional<engine::Vec2> PressPoint(engine::World& world, const engine::Component& pressable);

} // namespace skyfleet
