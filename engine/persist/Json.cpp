/*
 * Parses JSON text and words the problems of a text or node that does not fit, each with its
 * place. ReadJsonText runs DepthProblem over the raw text before parsing, then hands whatever the
 * library throws to RefusedText, which parses again through PlaceTracker unless the exception is a
 * syntax error. PlaceTracker and Where both build their paths with AppendStep, so both report JSON
 * pointers of the same form. No state outlives a call.
 */
#include "engine/persist/Json.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

std::optional<JsonNode> ParseJson(std::string_view text)
{
    // The false turns exceptions off: a refused text comes back as a discarded node, which must
    // not be used as a value.
    JsonNode node = JsonNode::parse(text.begin(), text.end(), nullptr, false);
    if (node.is_discarded()) {
        return std::nullopt;
    }
    return node;
}

namespace json_detail {

// Builds a new string in one pass, so the '~' of an escape is never escaped again: "a/b~c" gives
// "a~1b~0c".
std::string PointerStep(std::string_view member)
{
    std::string step;
    for (const char c : member) {
        if (c == '~') {
            step += "~0";
        } else if (c == '/') {
            step += "~1";
        } else {
            step += c;
        }
    }
    return step;
}

namespace {

void AppendStep(std::string& pointer, std::string_view member)
{
    pointer += '/';
    pointer += PointerStep(member);
}

// " (line L, column C)" of the character at byte offset `at` (from 0).
std::string LineAndColumn(std::string_view text, std::size_t at)
{
    at = std::min(at, text.size());
    const auto before = text.substr(0, at);
    const std::size_t line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = at - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
}

// Follows a parse to the value it stopped at: only ever run on a text the
// library has refused, to say where.
class PlaceTracker final {
public:
    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(std::int64_t) { return Value(); }
    bool number_unsigned(std::uint64_t) { return Value(); }
    bool number_float(double, const std::string&) { return Value(); }
    bool string(std::string&) { return Value(); }
    bool binary(std::vector<std::uint8_t>&) { return Value(); }
    bool start_object(std::size_t) { return Open(false); }
    bool start_array(std::size_t) { return Open(true); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(std::string& name)
    {
        levels.back().member = name;
        return true;
    }
    bool parse_error(std::size_t at, const std::string& token, const nlohmann::json::exception&)
    {
        // Kept as the library counts it, from 1; RefusedText takes one off.
        stoppedAt = at;
        stoppedToken = token;
        return false;
    }

    // The pointer of the value being read when the parse stopped.
    [[nodiscard]] std::string Pointer() const
    {
        std::string pointer;
        for (const Level& level : levels) {
            if (level.isList) {
                pointer += '/' + std::to_string(level.next);
            } else if (level.member) {
                AppendStep(pointer, *level.member);
            }
        }
        return pointer;
    }
    [[nodiscard]] std::size_t StoppedAt() const { return stoppedAt; }
    [[nodiscard]] const std::string& StoppedToken() const { return stoppedToken; }

private:
    // One list or object still open, outermost first in levels. In [1, {"a": [2, 1e999]}] the
    // parse stops with next 1, member "a" and next 1, which Pointer writes as "/1/a/1".
    struct Level final {
        bool isList = false;
        std::size_t next = 0; // the index of the element being read
        std::optional<std::string> member;
    };

    bool Value()
    {
        // Counts an element once it is complete, so next still names the element at which a parse
        // fails.
        if (!levels.empty() && levels.back().isList) {
            ++levels.back().next;
        }
        return true;
    }
    bool Open(bool isList)
    {
        levels.push_back(Level{isList, 0, std::nullopt});
        return true;
    }
    bool Close()
    {
        levels.pop_back();
        // The list or object just closed is itself an element of the level around it.
        return Value();
    }

    std::vector<Level> levels;
    std::size_t stoppedAt = 0;
    std::string stoppedToken;
};

} // namespace

std::optional<JsonTextProblem> DepthProblem(std::string_view text)
{
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Steps over the character after a backslash, so an escaped quote does not end the
                // string.
                i += text[i] == '\\' ? 1 : 0;
            }
        } else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            // Skipped even when the parse allows no comments: the parser then stops at the slash,
            // and brackets behind it never nest.
            const std::string_view end = text[i + 1] == '/' ? "\n" : "*/";
            const std::size_t found = text.find(end, i + 2);
            // Lands on the terminator's last character, as the loop adds one; an unclosed comment
            // ends the scan.
            i = found == std::string_view::npos ? text.size() : found + end.size() - 1;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_DEPTH) {
                return JsonTextProblem{"", "nests lists and objects deeper than " + std::to_string(MAX_DEPTH) +
                                               " levels" + LineAndColumn(text, i)};
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth > 0 test keeps a stray closing bracket from wrapping the unsigned count;
            // refusing it is left to the parser.
            --depth;
        }
    }
    return std::nullopt;
}

JsonTextProblem RefusedText(std::string_view text, bool comments, const std::exception& thrown)
{
    if (const auto* syntax = dynamic_cast<const nlohmann::json::parse_error*>(&thrown)) {
        // The library counts bytes from 1 up to the end of the token it could
        // not take; the column is that token's last character.
        return JsonTextProblem{"", "is not valid JSON" + LineAndColumn(text, syntax->byte == 0 ? 0 : syntax->byte - 1)};
    }
    // Must parse with the same comments setting as the first time, or it could stop at another
    // place.
    PlaceTracker tracker;
    (void)nlohmann::json::sax_parse(text.begin(), text.end(), &tracker, nlohmann::json::input_format_t::json, true,
                                    comments);
    if (dynamic_cast<const nlohmann::json::out_of_range*>(&thrown) != nullptr) {
        return JsonTextProblem{tracker.Pointer(), "is a number too large to hold: " + tracker.StoppedToken() +
                                                      LineAndColumn(text, tracker.StoppedAt() == 0 ? 0 : tracker.StoppedAt() - 1)};
    }
    return JsonTextProblem{tracker.Pointer(), std::string("cannot be read: ") + thrown.what()};
}

std::string Where::Pointer() const
{
    // The chain runs from the value up to the document, so the steps are collected and written in
    // reverse. The root has no parent and adds no step: element 2 of member "a" gives "/a/2".
    std::vector<const Where*> steps;
    for (const Where* step = this; step->parent != nullptr; step = step->parent) {
        steps.push_back(step);
    }
    std::string pointer;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if ((*it)->isElement) {
            pointer += '/' + std::to_string((*it)->index);
        } else {
            AppendStep(pointer, (*it)->member);
        }
    }
    return pointer;
}

// The node must be an object, which SkyfleetJsonMismatch checks first. Members are tried in
// insertion order, so the first unknown one in the text is reported.
std::optional<Mismatch> UnknownMember(const JsonNode& node, const char* const* names, std::size_t count,
                                      const Where& where)
{
    for (const auto& item : node.items()) {
        const std::string& key = item.key(); // a named reference: clang 14 cannot capture a structured binding
        if (std::find_if(names, names + count, [&](const char* name) { return key == name; }) == names + count) {
            return Mismatch{where.Member(key).Pointer(), "is not a known field"};
        }
    }
    return std::nullopt;
}

} // namespace json_detail

} // namespace engine
