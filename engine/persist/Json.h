#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A generic JSON node; objects keep their members in insertion order.
using JsonNode = nlohmann::ordered_json;

// The node of a JSON text, or nullopt when it is not valid JSON.
[[nodiscard]] std::optional<JsonNode> ParseJson(std::string_view text);

// Why a text could not be read as JSON: where (a JSON pointer, "" when the
// line and column are all there is to say) and what is wrong.
struct JsonTextProblem final {
    std::string pointer;
    std::string problem;
};

// The JSON text as a node of either kind, or why not: bad syntax (with its
// line and column), a number no double holds (with its pointer), nesting
// deeper than any of our files needs. Whatever the library throws ends here.
template <class Node>
[[nodiscard]] std::optional<Node> ReadJsonText(std::string_view text, JsonTextProblem& problem, bool comments = false);

namespace json_detail {

// A member's name as one step of a JSON pointer ('~' and '/' escaped).
[[nodiscard]] std::string PointerStep(std::string_view member);

// How deep objects and lists may nest: the readers walk them recursively.
inline constexpr std::size_t MAX_DEPTH = 128;

// The problem with a text the library refused (or nullopt when it is too deep
// before any parsing); `comments` as it was parsed.
[[nodiscard]] std::optional<JsonTextProblem> DepthProblem(std::string_view text);
[[nodiscard]] JsonTextProblem RefusedText(std::string_view text, bool comments, const std::exception& thrown);

template <class Json>
concept IsJsonNode = std::is_same_v<Json, nlohmann::json> || std::is_same_v<Json, nlohmann::ordered_json>;

template <class T>
struct IsVector : std::false_type {};
template <class T, class Allocator>
struct IsVector<std::vector<T, Allocator>> : std::true_type {};

template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

// Where a value sits in its document: a chain of steps on the caller's stack,
// written out as a JSON pointer only when there is something to report.
struct Where final {
    const Where* parent = nullptr;
    bool isElement = false;
    std::string_view member; // the member's name, when not an element
    std::size_t index = 0;   // the element's index

    [[nodiscard]] Where Member(std::string_view name) const { return Where{this, false, name, 0}; }
    [[nodiscard]] Where Element(std::size_t i) const { return Where{this, true, {}, i}; }
    // The JSON pointer of this place ("" for the whole document).
    [[nodiscard]] std::string Pointer() const;
};

// Whether members a record does not declare are passed over (stored records,
// read by later versions) or refused (data files, where they are typos).
enum class UnknownMembers { Ignored, Refused };

// The first value that does not fit, and why.
struct Mismatch final {
    std::string pointer;
    std::string problem;
};

// An enumerator and its name in JSON.
template <class E>
struct EnumName final {
    E value;
    const char* name;
};

inline std::optional<Mismatch> Expected(const Where& where, std::string problem)
{
    return Mismatch{where.Pointer(), std::move(problem)};
}

template <class T>
std::optional<Mismatch> IntegerMismatch(const JsonNode& node, const Where& where)
{
    bool fits = false;
    if (node.is_number_unsigned()) {
        fits = node.template get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    } else if (node.is_number_integer()) {
        const auto value = node.template get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            fits = value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
        } else {
            fits = value >= 0 && static_cast<std::uint64_t>(value) <= std::numeric_limits<T>::max();
        }
    }
    if (fits) {
        return std::nullopt;
    }
    return Expected(where, "must be a whole number from " + std::to_string(std::numeric_limits<T>::min()) +
                                  " to " + std::to_string(std::numeric_limits<T>::max()));
}

// The first place where the node does not hold a T exactly: no bool read as a
// number, no fraction or out-of-range number read as an int, no member missing,
// a fixed-size array of exactly its length, an enum by one of its names.
template <class T>
std::optional<Mismatch> FindMismatch(const JsonNode& node, const Where& where, UnknownMembers unknown)
{
    if constexpr (std::is_same_v<T, bool>) {
        return node.is_boolean() ? std::nullopt : Expected(where, "must be true or false");
    } else if constexpr (std::is_integral_v<T>) {
        return IntegerMismatch<T>(node, where);
    } else if constexpr (std::is_floating_point_v<T>) {
        const bool fits = node.is_number() && std::fabs(node.template get<double>()) <= std::numeric_limits<T>::max();
        return fits ? std::nullopt : Expected(where, "must be a number");
    } else if constexpr (std::is_same_v<T, std::string>) {
        return node.is_string() ? std::nullopt : Expected(where, "must be a text");
    } else if constexpr (std::is_same_v<T, JsonNode>) {
        return std::nullopt;
    } else if constexpr (std::is_enum_v<T>) {
        // The names: found by argument-dependent lookup, declared by SKYFLEET_JSON_ENUM.
        const auto& names = SkyfleetJsonEnumNames(static_cast<const T*>(nullptr));
        if (node.is_string()) {
            for (const auto& entry : names) {
                if (node.template get_ref<const std::string&>() == entry.name) {
                    return std::nullopt;
                }
            }
        }
        std::string problem = "must be one of";
        const char* separator = " ";
        for (const auto& entry : names) {
            problem += separator;
            problem += '"';
            problem += entry.name;
            problem += '"';
            separator = ", ";
        }
        return Expected(where, std::move(problem));
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        if constexpr (IsArray<T>::value) {
            constexpr std::size_t length = std::tuple_size_v<T>;
            if (!node.is_array() || node.size() != length) {
                return Expected(where, "must be a list of " + std::to_string(length) + " values");
            }
        } else if (!node.is_array()) {
            return Expected(where, "must be a list");
        }
        for (std::size_t i = 0; i < node.size(); ++i) {
            if (auto found = FindMismatch<typename T::value_type>(node[i], where.Element(i), unknown)) {
                return found;
            }
        }
        return std::nullopt;
    } else {
        // A record: found by argument-dependent lookup, declared by SKYFLEET_JSON_RECORD.
        return SkyfleetJsonMismatch(node, static_cast<const T*>(nullptr), where, unknown);
    }
}

