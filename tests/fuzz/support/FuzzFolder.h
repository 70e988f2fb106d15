#pragma once

// What the fuzz targets share: a scratch folder of this process's own, made
// once, and the input written into it as a file; the log kept quiet.

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

// temp/skyfleet-fuzz-<what>-<pid>, created on first use.
inline std::filesystem::path ScratchFolder(std::string_view what)
{
    engine::PlatformLog().SetEchoToStderr(false);
    auto folder = std::filesystem::temp_directory_path() /
                  ("skyfleet-fuzz-" + std::string(what) + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

// Replace the file's content by the input.
inline void WriteInput(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace fuzz
