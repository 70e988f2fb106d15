#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace crashtest {

// The game binary run headless with a script on a data folder, as a user
// would start it, with its output read line by line. It ends by itself or
// by SIGKILL, the way phones and desktops end programs.
class GameProcess final {
public:
    // Starts build/bin/skyfleet --headless --data-dir DIR --script FILE --clock CLOCK,
    // with the environment settings ("NAME=value") added to its own.
    GameProcess(const std::filesystem::path& dataDir, const std::filesystem::path& script, const std::string& clock,
                const std::vector<std::string>& environment = {});
    // Kills it if it still runs.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Reads until `count` whole lines have arrived; false when the process
    // ended first or the time ran out.
    [[nodiscard]] bool WaitForLines(std::size_t count, std::chrono::milliseconds timeout);
    // Keeps reading for the span, so that a full pipe never holds the game up.
    void ReadFor(std::chrono::microseconds span);
    // Ends it with SIGKILL now and reads what it wrote. True when the kill
    // ended it, false when it had already ended by itself.
    bool Kill();
    // Waits until it ends by itself and reads what it wrote; its exit status
    // (-1 when a signal ended it).
    int Wait();
    // Every whole line written so far.
    [[nodiscard]] const std::vector<std::string>& Lines() const { return lines; }

private:
    // Reads what is there, waiting at most `wait`; false at the end of the output.
    bool Read(std::chrono::milliseconds wait);
    void ReadToEnd();

    pid_t pid = -1;
    int output = -1;
    bool ended = false;
    std::string partial;
    std::vector<std::string> lines;
};

// Files a data folder's store was moved aside as (damaged, rolled back,
// wrong key, before an import), by name; its backups are not among them.
[[nodiscard]] std::vector<std::string> KeptAside(const std::filesystem::path& dataDir);

} // namespace crashtest
