/*
 * Starts the game as a child process with its standard output on a pipe and collects that output
 * as whole lines. Read alone takes bytes from the pipe; the other readers loop on it, each with
 * its own limit. The ended flag means there is no child left to reap, so once Kill or Wait has
 * reaped it, neither touches the pid again.
 */
#include "game_driver/GameProcess.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crashtest {

GameProcess::GameProcess(const std::filesystem::path& dataDir, const std::filesystem::path& script,
                         const std::string& clock, const std::vector<std::string>& environment)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        ended = true;
        return;
    }
    const std::string binary = std::string(SKYFLEET_BIN_DIR) + "/skyfleet";
    const std::string dir = dataDir.string();
    const std::string file = script.string();
    pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        for (const std::string& setting : environment) {
            putenv(const_cast<char*>(setting.c_str())); // the child's own copy, until exec
        }
        execl(binary.c_str(), binary.c_str(), "--headless", "--ads-fill", "0", "--data-dir", dir.c_str(), "--script",
              file.c_str(), "--clock", clock.c_str(), static_cast<char*>(nullptr));
        // When exec fails, _exit skips the exit handlers and buffers copied from the parent; 127
        // then reaches Wait as the exit status.
        _exit(127);
    }
    // The pipe reports its end only when every write end is closed, so with this one open
    // ReadToEnd would never finish.
    close(pipeEnds[1]);
    output = pipeEnds[0];
    if (pid < 0) {
        ended = true;
    }
}

GameProcess::~GameProcess()
{
    if (!ended) {
        Kill();
    }
    if (output >= 0) {
        close(output);
    }
}

bool GameProcess::Read(std::chrono::milliseconds wait)
{
    pollfd ready{output, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(wait.count()));
    // A timeout or an interrupting signal still counts as open output: the caller loops and checks
    // its own deadline.
    if (polled <= 0) {
        return polled == 0 || errno == EINTR;
    }
    std::array<char, 65536> buffer{};
    const ssize_t got = read(output, buffer.data(), buffer.size());
    if (got <= 0) {
        return false;
    }
    partial.append(buffer.data(), static_cast<std::size_t>(got));
    // One read can bring several lines or a piece of one: "a\nb\nc" adds a and b, and c stays in
    // partial until its newline comes.
    for (std::size_t newline; (newline = partial.find('\n')) != std::string::npos;) {
        lines.push_back(partial.substr(0, newline));
        partial.erase(0, newline + 1);
    }
    return true;
}

void GameProcess::ReadToEnd()
{
    while (output >= 0 && Read(std::chrono::milliseconds(1000))) {
    }
}

bool GameProcess::WaitForLines(std::size_t count, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (lines.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || output < 0 || !Read(left)) {
            return lines.size() >= count;
        }
    }
    return true;
}

void GameProcess::ReadFor(std::chrono::microseconds span)
{
    const auto deadline = std::chrono::steady_clock::now() + span;
    for (auto now = std::chrono::steady_clock::now(); now < deadline; now = std::chrono::steady_clock::now()) {
        // This rounds down: a span of 1500 microseconds waits 1 ms, then polls without waiting
        // until the deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        if (output < 0 || !Read(left)) {
            return; // the output has ended: nothing left to hold up
        }
    }
}

bool GameProcess::Kill()
{
    if (ended) {
        return false;
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ended = true;
    ReadToEnd();
    // A child that had exited before the signal still reports its own exit here, which makes the
    // result false.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int GameProcess::Wait()
{
    if (ended) {
        return -1;
    }
    // Reading comes before waitpid, because a child blocked on a full pipe would never exit.
    ReadToEnd();
    int status = 0;
    waitpid(pid, &status, 0);
    ended = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> KeptAside(const std::filesystem::path& dataDir)
{
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        const std::string name = entry.path().filename().string();
        // The trailing dot leaves out the live prefs.db itself.
        if (name.starts_with("prefs.db.") && !name.starts_with("prefs.db.bak")) {
            kept.push_back(name);
        }
    }
    return kept;
}

} // namespace crashtest
