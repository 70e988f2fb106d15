/*
 * Supplies the non-template code behind the data file readers: asset text lookup, range rules and
 * error wording. ReadAssetText consults the in-memory overrides before the disk, and ReadAssetData
 * parses whatever it returns, so an override passes the same checks as a file. Setting or clearing
 * one does not touch values already read.
 */
#include "engine/persist/DataFile.h"

#include "engine/core/Platform.h"
#include "engine/format/NumberFormat.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <iterator>
#include <sstream>

namespace engine {

std::string DataError::Message() const
{
    return pointer.empty() ? file + ": " + problem : file + " " + pointer + ": " + problem;
}

void DataCheck::Require(bool holds, std::string_view pointer, std::string_view problem)
{
    if (!holds && !broken) {
        broken = json_detail::Mismatch{std::string(pointer), std::string(problem)};
    }
}

void DataCheck::AtLeast(std::string_view pointer, double value, double low)
{
    // NaN fails the comparison and so breaks the rule; Above behaves alike.
    Require(value >= low, pointer, "must be at least " + format::FormatGeneral(low, 15));
}

void DataCheck::Above(std::string_view pointer, double value, double low)
{
    Require(value > low, pointer, "must be more than " + format::FormatGeneral(low, 15));
}

namespace data_detail {

namespace {
std::map<std::string, std::string, std::less<>>& Overrides()
{
    static std::map<std::string, std::string, std::less<>> overrides;
    return overrides;
}
} // namespace

std::optional<std::string> ReadAssetText(std::string_view name)
{
    if (const auto it = Overrides().find(name); it != Overrides().end()) {
        return it->second;
    }
    std::ifstream in(AssetFolder() / name, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file gives an empty string, while nullopt means the file could not be opened.
    text << in.rdbuf();
    return std::move(text).str();
}

} // namespace data_detail

void OverrideAsset(std::string name, std::string text)
{
    data_detail::Overrides()[std::move(name)] = std::move(text);
}

void ClearAssetOverride(std::string_view name)
{
    // Erased by iterator, which needs no std::string built from the view; a name without an
    // override is ignored.
    if (const auto it = data_detail::Overrides().find(name); it != data_detail::Overrides().end()) {
        data_detail::Overrides().erase(it);
    }
}

void ClearAssetOverrides()
{
    data_detail::Overrides().clear();
}

} // namespace engine
