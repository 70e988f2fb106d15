#pragma once

// A controller is authored as JSON in assets/animations/<name>.json:
//
//   {"name": "Dialog",                 // optional; the file name when absent
//    "defaultState": "Idle",           // optional; "Idle" if there is one, else the first state
//    "states": [
//      {"name": "Idle", "length": 0, "loop": true},
//      {"name": "Show", "length": 0.3, "next": "Idle", "end": "none",
//       "tracks": [{"property": "scale", "keys": [[0, 0.5], [0.2, 1.1], [0.3, 1]]}]}],
//    "transitions": [
//      {"from": "Idle", "to": "Show", "trigger": "show"},
//      {"from": "Any", "to": "Toast", "bool": "show", "value": true}]}
//
// A state: "name" (required, unique), "length" in seconds (>= 0, default 0),
// "loop" (default false), "next" (the state to go to when a non-looping clip
// ends; absent: stay and hold the last pose), "end" ("none", "destroy" or
// "deactivate": done to the object when the clip ends), "tracks".
// A track: "property" is one of "scale" (factor on the local scale), "alpha"
// (factor on the alpha of every Graphic on the object and below), "offsetX",
// "offsetY" (added to the local position), "rotation" (degrees added to the
// local rotation); "keys" are [time, value] pairs, linear in between, held
// before the first and after the last.
// A transition: "to" (required), "from" (a state, or "Any"/"" / absent for
// every state) and exactly one condition: "trigger" (consumed when taken) or
// "bool" with "value" (default true). A bool transition fires whenever the
// bool has the value and the animator is not already in the target, so one
// from "Any" whose target moves on by itself fires again: give it a "from".
// Unknown keys, unknown properties, non-numeric keys, missing names and
// references to unknown states are errors.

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
// The same from another folder (tools, tests); cached by full path.
std::shared_ptr<const AnimatorController> LoadAnimatorControllerFrom(const std::string& directory, std::string_view name);

} // namespace engine
