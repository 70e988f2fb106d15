/*
 * Finds the native size of a sprite from one of two sources: the index file of a folder of
 * prepared pictures, or the root tag of the sprite's own SVG file. Where an index is found, it
 * alone decides and the SVG files are not consulted. The free functions parse, format and read
 * indexes and share one cache, guarded by a mutex. SpriteCatalog builds on them: it holds on to
 * one index and remembers each size it looked up, failures included, until its folder is set
 * again.
 */
#include "engine/ui/SpriteCatalog.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

// Sprites are small drawings; anything far larger is not one of ours.
constexpr std::size_t MAX_SVG_BYTES = 16u * 1024u * 1024u;

// The '\r' matters for index files with CRLF line ends: getline leaves it on the line, and here it
// counts as a separator.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// A length in user units (CSS pixels at 96 per inch); nullopt for percentages,
// unknown units and anything not positive and finite.
std::optional<float> ParseLength(std::string_view text)
{
    text = Trim(text);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || !std::isfinite(value) || value <= 0.0f) {
        return std::nullopt;
    }
    // from_chars stops at the first character that does not belong to the number, so what remains
    // is the unit. "10mm" gives 10 and "mm", hence 10 * 96 / 25.4, about 37.8. "100%" leaves "%",
    // which is not in the table, and is refused.
    const std::string_view unit = Trim(text.substr(static_cast<std::size_t>(end - text.data())));
    struct Unit {
        std::string_view name;
        float factor;
    };
    static constexpr Unit UNITS[] = {{"", 1.0f},           {"px", 1.0f},         {"pt", 96.0f / 72.0f},
                                     {"pc", 16.0f},        {"mm", 96.0f / 25.4f}, {"cm", 96.0f / 2.54f},
                                     {"in", 96.0f}};
    for (const auto& u : UNITS) {
        if (unit == u.name) {
            const float scaled = value * u.factor;
            // A finite value can still overflow to infinity when multiplied by its factor.
            return std::isfinite(scaled) ? std::optional<float>(scaled) : std::nullopt;
        }
    }
    return std::nullopt;
}

// The width and height of a viewBox "min-x min-y width height".
std::optional<Vec2> ParseViewBox(std::string_view text)
{
    float numbers[4] = {};
    std::size_t pos = 0;
    // Spaces and commas both separate, so "0,0 24 16" yields {24, 16}. With fewer than four
    // numbers from_chars gets an empty range and fails, which refuses the whole viewBox.
    for (float& n : numbers) {
        while (pos < text.size() && (IsSpace(text[pos]) || text[pos] == ',')) {
            ++pos;
        }
        const auto [end, error] = std::from_chars(text.data() + pos, text.data() + text.size(), n);
        if (error != std::errc() || !std::isfinite(n)) {
            return std::nullopt;
        }
        pos = static_cast<std::size_t>(end - text.data());
    }
    // Only the extents must be positive; min-x and min-y may be zero or negative, as they do not
    // affect the size.
    if (numbers[2] <= 0.0f || numbers[3] <= 0.0f) {
        return std::nullopt;
    }
    return Vec2{numbers[2], numbers[3]};
}

// The attributes of the root <svg> element, or nullopt with the reason.
struct RootAttributes {
    // Raw text between the quotes, as views into the document, so they may not outlive it. An
    // attribute that is absent stays unset, which differs from one that is present but empty.
    std::optional<std::string_view> width;
    std::optional<std::string_view> height;
    std::optional<std::string_view> viewBox;
};

