#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// A generic JSON node; objects keep their members in insertion order.
using JsonNode = nlohmann::ordered_json;

// The node of a JSON text, or nullopt when it is not valid JSON.
[[nodiscard]] std::optional<JsonNode> ParseJson(std::string_view text);

namespace json_detail {

template <class Json>
concept IsJsonNode = std::is_same_v<Json, nlohmann::json> || std::is_same_v<Json, nlohmann::ordered_json>;

template <class T>
struct IsVector : std::false_type {};
template <class T, class Allocator>
struct IsVector<std::vector<T, Allocator>> : std::true_type {};

// Whether the node holds a T exactly: no bool read as a number, no fraction
// or out-of-range number read as an int, no member missing.
template <class T>
bool ValueMatches(const JsonNode& node)
{
    if constexpr (std::is_same_v<T, bool>) {
        return node.is_boolean();
    } else if constexpr (std::is_integral_v<T>) {
        if (node.is_number_unsigned()) {
            return node.template get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        }
        if (!node.is_number_integer()) {
            return false;
        }
        const auto value = node.template get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
        } else {
            return value >= 0 && static_cast<std::uint64_t>(value) <= std::numeric_limits<T>::max();
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        return node.is_number() && std::fabs(node.template get<double>()) <= std::numeric_limits<T>::max();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return node.is_string();
    } else if constexpr (std::is_same_v<T, JsonNode>) {
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!node.is_array()) {
            return false;
        }
        for (const auto& element : node) {
            if (!ValueMatches<typename T::value_type>(element)) {
                return false;
            }
        }
        return true;
    } else {
        // A record: found by argument-dependent lookup, declared by SKYFLEET_JSON_RECORD.
        return SkyfleetJsonMatches(node, static_cast<const T*>(nullptr));
    }
}

template <class Field>
bool MemberMatches(const JsonNode& node, const char* name)
{
    const auto it = node.find(name);
    return it != node.end() && ValueMatches<Field>(*it);
}

} // namespace json_detail

// The compact JSON text of a value: no white space, record members in
// declaration order. Invalid UTF-8 in strings is replaced, never thrown.
template <class T>
[[nodiscard]] std::string ToJsonText(const T& value)
{
    const JsonNode node = value;
    return node.dump(-1, ' ', false, JsonNode::error_handler_t::replace);
}

// The value a JSON text holds, or nullopt for malformed text, a wrong type or
// a missing member. Members the record does not know are ignored.
template <class T>
[[nodiscard]] std::optional<T> FromJsonText(std::string_view text)
{
    const auto node = ParseJson(text);
    if (!node || !json_detail::ValueMatches<T>(*node)) {
        return std::nullopt;
    }
    try {
        return node->template get<T>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace engine

#define SKYFLEET_JSON_TO_MEMBER(field) skyfleetJsonNode[#field] = skyfleetJsonRecord.field;
#define SKYFLEET_JSON_FROM_MEMBER(field) skyfleetJsonNode.at(#field).get_to(skyfleetJsonRecord.field);
#define SKYFLEET_JSON_MEMBER_MATCHES(field) \
    &&::engine::json_detail::MemberMatches<decltype(skyfleetJsonRecord->field)>(skyfleetJsonNode, #field)

// Makes a plain record readable and writable as a JSON object with these
// members, for both node kinds; use it in the record's own namespace. (The
// library's own macro serves only nlohmann::json in 3.11.2.)
#define SKYFLEET_JSON_RECORD(Type, ...) \
    template <class SkyfleetJson> \
        requires ::engine::json_detail::IsJsonNode<SkyfleetJson> \
    void to_json(SkyfleetJson& skyfleetJsonNode, const Type& skyfleetJsonRecord) \
    { \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SKYFLEET_JSON_TO_MEMBER, __VA_ARGS__)) \
    } \
    template <class SkyfleetJson> \
        requires ::engine::json_detail::IsJsonNode<SkyfleetJson> \
    void from_json(const SkyfleetJson& skyfleetJsonNode, Type& skyfleetJsonRecord) \
    { \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SKYFLEET_JSON_FROM_MEMBER, __VA_ARGS__)) \
    } \
    [[maybe_unused]] inline bool SkyfleetJsonMatches( \
        const ::engine::JsonNode& skyfleetJsonNode, const Type* skyfleetJsonRecord) \
    { \
        static_cast<void>(skyfleetJsonRecord); \
        return skyfleetJsonNode.is_object() NLOHMANN_JSON_EXPAND( \
            NLOHMANN_JSON_PASTE(SKYFLEET_JSON_MEMBER_MATCHES, __VA_ARGS__)); \
    }
