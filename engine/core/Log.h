#pragma once

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The platform log: plain lines without levels, to stderr, to an optional
// file, and kept in memory so tests and the script driver can read them.
class Log final {
public:
    // Append one line (a trailing newline is added; embedded ones are kept).
    void Write(std::string_view line);

    // Also append every following line to this file; an empty path stops it.
    void SetFile(const std::string& path);

    // Whether lines also go to stderr (on by default; tests turn it off).
    void SetEchoToStderr(bool echo) { echoToStderr = echo; }

    // Every line written since the last Clear().
    [[nodiscard]] const std::vector<std::string>& Lines() const { return lines; }

    void Clear() { lines.clear(); }

private:
    std::vector<std::string> lines;
    std::ofstream file;
    bool echoToStderr = true;
};

// The log the running app writes to; always valid.
Log& PlatformLog();

// Shorthand for PlatformLog().Write(line).
void LogLine(std::string_view line);

} // namespace engine
