/*
 * Turns the JSON text of an animator controller into an AnimatorController and hands out one
 * shared copy per file path. Reading goes top down: ParseAnimatorController reads the root,
 * ReadList calls ReadState and ReadTransition for each item, and ReadState uses it again for
 * ReadTrack. They all pass one Reader along, which keeps the first fault and ends the reading
 * through a chain of false returns. Names that refer to states are checked only in Validate, once
 * both lists are complete. LoadAnimatorControllerFrom adds the file access, the log line for a
 * failure and the cache in front of it all.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/persist/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <utility>

namespace engine {

namespace {

using Json = nlohmann::json;

// The JSON pointer of a member below `where`.
std::string At(const std::string& where, std::string_view member)
{
    return where + "/" + json_detail::PointerStep(member);
}

std::string At(const std::string& where, std::size_t index)
{
    return where + "/" + std::to_string(index);
}

// Parsing stops at the first fault: where it is (a JSON pointer) and what is
// wrong, as every data file says it.
class Reader final {
public:
    // Returns false in every case, so a check can report and give up in one expression, as in
    // "return r.Fail(...)" or "condition || Fail(...)". A second call leaves the first fault in
    // place.
    bool Fail(const std::string& where, const std::string& what)
    {
        if (problem.empty()) {
            pointer = where;
            problem = what;
        }
        return false;
    }

    // Called before the fields of a node are read: a node that is no object is then reported as
    // such, not as one with missing fields, and a misspelt optional field is an error rather than
    // silently ignored.
    bool OnlyKeys(const Json& node, const std::string& where, std::initializer_list<const char*> allowed)
    {
        if (!node.is_object()) {
            return Fail(where, "must be an object");
        }
        for (const auto& item : node.items()) {
            const std::string& key = item.key(); // a named reference: clang 14 cannot capture a structured binding
            if (std::none_of(allowed.begin(), allowed.end(), [&key](const char* a) { return key == a; })) {
                return Fail(At(where, key), "is not a known field");
            }
        }
        return true;
    }

    // An absent optional field leaves `out` untouched, so the caller's initial value serves as the
    // default. A required one must be present and not empty; an optional one may be an empty text.
    bool Text(const Json& node, const char* key, const std::string& where, std::string& out, bool required)
    {
        const auto it = node.find(key);
        if (it == node.end()) {
            return !required || Fail(At(where, key), "is missing");
        }
        if (!it->is_string()) {
            return Fail(At(where, key), "must be a text");
        }
        out = it->get<std::string>();
        return !required || !out.empty() || Fail(At(where, key), "must not be empty");
    }

    bool Number(const Json& node, const std::string& where, float& out)
    {
        if (!node.is_number()) {
            return Fail(where, "must be a number");
        }
        const double value = node.get<double>();
        // Tested as a double, before narrowing: 1e30 lies well below the largest float (about
        // 3.4e38), so the cast cannot overflow to infinity.
        if (!std::isfinite(value) || std::fabs(value) > 1e30) {
            return Fail(where, "is out of range");
        }
        out = static_cast<float>(value);
        return true;
    }

    bool Flag(const Json& node, const char* key, const std::string& where, bool& out)
    {
        const auto it = node.find(key);
        if (it == node.end()) {
            return true;
        }
        if (!it->is_boolean()) {
            return Fail(At(where, key), "must be true or false");
        }
        out = it->get<bool>();
        return true;
    }

    // A fault at the root has an empty pointer and stands alone, as "must be an object"; others
    // read like "/states/0/name: is missing".
    [[nodiscard]] std::string Message() const { return pointer.empty() ? problem : pointer + ": " + problem; }

    std::string pointer;
    std::string problem;
};

// Read the array under `key` item by item.
template <class T, class ReadOne>
bool ReadList(Reader& r, const Json& node, const char* key, const std::string& where, bool required, ReadOne readOne,
              std::vector<T>& out)
{
    // An absent optional list counts as an empty one. On a fault `out` keeps the items read so
    // far; ParseAnimatorController then drops the whole controller.
    const auto it = node.find(key);
    if (it == node.end() && !required) {
        return true;
    }
    if (it == node.end() || !it->is_array()) {
        return r.Fail(At(where, key), it == node.end() ? "is missing" : "must be a list");
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        // A fresh item each round, so a field left out gets its default and not the previous
        // item's value.
        T item;
        if (!readOne(r, (*it)[i], At(At(where, key), i), item)) {
            return false;
        }
        out.push_back(std::move(item));
    }
    return true;
}

bool ReadProperty(Reader& r, const std::string& name, const std::string& where, AnimationTrack::Property& out)
{
    static const std::map<std::string, AnimationTrack::Property, std::less<>> NAMES = {
        {"scale", AnimationTrack::Property::Scale},       {"alpha", AnimationTrack::Property::Alpha},
        {"offsetX", AnimationTrack::Property::OffsetX},   {"offsetY", AnimationTrack::Property::OffsetY},
        {"rotation", AnimationTrack::Property::Rotation},
    };
    const auto it = NAMES.find(name);
    if (it == NAMES.end()) {
        return r.Fail(At(where, "property"),
                      "\"" + name + "\" is not one of \"scale\", \"alpha\", \"offsetX\", \"offsetY\", \"rotation\"");
    }
    out = it->second;
    return true;
}

bool ReadTrack(Reader& r, const Json& node, const std::string& where, AnimationTrack& track)
{
    std::string property;
    // The order matters: `property` is filled by Text before ReadProperty looks it up.
    if (!r.OnlyKeys(node, where, {"property", "keys"}) || !r.Text(node, "property", where, property, true) ||
        !ReadProperty(r, property, where, track.property)) {
        return false;
    }
    const auto keys = node.find("keys");
    // An empty list is refused because Animator samples a track without keys as 0, which would
    // shrink a scaled object to nothing.
    if (keys == node.end() || !keys->is_array() || keys->empty()) {
        return r.Fail(At(where, "keys"), "must be a list of one [time, value] or more");
    }
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const Json& key = (*keys)[i];
        const std::string at = At(At(where, "keys"), i);
        if (!key.is_array() || key.size() != 2) {
            return r.Fail(at, "must be [time, value]");
        }
        AnimationTrack::Key k;
        if (!r.Number(key[0], At(at, 0), k.time) || !r.Number(key[1], At(at, 1), k.value)) {
            return false;
        }
        if (k.time < 0.0f) {
            return r.Fail(At(at, 0), "a time must not be negative");
        }
        track.keys.push_back(k);
    }
    // Sampling takes the front key as the earliest and the back key as the latest, so the file's
    // order is not relied on. Keys of equal time keep their order, which allows a jump: with [0,
    // 1], [0.5, 1], [0.5, 2], [1, 2] the value is 1 just before 0.5 and 2 from 0.5 on.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const AnimationTrack::Key& a, const AnimationTrack::Key& b) { return a.time < b.time; });
    return true;
}

bool ReadState(Reader& r, const Json& node, const std::string& where, AnimatorState& state)
{
    if (!r.OnlyKeys(node, where, {"name", "length", "loop", "next", "end", "tracks"}) ||
        !r.Text(node, "name", where, state.name, true) || !r.Flag(node, "loop", where, state.loop) ||
        !r.Text(node, "next", where, state.next, false)) {
        return false;
    }
    const std::string& at = where;
    if (const auto length = node.find("length"); length != node.end()) {
        if (!r.Number(*length, At(at, "length"), state.length)) {
            return false;
        }
        // Zero is allowed: such a clip is sampled at time 0 and, unless it loops, is over at the
        // state's first update.
        if (state.length < 0.0f) {
            return r.Fail(At(at, "length"), "must not be negative");
        }
    }
    // Stays "none" when the field is absent; an empty text means the same, and both leave
    // endAction at its default.
    std::string end = "none";
    if (!r.Text(node, "end", at, end, false)) {
        return false;
    }
    if (end == "destroy") {
        state.endAction = AnimatorState::EndAction::DestroyObject;
    } else if (end == "deactivate") {
        state.endAction = AnimatorState::EndAction::DeactivateObject;
    } else if (end != "none" && !end.empty()) {
        return r.Fail(At(at, "end"), "must be \"destroy\", \"deactivate\" or \"none\"");
    }
    return ReadList(r, node, "tracks", at, false, ReadTrack, state.tracks);
}

bool ReadTransition(Reader& r, const Json& node, const std::string& where, AnimatorTransition& t)
{
    if (!r.OnlyKeys(node, where, {"from", "to", "trigger", "bool", "value"}) || !r.Text(node, "from", where, t.from, false) ||
        !r.Text(node, "to", where, t.to, true) || !r.Text(node, "trigger", where, t.trigger, false) ||
        !r.Text(node, "bool", where, t.boolName, false) || !r.Flag(node, "value", where, t.boolValue)) {
        return false;
    }
    // Equal means both empty or both given. With trigger "open" and no bool this compares false
    // with true and passes. Animator relies on it: an empty trigger marks a transition as one that
    // tests a bool.
    if (t.trigger.empty() == t.boolName.empty()) {
        return r.Fail(where, "needs exactly one of \"trigger\" and \"bool\"");
    }
    // Animator reads an empty `from` as every state, so "Any" in a file cannot refer to a state of
    // that name.
    if (t.from == "Any") {
        t.from.clear();
    }
    return true;
}

// Runs after both lists are read, so a state may name one that is listed later.
bool Validate(Reader& r, AnimatorController& c, bool defaultGiven)
{
    if (c.states.empty()) {
        return r.Fail("/states", "must list one state at least");
    }
    // FindState returns the first match, so a second state of the same name could never be
    // entered.
    for (std::size_t i = 0; i < c.states.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (c.states[i].name == c.states[j].name) {
                return r.Fail(At(At("/states", i), "name"), "\"" + c.states[i].name + "\" is defined twice");
            }
        }
    }
    // A default the file names must exist. Without one, the first state listed is taken unless the
    // initial value already names a state.
    if (c.FindState(c.defaultState) == nullptr) {
        if (defaultGiven) {
            return r.Fail("/defaultState", "\"" + c.defaultState + "\" is not a state");
        }
        c.defaultState = c.states.front().name;
    }
    for (std::size_t i = 0; i < c.states.size(); ++i) {
        const auto& s = c.states[i];
        if (!s.next.empty() && c.FindState(s.next) == nullptr) {
            return r.Fail(At(At("/states", i), "next"), "\"" + s.next + "\" is not a state");
        }
    }
    for (std::size_t i = 0; i < c.transitions.size(); ++i) {
        const auto& t = c.transitions[i];
        const std::string where = At("/transitions", i);
        // Entering an unknown state would leave an Animator with no current state, and its next
        // update would restart the default one.
        if (c.FindState(t.to) == nullptr) {
            return r.Fail(At(where, "to"), "\"" + t.to + "\" is not a state");
        }
        if (!t.from.empty() && c.FindState(t.from) == nullptr) {
            return r.Fail(At(where, "from"), "\"" + t.from + "\" is not a state");
        }
    }
    return true;
}

} // namespace

// The pointer leads into `states`: it holds only while the controller lives and its list is
// unchanged. Animator keeps a shared pointer to the controller beside it for that reason.
const AnimatorState* AnimatorController::FindState(std::string_view stateName) const
{
    const auto it = std::find_if(states.begin(), states.end(), [stateName](const AnimatorState& s) { return s.name == stateName; });
    return it == states.end() ? nullptr : &*it;
}

std::optional<AnimatorController> ParseAnimatorController(std::string_view json, std::string* error)
{
    Reader r;
    AnimatorController c;
    bool defaultGiven = false;
    JsonTextProblem refused;
    const auto parsed = ReadJsonText<Json>(json, refused);
    // A lambda called on the spot, so that every early exit meets in one result and the error is
    // written in one place. `error` may be null and is left alone on success.
    const bool ok = [&] {
        if (!parsed) {
            return r.Fail(refused.pointer, refused.problem);
        }
        const Json& root = *parsed;
        if (!r.OnlyKeys(root, "", {"name", "defaultState", "states", "transitions"}) ||
            !r.Text(root, "name", "", c.name, false)) {
            return false;
        }
        defaultGiven = root.contains("defaultState");
        if (defaultGiven && !r.Text(root, "defaultState", "", c.defaultState, true)) {
            return false;
        }
        // Left to right, stopping at the first failure: Validate sees only lists that were read in
        // full.
        return ReadList(r, root, "states", "", true, ReadState, c.states) &&
               ReadList(r, root, "transitions", "", false, ReadTransition, c.transitions) && Validate(r, c, defaultGiven);
    }();
    if (!ok) {
        if (error != nullptr) {
            *error = r.Message();
        }
        return std::nullopt;
    }
    return c;
}

std::shared_ptr<const AnimatorController> LoadAnimatorControllerFrom(const std::string& directory, std::string_view name)
{
    // Keyed by the full path, so equal names in two directories stay apart. Entries are never
    // removed: a file changed after its first load is not read again, and every animator that asks
    // for it shares one object.
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    const std::string path = directory + "/" + std::string(name) + ".json";
    if (const auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    std::shared_ptr<const AnimatorController> loaded;
    // The name becomes part of a path, so it must not lead out of the directory. Two dots in a row
    // are refused anywhere, even in "a..b".
    const bool safeName = !name.empty() && name.find('/') == std::string_view::npos &&
                          name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
    if (!safeName) {
        LogLine("Animator controller name \"" + std::string(name) + "\" is not a plain name");
    } else if (std::ifstream file(path, std::ios::binary); !file) {
        LogLine("Animator controller " + path + " cannot be read");
    } else {
        std::ostringstream text;
        text << file.rdbuf();
        std::string error;
        if (auto parsed = ParseAnimatorController(text.str(), &error)) {
            // The name as asked for, without directory or ".json".
            if (parsed->name.empty()) {
                parsed->name = std::string(name);
            }
            loaded = std::make_shared<const AnimatorController>(std::move(*parsed));
        } else {
            // A message that starts with a JSON pointer follows the path after a space, as in
            // "x.json /states: is missing"; one without a pointer needs the colon here.
            LogLine(path + (error.starts_with('/') ? " " : ": ") + error);
        }
    }
    // A failure is remembered too: one log line per name, not one per animator.
    cache.emplace(path, loaded);
    return loaded;
}

std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view name)
{
    // Null on failure, which the Animator's "controller" field turns into its own error; the
    // detailed reason goes only to the log.
    return LoadAnimatorControllerFrom((AssetFolder() / "animations").string(), name);
}

} // namespace engine
