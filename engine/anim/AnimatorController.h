#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One animated property of a state, as keyframes over the state's time.
struct AnimationTrack final {
    enum class Property {
        Scale,    // uniform local-scale factor, multiplies the authored scale
        Alpha,    // alpha of every Graphic on the object (and below it)
        OffsetX,  // local position offset from the authored position
        OffsetY,
        Rotation, // local rotation offset in degrees
    };
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };
    Property property = Property::Scale;
    std::vector<Key> keys; // sorted by time; values between keys are linear
};

// A state of an animator: a clip of `length` seconds. When a non-looping
// clip ends the animator moves to `next` (if set) and may run an end action.
struct AnimatorState final {
    enum class EndAction { None, DestroyObject, DeactivateObject };
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::string next;
    EndAction endAction = EndAction::None;
    std::vector<AnimationTrack> tracks;
};

// A transition taken when its condition holds while in `from` ("" or "Any":
// from every state). A trigger condition consumes the trigger.
struct AnimatorTransition final {
    std::string from;
    std::string to;
    std::string trigger;   // fire when this trigger is set
    std::string boolName;  // or when this bool has boolValue
    bool boolValue = true;
};

struct AnimatorController final {
    std::string name;
    std::string defaultState = "Idle";
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    [[nodiscard]] const AnimatorState* FindState(std::string_view stateName) const;
};

// Read a controller from its JSON text; nullopt with a message on error.
std::optional<AnimatorController> ParseAnimatorController(std::string_view json, std::string* error = nullptr);
// Load assets/animations/<name>.json once and share it; nullptr (and one
// log line) when it is missing or invalid.
std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view name);

} // namespace engine
