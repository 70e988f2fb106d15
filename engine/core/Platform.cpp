#include "engine/core/Platform.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace engine {

void Platform::OpenURL(const std::string& url)
{
    openedUrls.push_back(url);
    LogLine("Open URL: " + url);
    if (urlOpener) {
        urlOpener(url);
    }
}

void Platform::SetScreenSize(int width, int height)
{
    // A zero-sized screen (a minimised window) would divide by zero in the fitting.
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

namespace {

// Written last when the build prepares the folder: a folder without it is
// not one (or was left half-made).
constexpr const char* ASSET_STAMP = "skyfleet-assets";

std::filesystem::path DefaultAssetFolder()
{
    if (const char* env = std::getenv("SKYFLEET_ASSETS"); env != nullptr && *env != '\0') {
        return env;
    }
#ifdef SKYFLEET_WEB_ASSETS
    // In a page, and under node, the executable is no file of ours.
    return SKYFLEET_WEB_ASSETS;
#endif
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : AssetFolderBeside(executable);
}

std::filesystem::path& Folder()
{
    static std::filesystem::path folder = DefaultAssetFolder();
    return folder;
}

} // namespace

const std::filesystem::path& AssetFolder()
{
    return Folder();
}

void SetAssetFolder(std::filesystem::path folder)
{
    Folder() = std::move(folder);
}

std::filesystem::path AssetFolderBeside(const std::filesystem::path& executable)
{
    return (executable.parent_path().parent_path() / "share" / "skyfleet").lexically_normal();
}

std::string CheckAssetFolder(const std::filesystem::path& folder)
{
    if (folder.empty()) {
        return "the folder of its assets is unknown (give it with --assets DIR)";
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return "no assets folder " + folder.string() + " (give another with --assets DIR)";
    }
    if (!std::filesystem::is_regular_file(folder / ASSET_STAMP, error)) {
        return folder.string() + " is not a prepared assets folder: it has no " + ASSET_STAMP +
               " file (the build writes one; give another folder with --assets DIR)";
    }
    return {};
}

} // namespace engine
