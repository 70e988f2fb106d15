// The log stays bounded however long the game runs: memory keeps the latest
// lines, the file is rotated with one older file kept.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// Reads until getline fails. A file that can't be opened gives an empty vector, not an error, so
// callers must check for emptiness themselves. The newlines are stripped, so lines compare
// directly with the strings passed to Write.
std::vector<std::string> LinesOf(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class LogTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    engine::Log log;

    void SetUp() override
    {
        log.SetEchoToStderr(false);
        std::random_device seed;
        // The random suffix keeps test processes that run at the same time out of each other's
        // directory.
        dir = std::filesystem::temp_directory_path() / ("skyfleet-log-" + std::to_string(seed()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        // The log is pointed away from the file before the directory goes: Windows refuses to
        // delete a file that is still open.
        log.SetFile("");
        std::filesystem::remove_all(dir);
    }
};

TEST_F(LogTest, MemoryKeepsTheLatestLinesOldestFirst)
{
    const std::size_t written = engine::Log::MAX_LINES * 2 + 500;
    for (std::size_t i = 0; i < written; ++i) {
        log.Write("line " + std::to_string(i));
    }
    ASSERT_EQ(log.Lines().size(), engine::Log::MAX_LINES);
    EXPECT_EQ(log.Lines().front(), "line " + std::to_string(written - engine::Log::MAX_LINES));
    EXPECT_EQ(log.Lines().back(), "line " + std::to_string(written - 1));
    log.Clear();
    log.Write("after");
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(LogTest, AFullFileMovesAsideWithOneOlderKeptAndNoLineLost)
{
    const auto path = dir / "skyfleet.log";
    // A file left by an earlier run, nearly full: its size counts.
    const std::string earlier(engine::Log::MAX_FILE_BYTES - 100, 'e');
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // SetFile is called. With the newline the file is 99 bytes short of the limit, and the first
    // line written below, over 1000 bytes, can't fit.
    std::ofstream(path) << earlier << '\n';
    log.SetFile(path.string());

    const std::string filler(1000, 'x');
    std::vector<std::string> written;
    // Enough for two rotations past the first.
    for (std::size_t i = 0; written.size() * filler.size() < 2 * engine::Log::MAX_FILE_BYTES + 5000; ++i) {
        written.push_back(std::to_string(i) + " " + filler);
        log.Write(written.back());
    }

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        files.push_back(entry.path().filename().string());
        EXPECT_LE(std::filesystem::file_size(entry.path()), engine::Log::MAX_FILE_BYTES) << files.back();
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"skyfleet.log", "skyfleet.log.1"}));

    // The two files hold the latest lines in order, the older file first.
    auto kept = LinesOf(path.string() + ".1");
    const auto current = LinesOf(path);
    kept.insert(kept.end(), current.begin(), current.end());
    ASSERT_FALSE(current.empty());
    ASSERT_LE(kept.size(), written.size());
    // The kept lines are matched against the same number of lines at the end of written, so a line
    // lost or doubled at the seam shifts the rest and fails. The size check above keeps the
    // iterator from stepping before the beginning.
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), written.end() - static_cast<std::ptrdiff_t>(kept.size())))
        << "the latest lines, none lost between the files";
    EXPECT_EQ(current.back(), written.back());
    EXPECT_NE(kept.front(), std::string(earlier)) << "the earlier run's file went with the first rotation";
}

} // namespace
