#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using TweenValue = std::variant<float, Vec3, std::string, Ease>;

// Tween arguments by key, the way motion components and scenes write them:
//   "position"   Vec3   where to move (world space), required
//   "speed"      float  units per second, or
//   "time"       float  seconds for the whole move
//   "easeType"   Ease
//   "looptype"   "none", "loop" or "pingpong" (the last two run for ever)
//   "delay"      float  seconds before the move starts
//   "oncomplete" the name of an operation of the moved object's components,
//                called on arrival
// Keys are matched without regard to letter case.
class TweenArgs final {
public:
    // Set a key (replacing an earlier value of the same key).
    TweenArgs& Set(std::string key, TweenValue value);
    // The value of a key, or nullptr.
    [[nodiscard]] const TweenValue* Find(std::string_view key) const;
    [[nodiscard]] const std::vector<std::pair<std::string, TweenValue>>& Entries() const { return entries; }

private:
    std::vector<std::pair<std::string, TweenValue>> entries;
};

} // namespace engine
