#include "engine/core/Log.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace engine {

void Log::Write(std::string_view line)
{
    if (lines.size() >= MAX_LINES) {
        lines.pop_front();
    }
    lines.emplace_back(line);
    if (echoToStderr) {
        std::cerr << line << '\n';
    }
    if (!file.is_open()) {
        return;
    }
    // A line longer than the whole file's room still goes into a file of its own.
    if (fileBytes > 0 && fileBytes + line.size() + 1 > MAX_FILE_BYTES) {
        Rotate();
    }
    file << line << '\n';
    file.flush();
    fileBytes += line.size() + 1;
}

void Log::SetFile(const std::string& path)
{
    file.close();
    filePath = path;
    fileBytes = 0;
    if (path.empty()) {
        return;
    }
    file.open(path, std::ios::app);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    fileBytes = error ? 0 : size;
}

void Log::Rotate()
{
    file.close();
    std::error_code error;
    std::filesystem::rename(filePath, filePath + ".1", error);
    // Where the old file cannot be moved, starting it over still keeps it bounded.
    file.open(filePath, std::ios::trunc);
    fileBytes = 0;
}

Log& PlatformLog()
{
    static Log log;
    return log;
}

void LogLine(std::string_view line)
{
    PlatformLog().Write(line);
}

} // namespace engine
