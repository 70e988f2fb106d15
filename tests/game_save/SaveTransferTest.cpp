// A saved game taken from one machine to another: every value comes back
// exactly, enciphered with the new machine's key, and a file that is not a
// sound export changes nothing.
#include "session/GameSession.h"
#include "session/SaveTransfer.h"

#include "game/state/prefs/CPlayerPrefs.h"
#include "game/state/prefs/SaveArchive.h"

#include "engine/core/Log.h"
#include "engine/persist/CipherSettings.h"
#include "engine/persist/Json.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/Sha256.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace {

using skyfleet::SaveTransfer;
using Vantorel::CPlayerPrefs;
using Vantorel::SaveArchive;
using Problem = SaveArchive::Problem;

// Reads in binary, since the digest of an export covers its exact bytes. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the text is on disk before the next call reads it.
void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Every file of a folder with its bytes: "untouched" means equal before and after.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir)
{
    // Keyed by file name, so a comparison notices an added or removed file, such as a backup copy,
    // as well as changed bytes. Subfolders are not entered.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        files[entry.path().filename().string()] = ReadFile(entry.path());
    }
    return files;
}

// The keys whose values differ; a NaN is the same as a NaN.
std::vector<std::string> Differences(const SaveArchive::Values& a, const SaveArchive::Values& b)
{
    // Works in two passes: the first finds keys of a that are missing or different in b, the
    // second adds those that only b has. No key is listed twice, and an empty result means the two
    // sets are equal.
    std::vector<std::string> keys;
    for (const auto& [key, value] : a) {
        const auto other = b.find(key);
        // get_if gives null when the value holds another type, so the NaN rule applies only where
        // both sides are floats.
        const auto* x = std::get_if<float>(&value.stored);
        const auto* y = other == b.end() ? nullptr : std::get_if<float>(&other->second.stored);
        const bool bothNan = x != nullptr && y != nullptr && std::isnan(*x) && std::isnan(*y);
        // A NaN never equals itself, so without bothNan an unchanged NaN would be reported as a
        // difference.
        if (other == b.end() || (!(other->second == value) && !bothNan)) {
            keys.push_back(key);
        }
    }
    for (const auto& [key, value] : b) {
        // Keys present in both were already compared above; only the missing ones are left to
        // report.
        if (!a.contains(key)) {
            keys.push_back(key);
        }
    }
    return keys;
}

// The store of a data folder, opened with that folder's key and bound to the
// facade with the cipher on, as the game opens it.
class Machine final {
public:
    explicit Machine(const std::filesystem::path& dir) : dataDir(dir)
    {
        // Comes before the store is opened and bound, because the cipher settings are global and
        // the facade enciphers and deciphers with whatever is in force. For the same reason only
        // one Machine may be alive at a time: a second one would replace both the key and the
        // bound store.
        engine::SetCipherSettings(engine::LoadEngineSettings(dataDir));
        store = engine::PrefStore::Open(dataDir / skyfleet::PREFS_FILE);
        // The facade gets a plain pointer; this object keeps the ownership.
        CPlayerPrefs::Bind(store.get());
        CPlayerPrefs::useRijndael(true);
    }
    ~Machine()
    {
        (void)store->Flush();
        // Unbound before the store member is destroyed, so the facade is not left pointing at a
        // closed store.
        CPlayerPrefs::Bind(nullptr);
    }
    // A copy would unbind the facade in its own destructor while the first object was still in
    // use.
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Gives direct access to the store, past the facade and its cipher; the stray values are
    // written this way.
    engine::PrefStore& Store() const { return *store; }

private:
    std::filesystem::path dataDir;
    std::unique_ptr<engine::PrefStore> store;
};

// Each test gets two data folders and one export path under a temporary root. Stores are opened
// only for the length of a helper or a block, so their contents are flushed before SaveTransfer
// opens the same folder.
class SaveTransferTest : public ::testing::Test {
protected:
    std::filesystem::path root;
    std::filesystem::path oldMachine;
    std::filesystem::path newMachine;
    std::filesystem::path exported;

