/*
 * Parses text without throwing on bad syntax, and turns a chain of Where steps into the pointer
 * string that a Mismatch carries. UnknownMember extends the caller's chain by one step only once
 * it finds an undeclared name.
 */
#include "engine/persist/Json.h"

#include <algorithm>

namespace engine {

std::optional<JsonNode> ParseJson(std::string_view text)
{
    // With exceptions off, malformed text yields a discarded node.
    JsonNode node = JsonNode::parse(text.begin(), text.end(), nullptr, false);
    if (node.is_discarded()) {
        return std::nullopt;
    }
    return node;
}

namespace json_detail {

std::string Where::Pointer() const
{
    // The links run from leaf to root, so the steps are collected and then written in reverse; the
    // root adds nothing. Member "a/b", then element 2, gives "/a~1b/2".
    std::vector<const Where*> steps;
    for (const Where* step = this; step->parent != nullptr; step = step->parent) {
        steps.push_back(step);
    }
    std::string pointer;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        pointer += '/';
        if ((*it)->isElement) {
            pointer += std::to_string((*it)->index);
            continue;
        }
        // A name with '~' or '/' in it stays one step of the pointer.
        for (const char c : (*it)->member) {
            if (c == '~') {
                pointer += "~0";
            } else if (c == '/') {
                pointer += "~1";
            } else {
                pointer += c;
            }
        }
    }
    return pointer;
}

std::optional<Mismatch> UnknownMember(const JsonNode& node, const char* const* names, std::size_t count,
                                      const Where& where)
{
    for (const auto& item : node.items()) {
        const std::string& key = item.key(); // a named reference: clang 14 cannot capture a structured binding
        // Reaching names + count means no declared name matched.
        if (std::find_if(names, names + count, [&](const char* name) { return key == name; }) == names + count) {
            return Mismatch{where.Member(key).Pointer(), "is not a known field"};
        }
    }
    return std::nullopt;
}

} // namespace json_detail

} // namespace engine