template <class Field>
std::optional<Mismatch> MemberMismatch(const JsonNode& node, const char* name, const Where& where,
                                       UnknownMembers unknown)
{
    const Where member = where.Member(name);
    const auto it = node.find(name);
    if (it == node.end()) {
        return Mismatch{member.Pointer(), "is missing"};
    }
    return FindMismatch<Field>(*it, member, unknown);
}

// The first member of an object that is not among the declared names.
std::optional<Mismatch> UnknownMember(const JsonNode& node, const char* const* names, std::size_t count,
                                      const Where& where);

// Whether the node holds a T exactly (unknown members passed over).
template <class T>
bool ValueMatches(const JsonNode& node)
{
    return !FindMismatch<T>(node, Where{}, UnknownMembers::Ignored);
}

} // namespace json_detail

template <class Node>
std::optional<Node> ReadJsonText(std::string_view text, JsonTextProblem& problem, bool comments)
{
    if (auto deep = json_detail::DepthProblem(text)) {
        problem = std::move(*deep);
        return std::nullopt;
    }
    try {
        return Node::parse(text.begin(), text.end(), nullptr, true, comments);
    } catch (const std::exception& thrown) {
        problem = json_detail::RefusedText(text, comments, thrown);
        return std::nullopt;
    }
}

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
#define SKYFLEET_JSON_MEMBER_MISMATCH(field) \
    if (auto skyfleetJsonFound = ::engine::json_detail::MemberMismatch<decltype(skyfleetJsonRecord->field)>( \
            skyfleetJsonNode, #field, skyfleetJsonWhere, skyfleetJsonUnknown)) { \
        return skyfleetJsonFound; \
    }
#define SKYFLEET_JSON_NAME(field) #field,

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
    [[maybe_unused]] inline std::optional<::engine::json_detail::Mismatch> SkyfleetJsonMismatch( \
        const ::engine::JsonNode& skyfleetJsonNode, const Type* skyfleetJsonRecord, \
        const ::engine::json_detail::Where& skyfleetJsonWhere, ::engine::json_detail::UnknownMembers skyfleetJsonUnknown) \
    { \
        if (!skyfleetJsonNode.is_object()) { \
            return ::engine::json_detail::Mismatch{skyfleetJsonWhere.Pointer(), "must be an object"}; \
        } \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SKYFLEET_JSON_MEMBER_MISMATCH, __VA_ARGS__)) \
        if (skyfleetJsonUnknown == ::engine::json_detail::UnknownMembers::Ignored) { \
            return std::nullopt; \
        } \
        static constexpr const char* skyfleetJsonNames[] = { \
            NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SKYFLEET_JSON_NAME, __VA_ARGS__))}; \
        return ::engine::json_detail::UnknownMember(skyfleetJsonNode, skyfleetJsonNames, \
                                                    std::size(skyfleetJsonNames), skyfleetJsonWhere); \
    }

#define SKYFLEET_JSON_ENUM_NAME(value) {SkyfleetJsonEnum::value, #value},

// Makes an enum readable and writable as the names of these enumerators; use
// it in the enum's own namespace. Any other text is refused, never mapped.
#define SKYFLEET_JSON_ENUM(Type, ...) \
    [[maybe_unused]] inline const auto& SkyfleetJsonEnumNames(const Type*) \
    { \
        using SkyfleetJsonEnum = Type; \
        static constexpr ::engine::json_detail::EnumName<Type> names[] = { \
            NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SKYFLEET_JSON_ENUM_NAME, __VA_ARGS__))}; \
        return names; \
    } \
    template <class SkyfleetJson> \
        requires ::engine::json_detail::IsJsonNode<SkyfleetJson> \
    void to_json(SkyfleetJson& skyfleetJsonNode, const Type& skyfleetJsonValue) \
    { \
        for (const auto& entry : SkyfleetJsonEnumNames(static_cast<const Type*>(nullptr))) { \
            if (entry.value == skyfleetJsonValue) { \
                skyfleetJsonNode = entry.name; \
                return; \
            } \
        } \
        skyfleetJsonNode = nullptr; \
    } \
    template <class SkyfleetJson> \
        requires ::engine::json_detail::IsJsonNode<SkyfleetJson> \
    void from_json(const SkyfleetJson& skyfleetJsonNode, Type& skyfleetJsonValue) \
    { \
        for (const auto& entry : SkyfleetJsonEnumNames(static_cast<const Type*>(nullptr))) { \
            if (skyfleetJsonNode.is_string() && skyfleetJsonNode.template get_ref<const std::string&>() == entry.name) { \
                skyfleetJsonValue = entry.value; \
                return; \
            } \
        } \
        throw std::invalid_argument("not a name of " #Type); \
    }