    void SetUp() override
    {
        engine::PlatformLog().SetEchoToStderr(false);
        // A random number in the folder name keeps runs at the same time from sharing files.
        std::random_device seed;
        root = std::filesystem::temp_directory_path() / ("skyfleet-save-" + std::to_string(seed()));
        oldMachine = root / "old";
        newMachine = root / "new";
        exported = root / "save.txt";
        std::filesystem::create_directories(oldMachine);
        // Only the new folder is given a settings file below; the old one is left without, so the
        // two do not load the same settings.
        std::filesystem::create_directories(newMachine);
        // Each installation has key material of its own.
        WriteFile(newMachine / engine::ENGINE_SETTINGS_FILE,
                  R"({"preferenceSalt": 12345, "cipherSalt": "another salt", "keyMaterial": "another key", "iterations": 10})");
    }
    void TearDown() override
    {
        // The settings outlive the test that changed them, so they are put back for whatever runs
        // next in this process.
        engine::SetCipherSettings(engine::ShippedCipherSettings());
        std::filesystem::remove_all(root);
    }

    // A store holding every kind of value the game writes: ints, flags,
    // floats, texts (the layout, an achievement record with text beyond
    // ASCII) and plain doubles.
    void FillOldMachine() const
    {
        // Flushes and unbinds on return, so callers find the values on disk and no store bound.
        const Machine machine(oldMachine);
        CPlayerPrefs::SetInt("player_level", 7);
        CPlayerPrefs::SetFloat("ruby", 12.75f);
        // Too large for a 32-bit integer, so a path that passed through int would show up as a
        // changed value.
        CPlayerPrefs::SetFloat("total_coin", 9'000'000'000.0f);
        CPlayerPrefs::SetBool("merged_plane", true);
        CPlayerPrefs::SetString("saved_list_planes", R"({"listPlanes":[{"level":3,"flying":true,"parkingIndex":0}],"listBoxes":[]})");
        CPlayerPrefs::SetString("achievement_merge_10", PILOT_RECORD);
        // Has more digits than a float can hold; the tests expect the same double back to the last
        // bit.
        CPlayerPrefs::SetDouble("speed_x2_time", 1766563200.123456789);
    }

    // Besides the game's values, every kind of value a store can hold: native
    // ints and floats (NaN, the smallest), a string that is not UTF-8, and
    // one that does not decipher. An export carries them all; no game writes them.
    void FillWithStrayValues() const
    {
        // The Machine inside this call is gone on return, which it must be before the next line
        // opens the same store.
        FillOldMachine();
        const Machine machine(oldMachine);
        machine.Store().SetInt("native_int", -7);
        machine.Store().SetFloat("native_nan", std::numeric_limits<float>::quiet_NaN());
        // The smallest positive float turns into 0 or a neighbour as soon as its text form loses
        // precision.
        machine.Store().SetFloat("native_tiny", std::numeric_limits<float>::denorm_min());
        // The length is given because of the zero byte in the middle: without it the string would
        // end after two bytes instead of seven.
        machine.Store().SetString("not_utf8", std::string("\xff\xfe\x00 raw", 7));
        // Written past the facade, so it was never enciphered. The export has to carry it as it
        // stands.
        machine.Store().SetString("damaged", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    }

    // One JSON object split over two raw literals. Its numbers and flags are strings, and the
    // description goes beyond ASCII, so the text has to survive enciphering and JSON escaping byte
    // for byte.
    static constexpr const char* PILOT_RECORD =
        R"({"id":"merge_10", "description":"Zoë ✈ 飛行機", "icon":"icon_merge", "isUnlocked":"false", "type":"merge", )"
        R"("currentStep":"4", "totalStep":"10", "reward_type":"coin", "reward_number":"2000", "isRewardReceived":"false"})";

    // Opens and closes a Machine of its own, so the caller must not be holding one.
    SaveArchive::Values ValuesOf(const std::filesystem::path& dir) const
    {
        const Machine machine(dir);
        return SaveArchive::Collect();
    }
};

TEST_F(SaveTransferTest, ExportThenImportElsewhere_GivesBackEveryValueExactly)
{
    FillOldMachine();
    // Taken before the export, so the imported values are compared with what the old machine held
    // at first.
    const auto before = ValuesOf(oldMachine);
    ASSERT_EQ(SaveTransfer::Export(oldMachine, exported).outcome, SaveTransfer::Outcome::Done);
    const auto report = SaveTransfer::Import(newMachine, exported);
    ASSERT_EQ(report.outcome, SaveTransfer::Outcome::Done) << report.message;

    EXPECT_EQ(Differences(ValuesOf(newMachine), before), std::vector<std::string>{});
    // Opened only after the comparison above has closed its own Machine on this folder.
    const Machine machine(newMachine);
    EXPECT_EQ(CPlayerPrefs::GetInt("player_level"), 7) << "deciphered with the new machine's own key";
    EXPECT_EQ(CPlayerPrefs::GetFloat("ruby"), 12.75f);
    EXPECT_EQ(CPlayerPrefs::GetFloat("total_coin"), 9'000'000'000.0f);
    EXPECT_TRUE(CPlayerPrefs::GetBool("merged_plane", false));
    EXPECT_EQ(CPlayerPrefs::GetString("achievement_merge_10"), PILOT_RECORD);
    EXPECT_EQ(CPlayerPrefs::GetDouble("speed_x2_time"), 1766563200.123456789);
}

TEST_F(SaveTransferTest, TheArchiveCarriesEveryKindOfStoredValueButImportTakesOnlyTheGames)
{
    FillWithStrayValues();
    const auto before = ValuesOf(oldMachine);
    ASSERT_EQ(SaveTransfer::Export(oldMachine, exported).outcome, SaveTransfer::Outcome::Done);
    // Read checks the form of the archive and not the keys, so the stray values pass here and are
    // refused only by Import further down.
    const SaveArchive::ReadResult read = SaveArchive::Read(ReadFile(exported));
    ASSERT_EQ(read.problem, Problem::None) << read.message;
    EXPECT_EQ(Differences(read.values, before), std::vector<std::string>{});
    {
        // Lives in a block of its own, so the store is flushed and closed before ValuesOf opens
        // the folder again.
        const Machine machine(newMachine);
        // Writes the values without asking whether the game knows their keys, unlike Import.
        SaveArchive::Restore(read.values);
        EXPECT_TRUE(std::isnan(*machine.Store().GetFloat("native_nan")));
        EXPECT_EQ(machine.Store().GetFloat("native_tiny"), std::numeric_limits<float>::denorm_min());
        EXPECT_EQ(machine.Store().GetString("not_utf8"), std::string("\xff\xfe\x00 raw", 7));
        EXPECT_EQ(machine.Store().GetString("damaged"), "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA") << "kept as stored";
    }
    EXPECT_EQ(Differences(ValuesOf(newMachine), before), std::vector<std::string>{});

    // The same file that Restore took is turned down. Of the five stray keys the message names
    // "damaged", the first in alphabetical order.
    const auto report = SaveTransfer::Import(newMachine, exported);
    EXPECT_EQ(report.outcome, SaveTransfer::Outcome::Refused);
    EXPECT_NE(report.message.find(R"("damaged" is not a key this game stores)"), std::string::npos) << report.message;
}

TEST_F(SaveTransferTest, TheExportHoldsTheValuesDecipheredUnderItsHeaderAndDigest)
{
    FillOldMachine();
    ASSERT_EQ(SaveTransfer::Export(oldMachine, exported).outcome, SaveTransfer::Outcome::Done);
    const std::string text = ReadFile(exported);
    EXPECT_TRUE(text.starts_with("skyfleet-save 1\n{"));
    EXPECT_NE(text.find(R"("player_level": {)"), std::string::npos);
    // The integer 7 appears as readable text. The word "enciphered" tells how the value was
    // stored, so the import can encipher it again with the other key.
    EXPECT_NE(text.find(R"("enciphered": "7")"), std::string::npos);
    const std::size_t end = text.find("\nend skyfleet-save\n");
    ASSERT_NE(end, std::string::npos);
    // The end marker with its two line breaks is 19 characters long. The digest covers everything
    // from the header through the line break after the marker.
    const std::string content = text.substr(0, end + 19);
    // Compares the entire rest of the file, so nothing may follow the digest line.
    EXPECT_EQ(text.substr(content.size()), "sha256 " + engine::Sha256Hex(content) + "\n");
}

TEST_F(SaveTransferTest, Import_KeepsTheStoreItReplacesAside)
{
    {
        // Gives the new machine a save of its own to be replaced; the block closes it before the
        // import starts.
        const Machine machine(newMachine);
        CPlayerPrefs::SetInt("coin", 42);
    }
    FillOldMachine();
    ASSERT_EQ(SaveTransfer::Export(oldMachine, exported).outcome, SaveTransfer::Outcome::Done);
    const auto report = SaveTransfer::Import(newMachine, exported);
    ASSERT_EQ(report.outcome, SaveTransfer::Outcome::Done) << report.message;

    std::filesystem::path backup;
    for (const auto& entry : std::filesystem::directory_iterator(newMachine)) {
        const std::string name = entry.path().filename().string();
        // The "-wal" and "-shm" names are SQLite's side files of the copy, not the database to
        // open.
        if (name.starts_with("prefs.db.before-import-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            backup = entry.path();
        }
    }
    ASSERT_FALSE(backup.empty());
    EXPECT_NE(report.message.find(backup.string()), std::string::npos) << report.message;
    // No Machine is made here, so no settings are loaded: 42 can be deciphered only while the new
    // folder's key is still in force from the import.
    const auto kept = engine::PrefStore::Open(backup);
    CPlayerPrefs::Bind(kept.get());
    EXPECT_EQ(CPlayerPrefs::GetInt("coin"), 42);
    // Has to happen before kept goes out of scope, or the facade would point at a destroyed store.
    CPlayerPrefs::Bind(nullptr);
}

TEST_F(SaveTransferTest, Import_RefusesEachDamagedFormWithItsMessageAndChangesNothing)
{
    FillOldMachine();
    ASSERT_EQ(SaveTransfer::Export(oldMachine, exported).outcome, SaveTransfer::Outcome::Done);
    const std::string good = ReadFile(exported);
    // Searches from the end, so the position is that of the closing digest line even if a value
    // contained the same word.
    const std::size_t shaLine = good.rfind("sha256 ");
    // A well-formed export of the given body, as a forger would make one.
    auto sealed = [](const std::string& body) {
        // The digest is computed over the given body, so it matches and only the checks of the
        // body can refuse the text.
        const std::string content = "skyfleet-save 1\n" + body + "\nend skyfleet-save\n";
        return content + "sha256 " + engine::Sha256Hex(content) + "\n";
    };
    // Each row has a damaged text, the problem Read must name and a fragment of the message.
    // Cutting at shaLine + 20 keeps the 7 characters "sha256 " and 13 of the 64 digits. 3000000000
    // lies above the int limit of 2147483647.
    const struct {
        const char* form;
        std::string text;
        Problem problem;
        const char* says;
    } cases[] = {
        {"empty", "", Problem::Truncated, "is empty"},
        {"foreign", "<html>a web page</html>\n", Problem::Foreign, "is not a Skyfleet save export"},
        {"later version", "skyfleet-save 2" + good.substr(good.find('\n')), Problem::Version, "version 2"},
        {"cut in the values", good.substr(0, good.size() / 2), Problem::Truncated, "end marker"},
        {"cut before the digest", good.substr(0, shaLine), Problem::Truncated, "SHA-256 line after the end marker is missing"},
        {"cut inside the digest", good.substr(0, shaLine + 20), Problem::Truncated, "cut short"},
        {"a value changed", [&] {
             std::string changed = good;
             // Turns 12.75 into 92.75: still a sound number in sound JSON, so only the digest can
             // tell that it changed.
             changed[changed.find("12.75")] = '9';
             return changed;
         }(), Problem::Damaged, "does not match its SHA-256"},
        {"digest line garbled", good.substr(0, shaLine) + "sha256 not-a-digest\n", Problem::Damaged, "64 hex digits"},
        {"text after the digest", good + "more\n", Problem::Damaged, "64 hex digits"},
        {"body not an object", sealed("[1, 2]"), Problem::Damaged, "not a JSON object"},
        {"unknown kind of value", sealed(R"({"values": {"coin": {"gold": "5000"}}})"), Problem::Damaged, "\"coin\""},
        {"int out of range", sealed(R"({"values": {"coin": {"int": 3000000000}}})"), Problem::Damaged, "\"coin\""},
    };
    {
        const Machine machine(newMachine);
        CPlayerPrefs::SetInt("coin", 42);
    }
    // Taken after the block above has closed the store, so no later flush of its own can alter the
    // files.
    const auto before = Snapshot(newMachine);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // The problem code is checked on the reader directly; the import then has to turn it into
        // a refusal with the matching message.
        EXPECT_EQ(SaveArchive::Read(c.text).problem, c.problem);
        WriteFile(exported, c.text);
        const auto report = SaveTransfer::Import(newMachine, exported);
        EXPECT_EQ(report.outcome, SaveTransfer::Outcome::Refused);
        EXPECT_NE(report.message.find(c.says), std::string::npos) << report.message;
        EXPECT_NE(report.message.find("nothing was changed"), std::string::npos) << report.message;
        EXPECT_EQ(Snapshot(newMachine), before) << "the store is untouched and no copy was made";
    }
    // A path with no file is refused like a damaged one, and again the folder keeps its exact
    // contents.
    const auto missing = SaveTransfer::Import(newMachine, root / "no-such-file");
    EXPECT_EQ(missing.outcome, SaveTransfer::Outcome::Refused);
    EXPECT_EQ(Snapshot(newMachine), before);
}

// A sealed export whose values are these entries (key to entry JSON), as a
// forger who knows the format would make one: only the values can stop it.
std::string SealedExport(const std::map<std::string, std::string>& entries)
{
    std::string body = "{\"values\": {";
    for (const auto& [key, entry] : entries) {
        // Right after the opening the body ends with "{", so the first key gets no comma. An entry
        // ends with "}", so the later ones do. This holds as long as no entry ends with an opening
        // brace.
        body += (body.ends_with('{') ? "\"" : ", \"") + key + "\": " + entry;
    }
    const std::string content = "skyfleet-save 1\n" + body + "}}\nend skyfleet-save\n";
    return content + "sha256 " + engine::Sha256Hex(content) + "\n";
}

std::string Enciphered(const std::string& text)
{
    // Dumping through JsonNode escapes quotes and control characters, so a text that is itself
    // JSON, such as a layout, stays one string value.
    return R"({"enciphered": )" + engine::JsonNode(text).dump() + "}";
}

TEST_F(SaveTransferTest, Import_RefusesEveryValueNoGameCouldHaveNamingItsKeyAndChangesNothing)
{
    // A played game's values, good by themselves.
    const std::map<std::string, std::string> good = {
        {"coin", Enciphered("4897")},
        {"total_coin", Enciphered("1.5e+20")},
        {"plane_price_12", Enciphered("108839116800")},
        {"num_of_places", Enciphered("5")},
        {"player_level", Enciphered("3")},
        {"saved_list_planes", Enciphered(R"({"listPlanes":[{"level":2,"flying":false,"parkingIndex":4}],"listBoxes":[]})")},
        {"achievement_merge_10", Enciphered(PILOT_RECORD)},
        {"pending_level_bonus", Enciphered("2,3")},
        {"offline_earning_time", R"({"string": "1799127382.160199"})"},
    };
    // Imported into a folder of its own, so the new machine stays untouched. Its success shows
    // that a refusal below comes from the one entry that was changed. The 5 places allow indices 0
    // to 4, and the plane on place 4 uses the last of them.
    WriteFile(exported, SealedExport(good));
    ASSERT_EQ(SaveTransfer::Import(root / "scratch", exported).outcome, SaveTransfer::Outcome::Done)
        << "the good values alone import";

    auto with = [&](const std::string& key, const std::string& entry) {
        // Works on a copy, and the assignment replaces an entry or adds a new one, so each text
        // departs from the good values in a single key.
        auto entries = good;
        entries[key] = entry;
        return SealedExport(entries);
    };
    // A map cannot hold one key twice, so the second "coin" is spliced into the finished text and
    // the digest is computed anew over the result.
    const std::string twice = [&] {
        std::string text = SealedExport(good);
        const std::string content = text.substr(0, text.find("\nend skyfleet-save\n") + 19);
        std::string doubled = content;
        // Finds the key and not the reward type inside the achievement record: there the quotes
        // are escaped, so a backslash stands between the word and its closing quote.
        doubled.insert(doubled.find("\"coin\""), "\"coin\": " + Enciphered("99999999") + ", ");
        return doubled + "sha256 " + engine::Sha256Hex(doubled) + "\n";
    }();
    // Many rows sit just outside a limit: plane level 17 of 16, place 5 of 0 to 4, step 11 of 10,
    // and a price one above the largest 64-bit integer. 1e400 is beyond the double range, while
    // the good 1.5e+20 is accepted. The oversized row also uses an unknown key, but the message
    // expected is about the size, so that check has to come first.
    const struct {
        const char* form;
        std::string text;
        const char* says;
    } cases[] = {
        {"a negative balance", with("coin", Enciphered("-1000000")), R"("coin" must not be negative)"},
        {"a NaN balance", with("coin", Enciphered("NaN")), R"("coin" must be a finite number)"},
        {"an infinite balance", with("ruby", Enciphered("Infinity")), R"("ruby" must be a finite number)"},
        {"a balance past the double range", with("total_coin", Enciphered("1e400")), R"("total_coin" must be a finite number)"},
        {"a balance in words", with("coin", Enciphered("lots")), R"("coin" must be a finite number (it is "lots"))"},
        {"an empty balance", with("speed", Enciphered("")), R"("speed" must be a finite number)"},
        {"inf as a balance", with("coin", Enciphered("inf")), R"("coin" must be a finite number)"},
        {"a balance stored plain", with("coin", R"({"int": 5000})"), R"("coin" must be {"enciphered": text})"},
        {"a level past the int range", with("player_level", Enciphered("99999999999")),
         R"("player_level" must be a whole number from 1 to 2147483647)"},
        {"a level with a fraction", with("player_level", Enciphered("3.5")), R"("player_level" must be a whole number)"},
        {"an airline level past the last", with("unlocked_airline", Enciphered("7")),
         R"("unlocked_airline" must be a whole number from 1 to 6)"},
        {"more places than rewards give", with("num_of_places", Enciphered("40")),
         R"("num_of_places" must be a whole number from 4 to 12)"},
        {"a flag of 2", with("merged_plane", Enciphered("2")), R"("merged_plane" must be a whole number from 0 to 1)"},
        {"a free plane", with("plane_price_0", Enciphered("0")), R"("plane_price_0" must be a whole number from 1)"},
        {"a price past the 64-bit range", with("plane_price_15", Enciphered("9223372036854775808")),
         R"("plane_price_15" must be a whole number from 1 to 9223372036854775807)"},
        {"a price of a plane that does not exist", with("plane_price_16", Enciphered("50")),
         R"("plane_price_16" is not a key this game stores)"},
        {"an unknown key", with("cheat_mode", Enciphered("1")), R"("cheat_mode" is not a key this game stores)"},
        {"a clock of inf", with("offline_earning_time", R"({"string": "Infinity"})"), R"("offline_earning_time" must be a time)"},
        {"a clock before 1970", with("speed_x2_time", R"({"string": "-5"})"), R"("speed_x2_time" must be a time)"},
        {"a clock past the calendar", with("rewarded_video_time", R"({"string": "1e308"})"),
         R"("rewarded_video_time" must be a time)"},
        {"an empty clock", with("show_ads_time", R"({"string": ""})"), R"("show_ads_time" must be a time)"},
        {"a boost with time left past the calendar", with("speed_x2_remaining", R"({"string": "3e11"})"),
         R"("speed_x2_remaining" must be a span in seconds)"},
        {"a clock enciphered", with("offline_earning_time", Enciphered("1799127382")),
         R"("offline_earning_time" must be {"string": text})"},
        {"a layout in words", with("saved_list_planes", Enciphered("planes")), R"("saved_list_planes" must be a layout)"},
        {"a plane of no kind", with("saved_list_planes", Enciphered(R"({"listPlanes":[{"level":17,"flying":false,"parkingIndex":0}],"listBoxes":[]})")),
         "holds a plane of level 17 on place 0 (levels are 1 to 16)"},
        {"a plane beyond the grid", with("saved_list_planes", Enciphered(R"({"listPlanes":[{"level":1,"flying":false,"parkingIndex":5}],"listBoxes":[]})")),
         "holds a plane on place 5 (the grid has places 0 to 4)"},
        {"a place taken twice", with("saved_list_planes", Enciphered(R"({"listPlanes":[{"level":1,"flying":false,"parkingIndex":1}],"listBoxes":[{"planeLevel":1,"parkingIndex":1}]})")),
         "holds two things on place 1"},
        {"progress past the goal", with("achievement_merge_10", Enciphered(R"({"id":"merge_10","currentStep":"11"})")),
         R"("achievement_merge_10" has a currentStep that must be a whole number from 0 to 10)"},
        {"a record of another achievement", with("achievement_merge_10", Enciphered(R"({"id":"laps_100"})")),
         R"(must be the record of "merge_10")"},
        {"a record with a field of its own", with("achievement_merge_10", Enciphered(R"({"bonus":"1"})")),
         R"(has a field "bonus" that records do not have)"},
        {"an achievement that does not exist", with("achievement_fly_to_the_moon", Enciphered("{}")),
         R"("achievement_fly_to_the_moon" is not a key this game stores)"},
        {"a pending reward of level 1", with("pending_level_bonus", Enciphered("1,3")), R"("pending_level_bonus" must list new levels)"},
        {"a pending reward in words", with("pending_level_bonus", Enciphered("3,lots")), R"("pending_level_bonus" must list new levels)"},
        {"a check text of another kind", with("key_check", Enciphered("anything")), R"("key_check" must hold "skyfleet key check")"},
        {"a key twice", twice, R"(is damaged: "coin" appears twice)"},
        {"a kind twice in one value", with("coin", R"({"enciphered": "1", "enciphered": "2"})"),
         R"(the value of "coin" holds "enciphered" twice)"},
        {"an oversized file", with("cheat_mode", Enciphered(std::string(SaveTransfer::MAX_IMPORT_BYTES, 'x'))),
         "is larger than a save export can be (1 MB, 1048576 bytes)"},
    };
    {
        // A small save to be left alone; it is flushed and closed before the snapshot is taken.
        const Machine machine(newMachine);
        CPlayerPrefs::SetInt("coin", 42);
    }
    const auto before = Snapshot(newMachine);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // Overwrites the export of the row before, so each import sees only its own text.
        WriteFile(exported, c.text);
        const auto report = SaveTransfer::Import(newMachine, exported);
        EXPECT_EQ(report.outcome, SaveTransfer::Outcome::Refused);
        EXPECT_NE(report.message.find(c.says), std::string::npos) << report.message;
        // The refusal has to close with this sentence, and the snapshot below holds it to its
        // word.
        EXPECT_TRUE(report.message.ends_with("nothing was changed.")) << report.message;
        EXPECT_EQ(Snapshot(newMachine), before) << "the store is untouched and no copy was made";
    }
}

TEST_F(SaveTransferTest, Export_FromAFolderWithoutASave_IsRefused)
{
    // The folder exists but contains only a settings file, so there is no store to export.
    const auto report = SaveTransfer::Export(newMachine, exported);
    EXPECT_EQ(report.outcome, SaveTransfer::Outcome::Refused);
    EXPECT_NE(report.message.find("no saved game"), std::string::npos) << report.message;
    // A refused export must not leave an empty or partial file at the target path.
    EXPECT_FALSE(std::filesystem::exists(exported));
}

} // namespace
