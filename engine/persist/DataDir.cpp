/*
 * Picks the player's data folder from the first source that names one, then creates it along with
 * any missing parents.
 */
#include "engine/persist/DataDir.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

// Unset and empty look the same to the caller, so an empty variable falls through to the next
// source.
std::optional<std::string> Environment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::filesystem::path ChooseDataDir(const std::optional<std::string>& fromCommandLine)
{
    if (fromCommandLine && !fromCommandLine->empty()) {
        return *fromCommandLine;
    }
    if (auto dir = Environment("SKYFLEET_DATA_DIR")) {
        return *dir;
    }
    if (auto xdg = Environment("XDG_DATA_HOME")) {
        return std::filesystem::path(*xdg) / "skyfleet";
    }
    if (auto home = Environment("HOME")) {
        return std::filesystem::path(*home) / ".local" / "share" / "skyfleet";
    }
    // With no source at all, the folder is relative to the working directory.
    return std::filesystem::path(".skyfleet");
}

} // namespace

std::filesystem::path ResolveDataDir(std::optional<std::string> fromCommandLine)
{
    const std::filesystem::path dir = ChooseDataDir(fromCommandLine);
    std::error_code ec;
    // The error_code overload reports failure without throwing; a folder that already exists is no
    // error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        LogLine("Could not create the data folder " + dir.string() + ": " + ec.message());
    }
    return dir;
}

} // namespace engine
