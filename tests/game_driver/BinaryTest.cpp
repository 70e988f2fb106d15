#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>

namespace {

// Runs the game binary as a user would and returns its exit status.
int RunSkyfleet(const std::string& arguments, std::string& output)
{
    const std::string command = std::string(SKYFLEET_BIN_DIR) + "/skyfleet " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class BinaryTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override
    {
        std::random_device seed;
        dir = std::filesystem::temp_directory_path() / ("skyfleet-bin-" + std::to_string(seed()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Script(const std::string& text)
    {
        const auto path = dir / "script.txt";
        std::ofstream(path) << text;
        return path.string();
    }
};

TEST_F(BinaryTest, MalformedScript_ExitsWithStatusTwoNamingTheLine)
{
    std::string output;
    const int status =
        RunSkyfleet("--headless --ads-fill 0 --data-dir " + (dir / "data").string() + " --script " + Script("dump\nbogus\n"), output);
    EXPECT_EQ(status, 2);
    EXPECT_NE(output.find("line 2"), std::string::npos) << output;
    EXPECT_EQ(output.find("\"balances\""), std::string::npos) << "nothing ran";
}

TEST_F(BinaryTest, HeadlessScript_PrintsItsDumpWithTheGivenClock)
{
    std::string output;
    const int status = RunSkyfleet("--headless --ads-fill 0 --data-dir " + (dir / "data").string() + " --clock \"2026-12-24 09:00:00\"" +
                                       " --script " + Script("click BuyButton\ndump\n"),
                                   output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("\"buyPrice\":\"53\""), std::string::npos) << output;
}

TEST_F(BinaryTest, CommandThatCannotBeCarriedOut_ExitsWithStatusOne)
{
    std::string output;
    const int status = RunSkyfleet(
        "--headless --ads-fill 0 --data-dir " + (dir / "data").string() + " --script " + Script("click NoSuchButton\ndump\n"), output);
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("line 1"), std::string::npos) << output;
    EXPECT_EQ(output.find("\"balances\""), std::string::npos) << "the script stopped there";
}

TEST_F(BinaryTest, BadArguments_AreRefusedWithUsage)
{
    for (const char* args : {"--frobnicate", "--clock tomorrow --headless", "--scene -1", "--data-dir", "--ads-fill 1.5",
                             "--ads-fill many", "--ads-fill"}) {
        std::string output;
        EXPECT_EQ(RunSkyfleet(args, output), 2) << args;
        EXPECT_NE(output.find("usage"), std::string::npos) << args << ": " << output;
    }
}

TEST_F(BinaryTest, Help_ListsTheAdsFillRate)
{
    std::string output;
    EXPECT_EQ(RunSkyfleet("--help", output), 0);
    EXPECT_NE(output.find("--ads-fill RATE"), std::string::npos) << output;
}

} // namespace
