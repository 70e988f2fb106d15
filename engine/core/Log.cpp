/*
 * Keeps each line in memory and copies it to standard error and an appended file when those are
 * on.
 */
#include "engine/core/Log.h"

#include <iostream>

namespace engine {

void Log::Write(std::string_view line)
{
    lines.emplace_back(line);
    if (echoToStderr) {
        std::cerr << line << '\n';
    }
    if (file.is_open()) {
        file << line << '\n';
        // Flushing per line keeps text from being lost in the buffer on a crash.
        file.flush();
    }
}

void Log::SetFile(const std::string& path)
{
    file.close();
    if (!path.empty()) {
        file.open(path, std::ios::app);
    }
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
