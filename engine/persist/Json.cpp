#include "engine/persist/Json.h"

namespace engine {

std::optional<JsonNode> ParseJson(std::string_view text)
{
    JsonNode node = JsonNode::parse(text.begin(), text.end(), nullptr, false);
    if (node.is_discarded()) {
        return std::nullopt;
    }
    return node;
}

} // namespace engine
