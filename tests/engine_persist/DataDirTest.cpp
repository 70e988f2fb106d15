/*
 * Checks that ResolveDataDir picks and creates the data folder from the command line and the
 * environment, and that DataDirLock lets one holder at a time have a folder. The folder cases
 * change the environment of the whole process, so SetUp records the variables and TearDown puts
 * them back. The lock cases read both the note in the lock file and the refusal text.
 */
#include "engine/persist/DataDir.h"

#include "PersistTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Restores the variables the folder choice reads.
class DataDirTest : public persist_test::PersistTest {
protected:
    void SetUp() override
    {
        PersistTest::SetUp();
        for (const char* name : NAMES) {
            const char* value = std::getenv(name);
            // Unset and empty are kept apart, so TearDown can remove a variable instead of leaving
            // it empty. The value is copied because a later setenv may invalidate what getenv
            // returned.
            saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }

    void TearDown() override
    {
        for (const auto& [name, value] : saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        PersistTest::TearDown();
    }

    static void Put(const char* name, const std::optional<std::string>& value)
    {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    // A variable changed through Put has to be listed here, or its new value leaks into later
    // tests.
    static constexpr const char* NAMES[] = {"SKYFLEET_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(DataDirTest, CommandLineThenEnvironmentThenXdgThenHome)
{
    const std::string root = dir.string();
    // The rows drop the sources one after another. The first two are used as they stand, while
    // XDG_DATA_HOME gets /skyfleet and HOME gets /.local/share/skyfleet appended. An empty value
    // counts as not given, so the third row falls through to the environment. The last row uses
    // home2 because the row before it has already made the folder under home.
    const struct {
        std::optional<std::string> commandLine;
        std::optional<std::string> dataDir;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;
    } cases[] = {
        {root + "/cli", root + "/env", root + "/xdg", root + "/home", root + "/cli"},
        {std::nullopt, root + "/env", root + "/xdg", root + "/home", root + "/env"},
        {std::string(), root + "/env", root + "/xdg", root + "/home", root + "/env"},
        {std::nullopt, std::nullopt, root + "/xdg", root + "/home", root + "/xdg/skyfleet"},
        {std::nullopt, std::string(), std::string(), root + "/home", root + "/home/.local/share/skyfleet"},
        {std::nullopt, std::nullopt, std::nullopt, root + "/home2", root + "/home2/.local/share/skyfleet"},
    };
    for (const auto& c : cases) {
        Put("SKYFLEET_DATA_DIR", c.dataDir);
        Put("XDG_DATA_HOME", c.xdg);
        Put("HOME", c.home);
        const auto resolved = engine::ResolveDataDir(c.commandLine);
        EXPECT_EQ(resolved, std::filesystem::path(c.expected));
        EXPECT_TRUE(std::filesystem::is_directory(resolved)) << resolved;
    }
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(DataDirTest, AFolderThatCannotBeMadeIsReportedAndStillReturned)
{
    // A regular file as the parent makes creation fail even for root, which a missing write
    // permission would not.
    persist_test::WriteBytes(dir / "file", "x");
    const auto resolved = engine::ResolveDataDir((dir / "file" / "data").string());
    EXPECT_EQ(resolved, dir / "file" / "data");
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find("Could not create the data folder"), std::string::npos);
}

TEST_F(DataDirTest, OneHolderAtATimeAndTheRefusalNamesFolderAndHolder)
{
    std::string refusal;
    {
        // The lock lasts as long as this object, so it needs a name: a temporary would let go at
        // the end of the statement.
        const auto held = engine::DataDirLock::Take(dir, "save import", refusal);
        ASSERT_TRUE(held.has_value());
        EXPECT_EQ(persist_test::ReadBytes(dir / engine::DATA_DIR_LOCK_FILE),
            "pid " + std::to_string(getpid()) + " save import\n");

        EXPECT_FALSE(engine::DataDirLock::Take(dir, "game", refusal).has_value());
        EXPECT_NE(refusal.find(dir.string()), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("(the save import, pid " + std::to_string(getpid()) + ")"), std::string::npos) << refusal;
        // The refused one wrote nothing over the holder's note.
        EXPECT_EQ(persist_test::ReadBytes(dir / engine::DATA_DIR_LOCK_FILE),
            "pid " + std::to_string(getpid()) + " save import\n");
    }
    EXPECT_TRUE(engine::DataDirLock::Take(dir, "game", refusal).has_value()) << "let go with its holder";
}

TEST_F(DataDirTest, AKilledHolderFreesTheFolder)
{
    // Carries one byte from the child after its Take has returned, so the parent does not try
    // before the folder is held.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        std::string ignored;
        const auto held = engine::DataDirLock::Take(dir, "game", ignored);
        const char mark = held ? 'y' : 'n';
        (void)!write(ready[1], &mark, 1);
        pause();
        _exit(0);
    }
    char mark = 0;
    ASSERT_EQ(read(ready[0], &mark, 1), 1);
    ASSERT_EQ(mark, 'y');
    std::string refusal;
    EXPECT_FALSE(engine::DataDirLock::Take(dir, "game", refusal).has_value());
    EXPECT_NE(refusal.find("(the game, pid " + std::to_string(child) + ")"), std::string::npos) << refusal;
    kill(child, SIGKILL);
    // SIGKILL runs no destructor, so the release has to come from the process ending. Waiting for
    // that end keeps the next Take from racing it.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(engine::DataDirLock::Take(dir, "game", refusal).has_value());
}

} // namespace
