/*
 * Runs the built skyfleet program through a shell and checks what it shows outside: exit status
 * and printed text. Each test gets a temporary folder that holds its scripts and the game's data
 * folder, and builds a command line from them for one helper that returns the status and collects
 * the output. The statuses are told apart throughout: 0 for success, 1 for a command or import
 * that failed, 2 for bad arguments or an unusable script, 4 for unusable assets. Several tests
 * also look for the absence of a dump, to show that the game stopped before running it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// Runs the game binary as a user would and returns its exit status.
int RunSkyfleet(const std::string& arguments, std::string& output)
{
    // The shell splits the arguments, so a path with a blank in it would fall apart unless the
    // caller quotes it. Folding stderr into stdout lets the tests find error messages in the same
    // string as the dumps.
    const std::string command = std::string(SKYFLEET_BIN_DIR) + "/skyfleet " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    // A line longer than the buffer arrives in several pieces, which the appending joins again.
    // The caller's string is not cleared first, so one used for a second run still holds the text
    // of the first.
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code: an exit with 2 has to be unpacked to 2. An
    // end by signal gives -1, which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class BinaryTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override
    {
        std::random_device seed;
        // A random name keeps tests that run at the same time out of each other's folders.
        dir = std::filesystem::temp_directory_path() / ("skyfleet-bin-" + std::to_string(seed()));
        std::filesystem::create_directories(dir);
    }
    // remove_all deletes symbolic links themselves and does not follow them, so the assets linked
    // in by a test survive this.
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Script(const std::string& text)
    {
        // Each call overwrites the same file, so a script must have been run before the next is
        // written. The temporary stream closes at the end of its statement, so the text is on disk
        // before the path is returned.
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
    // The first line is a valid dump, yet no balances may appear: the whole script is checked
    // before its first command runs.
    EXPECT_EQ(status, 2);
    EXPECT_NE(output.find("line 2"), std::string::npos) << output;
    EXPECT_EQ(output.find("\"balances\""), std::string::npos) << "nothing ran";
}

TEST_F(BinaryTest, ScriptThatCannotBeRead_ExitsWithStatusTwoAndSaysWhy)
{
    const auto locked = dir / "locked.txt";
    std::ofstream(locked) << "dump\n";
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    const bool lockedIsUnreadable = !std::ifstream(locked).is_open(); // root reads it all the same
    // The cases fail at different points: /proc/self/mem can be opened, but reading from its start
    // fails, while the missing and the locked file fail on opening.
    const struct {
        const char* form;
        std::string path;
        const char* says;
    } cases[] = {
        {"a folder", dir.string(), "it is a folder"},
        {"a missing file", (dir / "no-such-script.txt").string(), "No such file"},
        {"a file whose read fails", "/proc/self/mem", "error"},
        {"a file without read permission", locked.string(), "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        if (c.path == locked.string() && !lockedIsUnreadable) {
            continue;
        }
        std::string output;
        const int status =
            RunSkyfleet("--headless --ads-fill 0 --data-dir " + (dir / "data").string() + " --script " + c.path, output);
        EXPECT_EQ(status, 2) << output;
        EXPECT_NE(output.find("Cannot read the script " + c.path + ": " ), std::string::npos) << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        // The cases share one data folder, so a store created by one would fail the later ones
        // too.
        EXPECT_FALSE(std::filesystem::exists(dir / "data" / "prefs.db")) << "nothing ran";
    }
}

TEST_F(BinaryTest, HeadlessScript_PrintsItsDumpWithTheGivenClock)
{
    std::string output;
    const int status = RunSkyfleet("--headless --ads-fill 0 --data-dir " + (dir / "data").string() + " --clock \"2026-12-24 09:00:00\"" +
                                       " --script " + Script("click BuyButton\ndump\n"),
                                   output);
    EXPECT_EQ(status, 0) << output;
    // The first plane costs 50 and a purchase raises the price to 53, so this shows that the click
    // bought exactly one.
    EXPECT_NE(output.find("\"buyPrice\":\"53\""), std::string::npos) << output;
}

TEST_F(BinaryTest, CommandThatCannotBeCarriedOut_ExitsWithStatusOne)
{
    std::string output;
    const int status = RunSkyfleet(
        "--headless --ads-fill 0 --data-dir " + (dir / "data").string() + " --script " + Script("click NoSuchButton\ndump\n"), output);
    // The script is well formed, so this is 1 and not the 2 of a malformed one: the missing button
    // shows only when the command runs.
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("line 1"), std::string::npos) << output;
    EXPECT_EQ(output.find("\"balances\""), std::string::npos) << "the script stopped there";
}

TEST_F(BinaryTest, BadArguments_AreRefusedWithUsage)
{
    for (const char* args : {"--frobnicate", "--clock tomorrow --headless", "--scene -1", "--data-dir", "--ads-fill 1.5",
                             "--ads-fill many", "--ads-fill", "--assets", "--assets ''"}) {
        std::string output;
        EXPECT_EQ(RunSkyfleet(args, output), 2) << args;
        EXPECT_NE(output.find("usage"), std::string::npos) << args << ": " << output;
    }
}

// A data or scene file the game cannot use stops it before anything runs,
// with status 4 and the file and the place named, whatever is wrong in it.
TEST_F(BinaryTest, AnUnusableDataOrSceneFile_StopsTheStartWithStatusFour)
{
    struct Case {
        const char* file; // below the assets folder
        const char* from;
        const char* to;
        const char* said;
    };
    // 5e400 and 1e400 are valid JSON numbers but exceed the largest double, about 1.8e308. The
    // place is counted from zero: /objects/6/position/1 is the second coordinate of the seventh
    // object.
    const Case cases[] = {
        {"data/economy.json", R"("basePrice": 50)", R"("basePrice": 5e400)",
         "Skyfleet cannot start: assets/data/economy.json /basePrice: is a number too large to hold: 5e400"},
        {"scenes/home.json", R"("position": [0, 0.2])", R"("position": [0, 1e400])",
         "Skyfleet cannot start: assets/scenes/home.json /objects/6/position/1: is a number too large to hold: 1e400"},
        {"scenes/home.json", R"({"type": "HomeController")", R"({"type": "NoSuchComponentXyz")",
         R"(Skyfleet cannot start: assets/scenes/home.json /objects/1/components/0/type: no component type "NoSuchComponentXyz")"},
    };
    // parent_path only drops the last component, so SKYFLEET_BIN_DIR must not end in a slash, or
    // this would stay inside the bin folder.
    const std::filesystem::path prepared = std::filesystem::path(SKYFLEET_BIN_DIR).parent_path() / "share" / "skyfleet";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        // The prepared assets, each folder linked but the one holding the edited file.
        const auto assets = dir / "assets";
        std::filesystem::remove_all(assets);
        std::filesystem::create_directories(assets);
        const auto edited = std::filesystem::path(c.file).parent_path();
        for (const auto& entry : std::filesystem::directory_iterator(prepared)) {
            if (entry.path().filename() == edited) {
                // This folder must be a real copy: through a link, the edit below would change the
                // prepared assets for every later run.
                std::filesystem::copy(entry.path(), assets / edited, std::filesystem::copy_options::recursive);
            } else {
                std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
            }
        }
        std::stringstream text;
        text << std::ifstream(assets / c.file).rdbuf();
        std::string content = text.str();
        const auto at = content.find(c.from);
        // Without this check, a reworded asset file would leave nothing to replace. Only the first
        // match is changed.
        ASSERT_NE(at, std::string::npos) << c.from;
        std::ofstream(assets / c.file, std::ios::trunc) << content.replace(at, std::string(c.from).size(), c.to);

        std::string output;
        const int status = RunSkyfleet("--headless --assets " + assets.string() + " --data-dir " + (dir / "data").string() +
                                           " --script " + Script("dump\n"),
                                       output);
        EXPECT_EQ(status, 4) << output;
        EXPECT_NE(output.find(c.said), std::string::npos) << output;
        EXPECT_EQ(output.find("\"balances\""), std::string::npos) << "nothing ran";
    }
}

TEST_F(BinaryTest, Help_ListsTheAdsFillRate)
{
    std::string output;
    EXPECT_EQ(RunSkyfleet("--help", output), 0);
    EXPECT_NE(output.find("--ads-fill RATE"), std::string::npos) << output;
}

TEST_F(BinaryTest, SaveExportedOnOneMachine_ImportsOnAnotherAndPlaysOn)
{
    const std::string from = (dir / "from").string();
    const std::string to = (dir / "to").string();
    const std::string file = (dir / "save.txt").string();
    // The leading and trailing blanks matter, since this goes between a folder and a script path.
    const std::string play = " --headless --ads-fill 0 --clock \"2026-12-24 09:00:00\" --script ";
    std::string output;
    // From the title, so that what it stores travels too (and the import takes all of it).
    ASSERT_EQ(RunSkyfleet("--data-dir " + from + " --scene 0" + play +
                              Script("click SoundToggle\nclick PlayButton\nwait 2\nclick BuyButton\nclick BuyButton\n"
                                     "pause\nwait 100\nresume\nquit\n"),
                          output),
              0)
        << output;
    // The other machine has played already, with key material of its own.
    std::filesystem::create_directories(to);
    std::ofstream(dir / "to" / "engine-settings.json")
        << R"({"preferenceSalt": 7, "cipherSalt": "theirs", "keyMaterial": "their key", "iterations": 10})";
    // This run gives the second folder a store of its own, which the import then has to keep a
    // copy of.
    ASSERT_EQ(RunSkyfleet("--data-dir " + to + play + Script("quit\n"), output), 0) << output;

    output.clear();
    ASSERT_EQ(RunSkyfleet("save export " + file + " --data-dir " + from, output), 0) << output;
    EXPECT_NE(output.find("Exported"), std::string::npos) << output;
    output.clear();
    // The option stands before the subcommand here and after the file in the export, so both
    // orders are covered.
    ASSERT_EQ(RunSkyfleet("save --data-dir " + to + " import " + file, output), 0) << output;
    EXPECT_NE(output.find("prefs.db.before-import-"), std::string::npos) << "names the copy it kept: " << output;

    std::string before, after;
    ASSERT_EQ(RunSkyfleet("--data-dir " + from + play + Script("dump\n"), before), 0) << before;
    ASSERT_EQ(RunSkyfleet("--data-dir " + to + play + Script("dump\n"), after), 0) << after;
    // Compares at most 120 characters from the key on, enough for the first places. If the key is
    // missing, substr throws and the test fails.
    const auto places = [](const std::string& dump) { return dump.substr(dump.find("\"places\"")).substr(0, 120); };
    EXPECT_NE(after.find("\"coin\":"), std::string::npos) << after;
    EXPECT_EQ(places(after), places(before)) << "the two planes bought came along";
    EXPECT_EQ(after.find("other key material"), std::string::npos) << "enciphered with this machine's key: " << after;
}

TEST_F(BinaryTest, SaveCommand_RefusesADamagedFileWithStatusOneAndBadUsageWithTwo)
{
    std::ofstream(dir / "damaged.txt") << "skyfleet-save 1\n{\"values\": {}}\n";
    std::string output;
    EXPECT_EQ(RunSkyfleet("save import " + (dir / "damaged.txt").string() + " --data-dir " + (dir / "data").string(), output), 1);
    EXPECT_NE(output.find("is truncated"), std::string::npos) << output;
    // In turn: no subcommand, no file, an unknown subcommand, one file too many, and an option
    // without its value.
    for (const char* args : {"save", "save export", "save restore file", "save import a b", "save export f --data-dir"}) {
        output.clear();
        EXPECT_EQ(RunSkyfleet(args, output), 2) << args;
        EXPECT_NE(output.find("usage: skyfleet save"), std::string::npos) << args << ": " << output;
    }
}

} // namespace
