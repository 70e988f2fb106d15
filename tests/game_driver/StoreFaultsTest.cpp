// The game binary on a data folder that misbehaves: held by another program,
// on a disk that fills or turns read-only, with a damaged store. What the
// player had is never lost, and the player is told what the game does.

#include "game_driver/GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using crashtest::GameProcess;

constexpr const char* CLOCK = "2026-06-01 12:00:00";

std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        files.emplace(entry.path().filename().string(), ReadFile(entry.path()));
    }
    return files;
}

struct Outcome {
    int status = -1;
    std::string output; // stdout and stderr together
};

class StoreFaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "skyfleet-faults-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        data = dir / "data";
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    fs::path Script(const std::string& name, const std::string& text) const
    {
        const fs::path file = dir / name;
        std::ofstream(file) << text;
        return file;
    }

    // Runs the binary with these arguments (and environment settings before it).
    static Outcome Run(const std::string& arguments, const std::string& environment = "")
    {
        const std::string command =
            environment + " " + std::string(SKYFLEET_BIN_DIR) + "/skyfleet " + arguments + " 2>&1";
        Outcome outcome;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return outcome;
        }
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            outcome.output += buffer;
        }
        const int status = pclose(pipe);
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return outcome;
    }

    // A headless run of the script on the data folder.
    Outcome Play(const std::string& script, const std::string& environment = "") const
    {
        return Run("--headless --ads-fill 0 --data-dir " + data.string() + " --clock \"" + CLOCK + "\" --script "
                + Script("play.txt", script).string(),
            environment);
    }

    fs::path dir;
    fs::path data;
};

TEST_F(StoreFaultsTest, ASecondProgramOnAHeldFolderExitsFiveAndWritesNothing)
{
    ASSERT_EQ(Play("click BuyButton\nquit\n").status, 0);
    GameProcess holder(data, Script("hold.txt", "dump\nsleep 60\n"), CLOCK);
    ASSERT_TRUE(holder.WaitForLines(1, std::chrono::milliseconds(20000)));
    const auto before = Snapshot(data);

    const std::string folder = " --data-dir " + data.string();
    const struct {
        const char* name;
        std::string arguments;
    } seconds[] = {
        {"a game", "--headless --ads-fill 0" + folder + " --script " + Script("buy.txt", "click BuyButton\nquit\n").string()},
        {"a save import", "save import " + (dir / "save.txt").string() + folder},
        {"the simulator", "sim --hours 0.01 --no-progress" + folder},
    };
    std::ofstream(dir / "save.txt") << "not read";
    for (const auto& second : seconds) {
        SCOPED_TRACE(second.name);
        const Outcome refused = Run(second.arguments);
        EXPECT_EQ(refused.status, 5) << refused.output;
        EXPECT_NE(refused.output.find(data.string()), std::string::npos) << refused.output;
        EXPECT_NE(refused.output.find("(the game, pid "), std::string::npos) << refused.output;
        EXPECT_EQ(Snapshot(data), before) << "the refused program wrote into the folder";
    }

    // An export only reads, beside the game as it runs.
    const Outcome exported = Run("save export " + (dir / "out.txt").string() + folder);
    EXPECT_EQ(exported.status, 0) << exported.output;
    EXPECT_TRUE(holder.Kill());
    EXPECT_EQ(Play("quit\n").status, 0) << "a killed holder frees the folder";
}

} // namespace
