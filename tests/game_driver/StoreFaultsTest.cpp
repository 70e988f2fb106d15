// The game binary on a data folder that misbehaves: held by another program,
// on a disk that fills or turns read-only, with a damaged store. What the
// player had is never lost, and the player is told what the game does.

#include "game_driver/GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using crashtest::GameProcess;
using Json = nlohmann::json;

// Play and the GameProcess runs below start from this same wall clock, so a difference between two
// dumps never comes from a different starting time.
constexpr const char* CLOCK = "2026-06-01 12:00:00";
// The longest line of the store-problem message the dialog template allows.
constexpr std::size_t MESSAGE_LINE = 30;

// Reads the bytes without any newline translation. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir)
{
    // Keyed by bare file name at the top level of the folder. Comparing two snapshots shows an
    // added, removed or changed file, but not a file rewritten with the same bytes.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        files.emplace(entry.path().filename().string(), ReadFile(entry.path()));
    }
    return files;
}

struct Outcome {
    // Stays -1 when the command could not be started, so a check for an exact exit code fails
    // instead of passing by accident.
    int status = -1;
    std::string output; // stdout and stderr together

    // The lines of JSON the script's dumps printed.
    [[nodiscard]] std::vector<Json> Dumps() const
    {
        std::vector<Json> dumps;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            // Log lines and error output are mixed in with the dumps, and the opening brace is
            // what tells them apart. A line that starts with a brace but is not whole JSON makes
            // parse throw, which fails the test.
            if (line.starts_with("{")) {
                dumps.push_back(Json::parse(line));
            }
        }
        return dumps;
    }
};

// Environment settings that make the disk under `path` fail as `fault` says
// (see tests/io_faults), only while `switchFile` exists when one is given.
std::vector<std::string> Fault(const std::string& fault, const fs::path& path, const fs::path& switchFile = {})
{
    // AddressSanitizer stops a program at start when its runtime is not the first library loaded,
    // and LD_PRELOAD puts the fault library ahead of it. Switching that check off lets a sanitized
    // game run too; other builds ignore the setting.
    std::vector<std::string> settings = {"ASAN_OPTIONS=verify_asan_link_order=0",
        std::string("LD_PRELOAD=") + SKYFLEET_IO_FAULTS_LIB, "SKYFLEET_IO_FAULT=" + fault,
        "SKYFLEET_IO_FAULT_PATH=" + path.string()};
    if (!switchFile.empty()) {
        settings.push_back("SKYFLEET_IO_FAULT_SWITCH=" + switchFile.string());
    }
    return settings;
}

std::string AsPrefix(const std::vector<std::string>& settings)
{
    // Turns {"A=1", "B=2"} into "env 'A=1' 'B=2' ", and no settings into an empty prefix. The
    // quotes keep the shell from splitting a path with spaces, so a setting must not hold a single
    // quote itself.
    std::string prefix = settings.empty() ? "" : "env ";
    for (const auto& setting : settings) {
        prefix += "'" + setting + "' ";
    }
    return prefix;
}

// What the dump shows of the store-problem message: its text, or "" when no message dialog is up.
std::string ShownMessage(const Json& dump)
{
    // Problems come back as text in place of the message: two open dialogs give "shown 2 times". A
    // caller that compares with the expected message then fails and prints what was wrong, and
    // others search the result for "times". A single dialog with another title counts as no
    // message.
    int shown = 0;
    for (const auto& dialog : dump["stack"]) {
        shown += dialog["type"] == "Ok" ? 1 : 0;
    }
    if (shown != 1 || dump["texts"].value("OkTitle", "") != "Progress not saved") {
        return shown > 1 ? "shown " + std::to_string(shown) + " times" : "";
    }
    // Broken into lines that fit the dialog; read as one.
    std::string text = dump["texts"].value("OkMessage", "");
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        // The loop runs one step past the last character so that the final line, which has no
        // newline after it, is measured as well. In "ab\ncd" the lines end at 2 and at 5, each
        // with length 2. A line of 30 bytes passes and one of 31 is reported.
        if (at == text.size() || text[at] == '\n') {
            if (at - lineStart > MESSAGE_LINE) {
                return "a line too long for the dialog: " + text.substr(lineStart, at - lineStart);
            }
            if (at < text.size()) {
                text[at] = ' ';
            }
            lineStart = at + 1;
        }
    }
    return text;
}

