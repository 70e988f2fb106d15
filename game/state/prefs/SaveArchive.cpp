/*
 * Turns the bound preference store into one self-checking text and back. Collect gathers the
 * values, Write lays them out as header, JSON body, end marker and digest, Read takes that layout
 * apart again, and Restore puts the values into the store. Entry and ValueOf are two halves of one
 * mapping, so a kind of value added to one has to be added to the other. Read reports failure
 * through the Problem it returns, with no values beside it, so a caller has to check that before
 * calling Restore, which empties the store first.
 */
#include "game/state/prefs/SaveArchive.h"

#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/format/NumberFormat.h"
#include "engine/format/NumberParse.h"
#include "engine/persist/Base64.h"
#include "engine/persist/Json.h"
#include "engine/persist/Sha256.h"
#include "engine/persist/Utf16Le.h"

#include <climits>
#include <cstdint>
#include <algorithm>
#include <exception>
#include <optional>
#include <set>
#include <span>
#include <variant>
#include <vector>

namespace Vantorel {

namespace {

using Problem = SaveArchive::Problem;
using ReadResult = SaveArchive::ReadResult;

// Write builds the last line from this prefix and StatedDigest measures it: 7 characters and 64
// digits make a complete line of 71, not counting its newline.
constexpr std::string_view SHA_PREFIX = "sha256 ";
constexpr std::size_t SHA_DIGITS = 64;

std::string Header()
{
    return std::string(SaveArchive::FORMAT) + " " + std::to_string(SaveArchive::VERSION);
}

// Leaves the values empty, so a refusal never carries part of an export. Messages start with a
// verb; whoever shows one has to supply the subject.
ReadResult Refused(Problem problem, std::string message)
{
    return ReadResult{problem, std::move(message), {}};
}

bool IsUtf8(std::string_view text)
{
    // Ill-formed sequences come back as U+FFFD, so only well-formed text survives unchanged.
    return engine::DecodeUtf16Le(engine::EncodeUtf16Le(text)) == text;
}

// Empty text passes, which lets StatedDigest take "sha256 " with no digits after it for a line
// that was cut short.
bool IsLowerHex(std::string_view text)
{
    return text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

engine::JsonNode Entry(const SaveArchive::Value& value)
{
    engine::JsonNode entry = engine::JsonNode::object();
    if (const auto* number = std::get_if<int>(&value.stored)) {
        entry["int"] = *number;
    } else if (const auto* real = std::get_if<float>(&value.stored)) {
        entry["float"] = engine::format::FormatFloatShortest(*real); // exact, NaN and infinities included
    } else {
        const auto& text = std::get<std::string>(value.stored);
        // Deciphered text comes out of the UTF-16 decoder and so is UTF-8 already; only a string
        // kept as stored needs the test below.
        if (value.enciphered) {
            entry["enciphered"] = text;
        } else if (IsUtf8(text)) {
            entry["string"] = text;
        } else {
            // The dump in Write replaces ill-formed bytes, which would change the value without
            // notice; Base64 brings the same bytes back.
            const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
            entry["base64"] = engine::Base64Encode(bytes);
        }
    }
    return entry;
}

std::optional<SaveArchive::Value> ValueOf(const engine::JsonNode& entry)
{
    // Exactly one member, because its name is the kind: {"int": 1, "string": "a"} is refused
    // rather than one of the two being picked.
    if (!entry.is_object() || entry.size() != 1) {
        return std::nullopt;
    }
    const auto member = entry.begin();
    const std::string& kind = member.key();
    const engine::JsonNode& content = member.value();
    if (kind == "int" && content.is_number_integer()) {
        const auto number = content.get<std::int64_t>();
        // Unsigned numbers are tested before the signed range, since a huge one wraps when read as
        // 64-bit signed: 18446744073709551615 would become -1 and pass the check below.
        if (content.is_number_unsigned() && content.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) {
            return std::nullopt;
        }
        if (number < INT_MIN || number > INT_MAX) {
            return std::nullopt;
        }
        return SaveArchive::Value{static_cast<int>(number), false};
    }
    // Every kind but int holds a string, floats included, so {"float": 1.5} is refused and
    // {"float": "1.5"} is read.
    if (!content.is_string()) {
        return std::nullopt;
    }
    const auto& text = content.get_ref<const std::string&>();
    if (kind == "float") {
        const auto real = engine::format::ParseFloat(text);
        return real ? std::optional(SaveArchive::Value{*real, false}) : std::nullopt;
    }
    if (kind == "string" || kind == "enciphered") {
        return SaveArchive::Value{text, kind == "enciphered"};
    }
    if (kind == "base64") {
        const auto bytes = engine::Base64Decode(text);
        return bytes ? std::optional(SaveArchive::Value{std::string(bytes->begin(), bytes->end()), false})
                     : std::nullopt;
    }
    return std::nullopt;
}

// Where the content ends (just after the end marker's line), or npos.
std::size_t ContentEnd(std::string_view text)
{
    const std::string marker = std::string("\n") + SaveArchive::END_MARKER + "\n";
    // The newlines around the marker tie it to a line of its own. JSON escapes newlines inside
    // strings, so a stored value that contains the marker's text cannot be mistaken for it.
    const std::size_t at = text.rfind(marker);
    return at == std::string_view::npos ? at : at + marker.size();
}

// The digest the last line states; a problem when it is missing or malformed.
std::variant<std::string, ReadResult> StatedDigest(std::string_view rest)
{
    const bool ended = rest.ends_with('\n');
    const std::string_view line = ended ? rest.substr(0, rest.size() - 1) : rest;
    if (line.size() == SHA_PREFIX.size() + SHA_DIGITS && line.starts_with(SHA_PREFIX) &&
        IsLowerHex(line.substr(SHA_PREFIX.size()))) {
        // Accepted without the final newline too: all 64 digits are there, so nothing needed for
        // the check is lost.
        return std::string(line.substr(SHA_PREFIX.size()));
    }
    // A file cut inside its last line ends in a piece of a digest line.
    const bool piece = line.size() < SHA_PREFIX.size() ? SHA_PREFIX.starts_with(line)
                                                       : line.starts_with(SHA_PREFIX) &&
                                                             IsLowerHex(line.substr(SHA_PREFIX.size()));
    // Without a final newline, "" or "sha2" or "sha256 3f" is a cut file. The same piece followed
    // by a newline was ended on purpose, so it counts as damage.
    if (!ended && piece) {
        return Refused(Problem::Truncated, line.empty() ? "is truncated: the SHA-256 line after the end marker is missing"
                                                        : "is truncated: its SHA-256 line is cut short");
    }
    return Refused(Problem::Damaged, "is damaged: the line after the end marker is not \"sha256\" and 64 hex digits");
}

// The body's JSON; a key met twice in one object (which a plain parse would
// let the last one win) makes it a problem naming the stored key it is in.
std::variant<engine::JsonNode, ReadResult> ParseBody(std::string_view body)
{
    std::vector<std::set<std::string>> open; // the keys met so far in each object being read
    std::vector<std::string> path;           // the key being read at each depth
    std::optional<std::string> twice;
    // The parser reports depth 1 for "values", 2 for a stored key and 3 for the kind inside its
    // entry. For a repeated "int" under "coin" the path is values, coin, int, and path[1] names
    // the stored key.
    const auto seen = [&](int depth, engine::JsonNode::parse_event_t event, engine::JsonNode& parsed) {
        using Event = engine::JsonNode::parse_event_t;
        if (event == Event::object_start) {
            open.emplace_back();
        } else if (event == Event::object_end && !open.empty()) {
            open.pop_back();
        } else if (event == Event::key && !open.empty()) {
            const std::string& key = parsed.get_ref<const std::string&>();
            // Shrinking to the current depth drops keys left over from a deeper object that has
            // already been closed.
            path.resize(static_cast<std::size_t>(std::max(depth, 1)));
            path.back() = key;
            if (!open.back().insert(key).second && !twice) {
                // Inside a stored value (depth 3 and more) the stored key is named.
                twice = path.size() > 2 ? "the value of \"" + path[1] + "\" holds \"" + key + "\" twice"
                                        : "\"" + key + "\" appears twice";
            }
        }
        // Keeps every element; the callback only watches and filters nothing out.
        return true;
    };
    engine::JsonNode document;
    try {
        // With exceptions turned off a syntax error yields a discarded value; the handler below
        // gives anything still thrown the same outcome.
        document = engine::JsonNode::parse(body.begin(), body.end(), seen, false);
    } catch (const std::exception&) {
        document = engine::JsonNode(engine::JsonNode::value_t::discarded);
    }
    if (twice) {
        return Refused(Problem::Damaged, "is damaged: " + *twice);
    }
    if (document.is_discarded() || !document.is_object() || !document.contains("values") ||
        !document["values"].is_object()) {
        return Refused(Problem::Damaged, "is damaged: its body is not a JSON object with \"values\"");
    }
    return document;
}

} // namespace

SaveArchive::Values SaveArchive::Collect()
{
    Values values;
    const engine::PrefStore* store = CPlayerPrefs::Store();
    if (store == nullptr) {
        return values;
    }
    for (const std::string& key : store->Keys()) {
        // The order of these probes matters. Decipher comes before the plain read because an
        // enciphered string is also a string, and read plainly it would travel as ciphertext bound
        // to this installation's salt.
        if (const auto number = store->GetInt(key)) {
            values[key] = Value{*number, false};
        } else if (const auto real = store->GetFloat(key)) {
            values[key] = Value{*real, false};
        } else if (const auto plain = CPlayerPrefs::Decipher(key)) {
            values[key] = Value{*plain, true};
        } else if (auto text = store->GetString(key)) {
            values[key] = Value{std::move(*text), false};
        }
    }
    return values;
}

std::string SaveArchive::Write(const Values& values)
{
    engine::JsonNode all = engine::JsonNode::object();
    for (const auto& [key, value] : values) {
        all[key] = Entry(value);
    }
    engine::JsonNode document = engine::JsonNode::object();
    document["values"] = std::move(all);
    // Values are UTF-8 by now; only an ill-formed key could still need replacing.
    const std::string content = Header() + "\n" + document.dump(2, ' ', false, engine::JsonNode::error_handler_t::replace) +
                                "\n" + END_MARKER + "\n";
    // The digest covers the header, the body and the marker line with its newline, exactly the
    // part Read cuts off at ContentEnd and hashes again.
    return content + std::string(SHA_PREFIX) + engine::Sha256Hex(content) + "\n";
}

SaveArchive::ReadResult SaveArchive::Read(std::string_view text)
{
    if (text.empty()) {
        return Refused(Problem::Truncated, "is empty");
    }
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    const std::string prefix = std::string(FORMAT) + " ";
    if (!firstLine.starts_with(prefix)) {
        return Refused(Problem::Foreign, "is not a Skyfleet save export (it does not begin with \"" + Header() + "\")");
    }
    const auto version = engine::format::ParseInt(firstLine.substr(prefix.size()));
    if (!version || *version < 1) {
        return Refused(Problem::Foreign, "is not a Skyfleet save export (its first line is not \"" + Header() + "\")");
    }
    // Tested before the marker and digest, so an export with another version number is reported as
    // such even if the rest of its layout differs. "skyfleet-save 2" ends here, while
    // "skyfleet-save 0" was already refused as foreign.
    if (*version != VERSION) {
        return Refused(Problem::Version, "is a save export of version " + std::to_string(*version) +
                                             "; this game reads version " + std::to_string(VERSION));
    }
    const std::size_t contentEnd = ContentEnd(text);
    if (contentEnd == std::string_view::npos) {
        return Refused(Problem::Truncated, std::string("is truncated: its end marker (\"") + END_MARKER + "\") is missing");
    }
    auto digest = StatedDigest(text.substr(contentEnd));
    if (auto* problem = std::get_if<ReadResult>(&digest)) {
        return std::move(*problem);
    }
    const std::string_view content = text.substr(0, contentEnd);
    if (engine::Sha256Hex(content) != std::get<std::string>(digest)) {
        return Refused(Problem::Damaged, "is damaged: its content does not match its SHA-256");
    }

    const std::size_t bodyStart = firstLine.size() + 1;
    // Steps back over the marker and its final newline. In the smallest case, a header followed
    // directly by the marker, both bounds are 16 and the body is empty, so the length cannot go
    // below zero.
    const std::size_t bodyEnd = contentEnd - std::string_view(END_MARKER).size() - 1;
    auto body = ParseBody(text.substr(bodyStart, bodyEnd - bodyStart));
    if (auto* problem = std::get_if<ReadResult>(&body)) {
        return std::move(*problem);
    }
    const engine::JsonNode& document = std::get<engine::JsonNode>(body);
    ReadResult result;
    // ParseBody has made sure that "values" exists and is an object, which the const lookup here
    // depends on. One bad entry refuses the whole export.
    for (const auto& [key, entry] : document["values"].items()) {
        auto value = ValueOf(entry);
        if (!value) {
            return Refused(Problem::Damaged, "is damaged: the value of \"" + key + "\" is not an int, float, string, "
                                             "base64 or enciphered entry");
        }
        result.values[key] = std::move(*value);
    }
    return result;
}

void SaveArchive::Restore(const Values& values)
{
    engine::PrefStore* store = CPlayerPrefs::Store();
    if (store == nullptr) {
        return;
    }
    // Clears first, so keys absent from the export do not survive; an empty map leaves an empty
    // store.
    store->DeleteAll();
    for (const auto& [key, value] : values) {
        const auto* text = std::get_if<std::string>(&value.stored);
        if (value.enciphered && text != nullptr) {
            // Enciphers whatever the cipher switch says. The other branches write to the store
            // directly, because the setters of CPlayerPrefs would encipher plain values while the
            // switch is on.
            CPlayerPrefs::SetEnciphered(key, *text);
        } else if (const auto* number = std::get_if<int>(&value.stored)) {
            store->SetInt(key, *number);
        } else if (const auto* real = std::get_if<float>(&value.stored)) {
            store->SetFloat(key, *real);
        } else {
            store->SetString(key, *text);
        }
    }
}

} // namespace Vantorel
