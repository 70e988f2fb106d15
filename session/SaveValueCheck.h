#pragma once

#include "game/state/prefs/SaveArchive.h"

#include <optional>
#include <string>

namespace skyfleet {

// Whether the values of a save export are ones this game could have stored:
// every key one the game writes, in the form it stores it, with a value its
// readers take as written (never one they would quietly replace by the
// default) and within what play can reach.
class SaveValueCheck final {
public:
    struct BadValue {
        std::string key;
        std::string why; // "must not be negative (it is -1000000)"
    };

    SaveValueCheck() = delete;

    // The first value, in key order, that no game of ours could have; nothing when all are good.
    [[nodiscard]] static std::optional<BadValue> FirstBadValue(const Vantorel::SaveArchive::Values& values);
};

} // namespace skyfleet
