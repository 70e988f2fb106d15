#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <fstream>
#include <string>
#include <string_view>

namespace engine {

// The platform log: plain lines without levels, to stderr, to an optional
// file, and the latest kept in memory so tests and the script driver can
// read them. Neither grows without end: memory keeps the last MAX_LINES, and
// the file, once past MAX_FILE_BYTES, becomes FILE.1 (replacing an older
// one) and a new FILE starts.
class Log final {
public:
    static constexpr std::size_t MAX_LINES = 1000;
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1 << 20;

    // Append one line (a trailing newline is added; embedded ones are kept).
    void Write(std::string_view line);

    // Also append every following line to this file; an empty path stops it.
    void SetFile(const std::string& path);

    // Whether lines also go to stderr (on by default; tests turn it off).
    void SetEchoToStderr(bool echo) { echoToStderr = echo; }

    // The last MAX_LINES lines written since the last Clear(), oldest first.
    [[nodiscard]] const std::deque<std::string>& Lines() const { return lines; }

    void Clear() { lines.clear(); }

private:
    // Moves the full file aside and starts a new one.
    void Rotate();

    std::deque<std::string> lines;
    std::ofstream file;
    std::string filePath;
    std::uintmax_t fileBytes = 0; // what the file holds, ours and what was there before
    bool echoToStderr = true;
};

// The log the running app writes to; always valid.
Log& PlatformLog();

// Shorthand for PlatformLog().Write(line).
void LogLine(std::string_view line);

} // namespace engine