bool Logged(const Json& dump, const std::string& text)
{
    // The text may stand anywhere within an entry, so callers give only the part that matters to
    // them.
    for (const auto& line : dump["log"]) {
        if (line.get<std::string>().find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class StoreFaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name over the X characters in place, which is why the pattern
        // is a modifiable string. The test's folder exists afterwards, but data is only a path:
        // the first run of a test starts without a data folder.
        std::string pattern = (fs::temp_directory_path() / "skyfleet-faults-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        data = dir / "data";
    }
    void TearDown() override
    {
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail a test that passed.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    fs::path Script(const std::string& name, const std::string& text) const
    {
        const fs::path file = dir / name;
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before a process is given its path. An earlier script of the same name is replaced.
        std::ofstream(file) << text;
        return file;
    }

    // Runs the binary with these arguments (and environment settings).
    static Outcome Run(const std::string& arguments, const std::vector<std::string>& environment = {})
    {
        // The settings stand in front of the binary rather than in this process's environment, so
        // the fault library is loaded into the game and not into the test or the shell that popen
        // starts.
        const std::string command =
            AsPrefix(environment) + std::string(SKYFLEET_BIN_DIR) + "/skyfleet " + arguments + " 2>&1";
        Outcome outcome;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return outcome;
        }
        char buffer[4096];
        // A line longer than the buffer arrives in pieces without a newline between them.
        // Appending joins them again, so a dump of 10000 characters, read as 4095, 4095 and the
        // rest, is still one line for Dumps.
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            outcome.output += buffer;
        }
        // pclose waits for the command to end, so the game is gone from the data folder when Run
        // returns and the next run can take it. An end by a signal is not an exit and gives -1.
        const int status = pclose(pipe);
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return outcome;
    }

    // A headless run of the script on the data folder.
    Outcome Play(const std::string& script, const std::vector<std::string>& environment = {}) const
    {
        // Each call overwrites play.txt, which works because Run returns only after the game that
        // reads it has ended.
        return Run("--headless --ads-fill 0 --data-dir " + data.string() + " --clock \"" + CLOCK + "\" --script "
                + Script("play.txt", script).string(),
            environment);
    }

    // Files the store was moved aside as (damaged, rolled back, wrong key), not its backups.
    [[nodiscard]] std::vector<std::string> KeptAside() const { return crashtest::KeptAside(data); }

    // The coins a fresh run finds.
    [[nodiscard]] Json Saved() const
    {
        // This is a real start of the game without any fault, so whatever repair a start makes to
        // the store happens here. It returns the whole first dump, not only the coins, or a null
        // Json when the run printed none.
        const auto dumps = Play("dump\nquit\n").Dumps();
        return dumps.empty() ? Json() : dumps[0];
    }

    // Scripts, exports and the fault switch go directly into dir, while the game is given data
    // below it. The tests can therefore write their own files without changing what Snapshot and
    // KeptAside see.
    fs::path dir;
    fs::path data;
};

TEST_F(StoreFaultsTest, ASecondProgramOnAHeldFolderExitsFiveAndWritesNothing)
{
    ASSERT_EQ(Play("click BuyButton\nquit\n").status, 0);
    // The dump comes before the sleep, so its line shows that the game is up and has the folder.
    // The snapshot has to wait for that line, or the holder's own writes at start would be blamed
    // on the refused programs.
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
    // Gives the import a file that exists, so that a missing file cannot be the reason it is
    // turned away.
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

TEST_F(StoreFaultsTest, ADiskThatRefusesWritesAtStart_PlaysOnWithTheSaveAndTellsThePlayerOnce)
{
    const struct {
        const char* fault;
        bool onTheFile; // the file itself, else the folder
        const char* reason;
    } cases[] = {
        {"full", false, "the disk is full"},
        {"rodir", false, "the saved game or its folder is read-only"},
        {"rofile", true, "the saved game or its folder is read-only"},
        {"rofs", false, "the saved game or its folder is read-only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Each case begins without a data folder, so the coin sums start from 5000 again:
        // purchases of 50 and 53 leave 4897.
        fs::remove_all(data);
        ASSERT_EQ(Play("click BuyButton\nclick BuyButton\nwait 1\nquit\n").status, 0);
        const Json before = Saved();
        ASSERT_EQ(before["balances"]["coin"], 5000 - 50 - 53);

        // The first dump comes before the purchase, so it shows the loaded save and a message
        // already raised at start. The second, after the purchase, shows 4841 coins in play and
        // whether a failed write raised the message again.
        const Outcome faulted = Play("dump\nclick BuyButton\nwait 3\ndump\nquit\n",
            Fault(c.fault, c.onTheFile ? data / "prefs.db" : data));
        EXPECT_EQ(faulted.status, 0) << faulted.output;
        const auto dumps = faulted.Dumps();
        ASSERT_EQ(dumps.size(), 2u) << faulted.output;
        EXPECT_EQ(dumps[0]["balances"], before["balances"]) << "every value it had";
        EXPECT_EQ(dumps[0]["places"], before["places"]);
        EXPECT_EQ(ShownMessage(dumps[0]), std::string("Your progress cannot be saved right now: ") + c.reason
                + ". Play on: it is saved as soon as it can be.");
        EXPECT_EQ(dumps[1]["balances"]["coin"], 5000 - 50 - 53 - 56) << "play goes on";
        EXPECT_NE(ShownMessage(dumps[1]), "") << "still the one message";
        // Needed beside the check above, because "shown 2 times" is not empty either.
        EXPECT_EQ(ShownMessage(dumps[1]).find("times"), std::string::npos) << ShownMessage(dumps[1]);

        // The streamed front() is evaluated only when the check fails, which is when the list has
        // an entry.
        EXPECT_TRUE(KeptAside().empty()) << KeptAside().front();
        // The purchase made under the fault is not expected here: the folder still holds 4897
        // coins, not 4841.
        const Json after = Saved();
        EXPECT_EQ(after["balances"], before["balances"]) << "the save is whole";
        EXPECT_EQ(after["places"], before["places"]);
        EXPECT_EQ(ShownMessage(after), "") << "nothing to tell once the disk takes writes";
    }
}

TEST_F(StoreFaultsTest, ADiskThatFillsDuringPlay_WritesWhatWaitedWhenItHasRoomAgain)
{
    const fs::path full = dir / "disk-full";
    // The fault library is loaded from the start but idle until the switch file exists. The first
    // purchase is written normally; the two sleeps after the dumps give the test time to create
    // the file before the second purchase and to remove it before the last wait.
    GameProcess game(data,
        Script("fill.txt", "click BuyButton\nwait 3\ndump\nsleep 3\nclick BuyButton\nwait 3\ndump\nsleep 3\n"
                           "wait 5\ndump\nquit\n"),
        CLOCK, Fault("full", data, full));
    ASSERT_TRUE(game.WaitForLines(1, std::chrono::milliseconds(20000)));
    EXPECT_EQ(ShownMessage(Json::parse(game.Lines()[0])), "");
    std::ofstream(full) << "on";
    ASSERT_TRUE(game.WaitForLines(2, std::chrono::milliseconds(20000)));
    const Json whileFull = Json::parse(game.Lines()[1]);
    EXPECT_EQ(ShownMessage(whileFull),
        "Your progress cannot be saved right now: the disk is full. Play on: it is saved as soon as it can be.");
    fs::remove(full);
    // Waiting for the exit first makes sure that the third dump has been printed before the lines
    // are counted.
    ASSERT_EQ(game.Wait(), 0);
    ASSERT_EQ(game.Lines().size(), 3u);
    const Json roomAgain = Json::parse(game.Lines()[2]);
    EXPECT_TRUE(Logged(roomAgain, "saved to " + (data / "prefs.db").string() + " again")) << roomAgain["log"];
    EXPECT_EQ(ShownMessage(roomAgain).find("times"), std::string::npos) << "the message does not come back";

    EXPECT_TRUE(KeptAside().empty());
    // Read by a new process, 4897 coins show that the second purchase, made while the disk was
    // full, reached the file later.
    EXPECT_EQ(Saved()["balances"]["coin"], 5000 - 50 - 53) << "both purchases written";
}

TEST_F(StoreFaultsTest, AStoreThatCannotBeReadAtAll_IsLeftAsItIsAndThePlayerIsTold)
{
    // Killed with commits in its log, which a full disk leaves no room to read.
    GameProcess killed(data, Script("kill.txt", "click BuyButton\nclick BuyButton\nwait 3\ndump\nsleep 30\n"), CLOCK);
    // The dump is the sign that both purchases are made; the sleep behind it keeps the game alive
    // so that it is killed instead of quitting in order.
    ASSERT_TRUE(killed.WaitForLines(1, std::chrono::milliseconds(20000)));
    const Json before = Json::parse(killed.Lines()[0]);
    ASSERT_TRUE(killed.Kill());

    const Outcome faulted = Play("dump\nclick BuyButton\nwait 3\nquit\n", Fault("full", data));
    const auto dumps = faulted.Dumps();
    ASSERT_EQ(dumps.size(), 1u) << faulted.output;
    const std::string message = ShownMessage(dumps[0]);
    EXPECT_TRUE(message.starts_with("Your saved game cannot be used right now (")) << message;
    EXPECT_NE(message.find("It is left as it is, and this game is not saved."), std::string::npos) << message;
    EXPECT_TRUE(Logged(dumps[0], "cannot be read")) << dumps[0]["log"];

    EXPECT_TRUE(KeptAside().empty());
    // The purchase made in the faulted run must be missing, because that game said it would not be
    // saved.
    const Json after = Saved();
    EXPECT_EQ(after["balances"], before["balances"]) << "the save as the kill left it";
    EXPECT_EQ(after["places"], before["places"]);
}

TEST_F(StoreFaultsTest, AnEmptyStoreBesideItsBackupsComesBackFromTheNewest)
{
    ASSERT_EQ(Play("click BuyButton\npause\nresume\nclick BuyButton\nwait 1\nquit\n").status, 0);
    const Json before = Saved();
    // The file stays in place with a length of 0, so the next start finds an empty store and not a
    // missing one.
    fs::resize_file(data / "prefs.db", 0);

    // This start does the recovery, so the files set aside can only be counted after it.
    const Json after = Saved();
    EXPECT_EQ(after["balances"], before["balances"]);
    EXPECT_EQ(after["places"], before["places"]);
    EXPECT_TRUE(Logged(after, "damaged")) << after["log"];
    EXPECT_TRUE(Logged(after, (data / "prefs.db.bak").string())) << after["log"];
    ASSERT_EQ(KeptAside().size(), 1u);
    EXPECT_TRUE(KeptAside()[0].starts_with("prefs.db.damaged-")) << KeptAside()[0];
}

TEST_F(StoreFaultsTest, AStoreRolledBackByADamagedLog_GetsTheNewerBackupAndTheLogNamesBoth)
{
    ASSERT_EQ(Play("click BuyButton\nquit\n").status, 0);
    // Taken after a clean exit with one purchase made. The next run buys twice more, so the store
    // goes on to 5000 - 50 - 53 - 56 = 4841 coins while this copy stays behind.
    const std::string older = ReadFile(data / "prefs.db");
    ASSERT_EQ(Play("click BuyButton\nclick BuyButton\nwait 1\nquit\n").status, 0);
    const Json newer = Saved();
    ASSERT_EQ(newer["balances"]["coin"], 5000 - 50 - 53 - 56);

    // The main file as it was before the later commits, which its damaged log no longer gives.
    std::ofstream(data / "prefs.db", std::ios::binary | std::ios::trunc) << older;
    // One repeated byte replaces the log, so the later commits cannot be read from it and only a
    // backup still has them.
    std::ofstream(data / "prefs.db-wal", std::ios::binary | std::ios::trunc) << std::string(8192, '\x5a');

    const Json after = Saved();
    EXPECT_EQ(after["balances"], newer["balances"]);
    EXPECT_EQ(after["places"], newer["places"]);
    bool named = false;
    for (const auto& line : after["log"]) {
        const std::string text = line.get<std::string>();
        // Both parts must stand in the same log line; two lines that name one file each do not
        // count.
        named = named || (text.find("older (generation ") != std::string::npos
                             && text.find((data / "prefs.db.bak").string() + " (generation ") != std::string::npos);
    }
    EXPECT_TRUE(named) << after["log"];
    ASSERT_EQ(KeptAside().size(), 1u);
    EXPECT_TRUE(KeptAside()[0].starts_with("prefs.db.rolled-back-")) << KeptAside()[0];
    // The replaced store is kept byte for byte, so the recovery destroys nothing even if it chose
    // wrongly.
    EXPECT_EQ(ReadFile(data / KeptAside()[0]), older);
}

} // namespace