// Skips everything before the first element, then walks the attributes of that element's tag and
// stops at its end; the drawing itself is not read. `reason` is written only when nullopt is
// returned.
std::optional<RootAttributes> FindRoot(std::string_view doc, std::string& reason)
{
    std::size_t pos = 0;
    while (true) {
        pos = doc.find('<', pos);
        if (pos == std::string_view::npos) {
            reason = "no <svg> element";
            return std::nullopt;
        }
        const std::string_view rest = doc.substr(pos);
        std::string_view closer;
        if (rest.starts_with("<?")) {
            closer = "?>";
        } else if (rest.starts_with("<!--")) {
            closer = "-->";
        } else if (rest.starts_with("<!")) {
            closer = ">";
        }
        // Declarations and comments are jumped over whole, so a "<svg" inside a comment is not
        // taken for the root. The first '<' that opens none of these starts the root element.
        if (!closer.empty()) {
            const std::size_t end = doc.find(closer, pos + 2);
            if (end == std::string_view::npos) {
                reason = "unterminated markup before <svg>";
                return std::nullopt;
            }
            pos = end + closer.size();
            continue;
        }
        break;
    }
    std::size_t cursor = pos + 1;
    std::size_t nameEnd = cursor;
    while (nameEnd < doc.size() && !IsSpace(doc[nameEnd]) && doc[nameEnd] != '>' && doc[nameEnd] != '/') {
        ++nameEnd;
    }
    const std::string_view name = doc.substr(cursor, nameEnd - cursor);
    // A namespace prefix is accepted: "svg" and "x:svg" both pass, "svgs" does not.
    if (name != "svg" && !name.ends_with(":svg")) {
        reason = "the root element is not <svg>";
        return std::nullopt;
    }
    RootAttributes found;
    cursor = nameEnd;
    while (true) {
        while (cursor < doc.size() && IsSpace(doc[cursor])) {
            ++cursor;
        }
        if (cursor >= doc.size()) {
            reason = "the <svg> tag is not closed";
            return std::nullopt;
        }
        // Tested only between attributes. A '>' or '/' inside a quoted value does not end the tag,
        // because values are consumed whole further down.
        if (doc[cursor] == '>' || doc[cursor] == '/') {
            return found;
        }
        const std::size_t keyStart = cursor;
        while (cursor < doc.size() && !IsSpace(doc[cursor]) && doc[cursor] != '=' && doc[cursor] != '>') {
            ++cursor;
        }
        const std::string_view key = doc.substr(keyStart, cursor - keyStart);
        while (cursor < doc.size() && IsSpace(doc[cursor])) {
            ++cursor;
        }
        if (cursor >= doc.size() || doc[cursor] != '=') {
            continue; // an attribute without a value: nothing we read
        }
        ++cursor;
        while (cursor < doc.size() && IsSpace(doc[cursor])) {
            ++cursor;
        }
        if (cursor >= doc.size() || (doc[cursor] != '"' && doc[cursor] != '\'')) {
            reason = "an attribute value of <svg> is not quoted";
            return std::nullopt;
        }
        // The value runs to the next quote of the same kind, so the other kind may occur inside
        // it.
        const char quote = doc[cursor++];
        const std::size_t valueEnd = doc.find(quote, cursor);
        if (valueEnd == std::string_view::npos) {
            reason = "an attribute value of <svg> is not closed";
            return std::nullopt;
        }
        const std::string_view value = doc.substr(cursor, valueEnd - cursor);
        cursor = valueEnd + 1;
        // Names are compared with case, and if one is repeated the last value stands.
        if (key == "width") {
            found.width = value;
        } else if (key == "height") {
            found.height = value;
        } else if (key == "viewBox") {
            found.viewBox = value;
        }
    }
}

// Width and height count only as a pair. With width="100%", height="50" and viewBox="0 0 24 16"
// the width is unusable, so the result is {24, 16} and the 50 is dropped; mixing the two sources
// could distort the proportions.
std::optional<Vec2> ParseSize(std::string_view doc, std::string& reason)
{
    const auto root = FindRoot(doc, reason);
    if (!root) {
        return std::nullopt;
    }
    const auto width = root->width ? ParseLength(*root->width) : std::nullopt;
    const auto height = root->height ? ParseLength(*root->height) : std::nullopt;
    if (width && height) {
        return Vec2{*width, *height};
    }
    if (root->viewBox) {
        if (const auto box = ParseViewBox(*root->viewBox)) {
            return box;
        }
    }
    reason = "no usable width and height";
    return std::nullopt;
}

// A prepared picture is never larger than this on its long side.
constexpr int MAX_PREPARED_SIDE = 4096;

