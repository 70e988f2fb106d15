#pragma once

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace persist_test {

// A fresh folder per test and a quiet, empty platform log.
class PersistTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyfleet-persist-XXXXXX").string();
        // mkdtemp replaces the X characters inside the string itself, so pattern holds the real
        // folder name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::PlatformLog().SetEchoToStderr(false);
        engine::PlatformLog().Clear();
    }

    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        engine::PlatformLog().Clear();
    }

    [[nodiscard]] static const auto& LogLines() { return engine::PlatformLog().Lines(); }

    std::filesystem::path dir;
};

inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty text.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs body in a child process and returns its exit code (-signal if killed).
inline int RunInChild(const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Lets this process grow files only up to `bytes`, as a full disk would
// stop it (a write past it fails instead of raising SIGXFSZ); the limit it had.
inline rlim_t LimitFileSize(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t before = limit.rlim_cur;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    return before;
}

} // namespace persist_test
