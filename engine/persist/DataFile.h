#pragma once

#include "engine/persist/Json.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// What is wrong with a data file, said so that a designer finds it:
// "assets/data/levels.json /rewards/3/amount: must be at least 1".
struct DataError final {
    std::string file;
    std::string pointer; // the JSON pointer of the offending value; empty for the whole file
    std::string problem;

    // The file, the pointer and the problem on one line.
    [[nodiscard]] std::string Message() const;
};

// Raised when a data file is used without having been checked and cannot be
// read: its values are never replaced by anything compiled in.
class DataFileError final : public std::runtime_error {
public:
    explicit DataFileError(const DataError& error) : std::runtime_error(error.Message()) {}
};

// The range rules of a record, past what its types say. A record declares
// `void CheckData(const Record&, engine::DataCheck&)` in its own namespace;
// the reader calls it after the types have been checked. The first broken
// rule is the one reported.
class DataCheck final {
public:
    // Record the problem at that JSON pointer unless `holds` (or a rule failed already).
    void Require(bool holds, std::string_view pointer, std::string_view problem);
    // Require value >= low.
    void AtLeast(std::string_view pointer, double value, double low);
    // Require value > low.
    void Above(std::string_view pointer, double value, double low);
    // The first broken rule, if any.
    [[nodiscard]] const std::optional<json_detail::Mismatch>& Broken() const { return broken; }

private:
    std::optional<json_detail::Mismatch> broken;
};

// A data file's record, or why there is none.
template <class T>
struct DataRead final {
    std::optional<T> value;
    DataError error; // meaningful when there is no value
};

namespace data_detail {

template <class T>
concept HasCheck = requires(const T& record, DataCheck& check) { CheckData(record, check); };

// The text of an asset file, or nullopt when it cannot be read.
[[nodiscard]] std::optional<std::string> ReadAssetText(std::string_view name);

} // namespace data_detail

// Let `text` stand in for the asset file `name` ("data/planes.json") from now
// on, for what-if runs; the data files read it at their next Reload.
void OverrideAsset(std::string name, std::string text);
// The asset file `name` reads from disk again (at its data file's next Reload).
void ClearAssetOverride(std::string_view name);
// Every asset file reads from disk again (at each data file's next Reload).
void ClearAssetOverrides();

// Read a data file's text as a T: valid JSON, every field of every record
// present with its type, no field the record does not declare, then the
// record's own rules (CheckData). `file` names the file in the message.
template <class T>
[[nodiscard]] DataRead<T> ReadDataText(std::string_view text, std::string file)
{
    DataRead<T> read;
    read.error.file = std::move(file);
    JsonTextProblem refused;
    const auto node = ReadJsonText<JsonNode>(text, refused);
    if (!node) {
        read.error.pointer = std::move(refused.pointer);
        read.error.problem = std::move(refused.problem);
        return read;
    }
    if (auto mismatch = json_detail::FindMismatch<T>(*node, {}, json_detail::UnknownMembers::Refused)) {
        read.error.pointer = std::move(mismatch->pointer);
        read.error.problem = std::move(mismatch->problem);
        return read;
    }
    T value = node->template get<T>();
    if constexpr (data_detail::HasCheck<T>) {
        DataCheck check;
        CheckData(value, check);
        if (const auto& broken = check.Broken()) {
            read.error.pointer = broken->pointer;
            read.error.problem = broken->problem;
            return read;
        }
    }
    read.value = std::move(value);
    return read;
}

// Read the asset file `name` (relative to the asset folder, "data/levels.json")
// as ReadDataText does; messages name it "assets/<name>".
template <class T>
[[nodiscard]] DataRead<T> ReadAssetData(std::string_view name)
{
    std::string file = "assets/" + std::string(name);
    const auto text = data_detail::ReadAssetText(name);
    if (!text) {
        DataRead<T> read;
        read.error = DataError{std::move(file), {}, "cannot be read"};
        return read;
    }
    return ReadDataText<T>(*text, std::move(file));
}

// One data file of the game, read when first used and kept for the run.
template <class T>
class DataFile final {
public:
    explicit DataFile(std::string assetName) : name(std::move(assetName)) {}

    // The file's values, read on first use. Throws DataFileError when the file
    // is unusable; a game checks its files at start (Reload) so that it never does.
    [[nodiscard]] const T& Get()
    {
        if (!values) {
            if (auto error = Reload()) {
                throw DataFileError(*error);
            }
        }
        return *values;
    }
    // Read the file again. New values replace the old; when the file is
    // unusable the old ones stay and the problem is returned.
    std::optional<DataError> Reload()
    {
        DataRead<T> read = ReadAssetData<T>(name);
        if (!read.value) {
            return std::move(read.error);
        }
        values = std::move(read.value);
        return std::nullopt;
    }
    // Use these values instead of the file's until the next Reload (tests).
    void Set(T replacement) { values = std::move(replacement); }
    // The asset name, "data/levels.json".
    [[nodiscard]] const std::string& Name() const { return name; }

private:
    std::string name;
    std::optional<T> values;
};

// Reads like the fixed array it stands for; every use looks the value up in
// the current values of a data file, so a reload is seen at once.
template <class Value, std::size_t (*Size)(), Value (*At)(std::size_t)>
struct DataArray final {
    // The value at index i; i below size().
    [[nodiscard]] Value operator[](std::size_t i) const { return At(i); }
    // How many values the file holds.
    [[nodiscard]] std::size_t size() const { return Size(); }
};

// Reads like the constant it stands for, looked up at every use.
template <class Value, Value (*Get)()>
struct DataValue final {
    // The current value.
    operator Value() const { return Get(); }
};

} // namespace engine