// Names are joined to a folder to form a path, so separators and ".." are refused; that also rules
// out a name such as "a..b".
bool IsPlainName(std::string_view name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

// Unlike ParseLength, the whole word must be a number: "64" passes, "64px" does not.
std::optional<float> ParseFloat(std::string_view text)
{
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0.0f) {
        return std::nullopt;
    }
    return value;
}

// to_chars without a precision writes the shortest text that from_chars reads back as the same
// float, whatever the locale. The "0" for a failure would be rejected by ParseFloat.
std::string FormatFloat(float value)
{
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : "0";
}

} // namespace

// "coin 64 32 16 64" gives native {64, 32} and long sides {16, 64}. At least one long side is
// required, hence the minimum of four words. One bad word rejects the whole line.
std::optional<std::pair<std::string, PreparedSprite>> ParseSpriteIndexLine(std::string_view line)
{
    std::vector<std::string_view> words;
    for (std::size_t pos = 0; pos < line.size();) {
        while (pos < line.size() && IsSpace(line[pos])) {
            ++pos;
        }
        const std::size_t start = pos;
        while (pos < line.size() && !IsSpace(line[pos])) {
            ++pos;
        }
        if (pos > start) {
            words.push_back(line.substr(start, pos - start));
        }
    }
    if (words.size() < 4 || !IsPlainName(words[0])) {
        return std::nullopt;
    }
    const auto width = ParseFloat(words[1]);
    const auto height = ParseFloat(words[2]);
    if (!width || !height) {
        return std::nullopt;
    }
    PreparedSprite sprite{{*width, *height}, {}};
    for (std::size_t i = 3; i < words.size(); ++i) {
        int side = 0;
        const auto [end, error] = std::from_chars(words[i].data(), words[i].data() + words[i].size(), side);
        // Strictly ascending, so a repeated side is refused as well as a smaller one. This keeps
        // the order that PreparedSprite promises its users.
        const bool ascending = sprite.longSides.empty() || side > sprite.longSides.back();
        if (error != std::errc() || end != words[i].data() + words[i].size() || side < 1 ||
            side > MAX_PREPARED_SIDE || !ascending) {
            return std::nullopt;
        }
        sprite.longSides.push_back(side);
    }
    return std::make_pair(std::string(words[0]), std::move(sprite));
}

// The inverse of ParseSpriteIndexLine. It checks nothing: a name with a space in it, or an empty
// list of sides, gives a line that does not parse back.
std::string FormatSpriteIndexLine(const std::string& name, const PreparedSprite& sprite)
{
    std::string line = name + " " + FormatFloat(sprite.native.x) + " " + FormatFloat(sprite.native.y);
    for (const int side : sprite.longSides) {
        line += " " + std::to_string(side);
    }
    return line;
}

std::string PreparedSpriteFile(std::string_view name, int longSide)
{
    return std::string(name) + "@" + std::to_string(longSide) + ".qoi";
}

// The cache is shared by all callers and keyed by folder. An index is not changed once returned; a
// changed file gets a new one, and holders of the old pointer keep the old content.
std::shared_ptr<const SpriteIndex> ReadSpriteIndex(const std::filesystem::path& folder)
{
    struct Read {
        std::filesystem::file_time_type stamp;
        std::shared_ptr<const SpriteIndex> index;
    };
    static std::mutex lock;
    static std::map<std::filesystem::path, Read> cache;
    const std::filesystem::path file = folder / SPRITE_INDEX_FILE;
    std::error_code error;
    // Taken before the file is read: if the file changes in between, the stored stamp is the older
    // one, and the next call sees a difference and reads again.
    const auto stamp = std::filesystem::last_write_time(file, error);
    const std::scoped_lock guard(lock);
    // No readable time stamp means no index. Dropping the entry keeps a deleted index from living
    // on in the cache.
    if (error) {
        cache.erase(folder);
        return nullptr;
    }
    if (const auto it = cache.find(folder); it != cache.end() && it->second.stamp == stamp) {
        return it->second.index;
    }
    auto index = std::make_shared<SpriteIndex>();
    std::ifstream in(file);
    std::string line;
    // Blank lines are counted too, so the number in the log matches the one an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        if (Trim(line).empty()) {
            continue;
        }
        if (auto entry = ParseSpriteIndexLine(line)) {
            // When a name occurs twice, the later line wins.
            index->insert_or_assign(std::move(entry->first), std::move(entry->second));
        } else {
            LogLine("Sprite index " + file.string() + " line " + std::to_string(number) + " is malformed: left out");
        }
    }
    cache[folder] = {stamp, index};
    return index;
}

bool SpriteInFolder(const std::filesystem::path& folder, std::string_view name)
{
    if (!IsPlainName(name)) {
        return false;
    }
    if (const auto index = ReadSpriteIndex(folder)) {
        return index->contains(std::string(name));
    }
    // The error_code overload reports a failure as false instead of throwing.
    std::error_code ignored;
    return std::filesystem::is_regular_file(folder / (std::string(name) + ".svg"), ignored);
}

std::optional<Vec2> SvgNativeSize(std::string_view doc, std::string& reason)
{
    return ParseSize(doc, reason);
}

SpriteCatalog::SpriteCatalog(World& /*world*/) : spriteDirectory((AssetFolder() / "sprites").string()) {}

// Sizes and index both belong to the old folder, so they go together; the new index is read on the
// next lookup.
void SpriteCatalog::SetSpriteDirectory(std::string directory)
{
    spriteDirectory = std::move(directory);
    sizes.clear();
    index.reset();
    indexRead = false;
}

// `indexRead` tells "not looked yet" from "looked, and there is none"; without it a folder of SVG
// files would be checked again on each call. Once read, the index is kept even if its file
// changes.
const SpriteIndex* SpriteCatalog::Index()
{
    if (!indexRead) {
        index = ReadSpriteIndex(spriteDirectory);
        indexRead = true;
    }
    return index.get();
}

// The reference points into the held index or to a shared empty list, so do not keep it across
// SetSpriteDirectory.
const std::vector<int>& SpriteCatalog::PreparedSizes(std::string_view sprite)
{
    static const std::vector<int> none;
    const SpriteIndex* prepared = Index();
    if (prepared == nullptr) {
        return none;
    }
    const auto it = prepared->find(std::string(sprite));
    return it == prepared->end() ? none : it->second.longSides;
}

// Only builds the text of the path; whether the file exists is not checked.
std::string SpriteCatalog::PathOf(std::string_view sprite) const
{
    return spriteDirectory + "/" + std::string(sprite) + ".svg";
}

Vec2 SpriteCatalog::NativeSize(std::string_view sprite)
{
    if (sprite.empty()) {
        return {};
    }
    const std::string key(sprite);
    if (const auto it = sizes.find(key); it != sizes.end()) {
        return it->second;
    }
    Vec2 size;
    // With an index in place a name it lacks is unknown, even if an SVG file of that name lies in
    // the folder.
    if (const SpriteIndex* prepared = Index()) {
        if (const auto it = prepared->find(key); it != prepared->end()) {
            size = it->second.native;
        } else {
            LogLine("Sprite " + key + ": not among the prepared sprites in " + spriteDirectory);
        }
        sizes.emplace(key, size);
        return size;
    }
    std::ifstream in(PathOf(sprite), std::ios::binary);
    if (!in) {
        LogLine("Sprite " + key + ": no file " + PathOf(sprite));
    } else {
        std::ostringstream content;
        content << in.rdbuf();
        const std::string doc = content.str();
        std::string reason;
        if (doc.size() > MAX_SVG_BYTES) {
            LogLine("Sprite " + key + ": file too large");
        } else if (const auto parsed = ParseSize(doc, reason)) {
            size = *parsed;
        } else {
            LogLine("Sprite " + key + ": " + reason);
        }
    }
    // A failed lookup is stored as (0, 0) too, so a missing sprite is logged once and not at every
    // layout.
    sizes.emplace(key, size);
    return size;
}

// Both parsers accept positive sizes only, so a zero size can stand for "unknown". The first
// question about a missing sprite also logs it.
bool SpriteCatalog::Exists(std::string_view sprite)
{
    const Vec2 size = NativeSize(sprite);
    return size.x > 0.0f && size.y > 0.0f;
}

} // namespace engine
