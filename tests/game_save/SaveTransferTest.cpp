// A saved game taken from one machine to another: every value comes back
// exactly, enciphered with the new machine's key, and a file that is not a
// sound export changes nothing.
#include "session/GameSession.h"
#include "session/SaveTransfer.h"

#include "game/state/prefs/CPlayerPrefs.h"
#include "game/state/prefs/SaveArchive.h"

#include "engine/core/Log.h"
#include "engine/persist/CipherSettings.h"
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

// Binary mode keeps line ends as stored, which the digest and the byte comparisons depend on. A
// file that cannot be opened reads as empty text.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next call reads it. Older content is dropped, which lets one path serve case after case.
void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Every file of a folder with its bytes: "untouched" means equal before and after.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        files[entry.path().filename().string()] = ReadFile(entry.path());
    }
    return files;
}

// The keys whose values differ; a NaN is the same as a NaN.
std::vector<std::string> Differences(const SaveArchive::Values& a, const SaveArchive::Values& b)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : a) {
        const auto other = b.find(key);
        // get_if gives null for a value of another type, so only two floats can count as a NaN
        // pair. The pair needs its own test because a NaN never equals itself, and == would report
        // an unchanged value as different.
        const auto* x = std::get_if<float>(&value.stored);
        const auto* y = other == b.end() ? nullptr : std::get_if<float>(&other->second.stored);
        const bool bothNan = x != nullptr && y != nullptr && std::isnan(*x) && std::isnan(*y);
        if (other == b.end() || (!(other->second == value) && !bothNan)) {
            keys.push_back(key);
        }
    }
    // The first loop has covered the keys both sides share; this one adds those found only in b,
    // so no key is listed twice.
    for (const auto& [key, value] : b) {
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
    // Cipher settings and the facade's store are global, so keep just one Machine alive at a time:
    // a second would replace both, and its end would leave the first without a bound store. The
    // settings go in before the store is bound, so no value passes through the facade under
    // another folder's key.
    explicit Machine(const std::filesystem::path& dir) : dataDir(dir)
    {
        engine::SetCipherSettings(engine::LoadEngineSettings(dataDir));
        store = engine::PrefStore::Open(dataDir / skyfleet::PREFS_FILE);
        CPlayerPrefs::Bind(store.get());
        CPlayerPrefs::useRijndael(true);
    }
    // Runs before the members are destroyed: pending values are flushed and the facade lets go of
    // the store while it still exists. The cipher settings stay in force afterwards; TearDown()
    // puts the shipped ones back.
    ~Machine()
    {
        (void)store->Flush();
        CPlayerPrefs::Bind(nullptr);
    }
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    engine::PrefStore& Store() const { return *store; }

private:
    std::filesystem::path dataDir;
    std::unique_ptr<engine::PrefStore> store;
};

// Gives each test a folder of its own with an old machine, a new one and a path for the exported
// file. Only the new machine gets a settings file, so the two folders use different keys and an
// import has to encipher the values afresh.
class SaveTransferTest : public ::testing::Test {
protected:
    std::filesystem::path root;
    std::filesystem::path oldMachine;
    std::filesystem::path newMachine;
    std::filesystem::path exported;

    void SetUp() override
    {
        engine::PlatformLog().SetEchoToStderr(false);
        std::random_device seed;
        root = std::filesystem::temp_directory_path() / ("skyfleet-save-" + std::to_string(seed()));
        oldMachine = root / "old";
        newMachine = root / "new";
        exported = root / "save.txt";
        std::filesystem::create_directories(oldMachine);
        std::filesystem::create_directories(newMachine);
        // Each installation has key material of its own.
        WriteFile(newMachine / engine::ENGINE_SETTINGS_FILE,
                  R"({"preferenceSalt": 12345, "cipherSalt": "another salt", "keyMaterial": "another key", "iterations": 10})");
    }
    void TearDown() override
    {
        // The settings are global and the last Machine left its own in force; later tests must not
        // inherit them.
        engine::SetCipherSettings(engine::ShippedCipherSettings());
        std::filesystem::remove_all(root);
    }

    // A store holding every kind of value the game and its facade write.
    void FillOldMachine() const
    {
        const Machine machine(oldMachine);
        CPlayerPrefs::SetInt("coin", 5000);
        CPlayerPrefs::SetFloat("ruby", 12.75f);
        CPlayerPrefs::SetLong("total_coin", 9'000'000'000LL);
        CPlayerPrefs::SetBool("tutorial_done", true);
        CPlayerPrefs::SetString("saved_list_planes", R"({"listPlanes":[{"level":3,"flying":true,"parkingIndex":0}],"listBoxes":[]})");
        CPlayerPrefs::SetString("pilot", "Zoë ✈ 飛行機");
        // A float would round this to a multiple of 128; it comes back equal only if the double's
        // full precision survives.
        CPlayerPrefs::SetDouble("speed_x2_time", 1766563200.123456789);
        // From here on values go straight into the store, past the facade and its cipher.
        machine.Store().SetInt("native_int", -7);
        // JSON has no number for NaN, so the export needs another way to write it.
        machine.Store().SetFloat("native_nan", std::numeric_limits<float>::quiet_NaN());
        machine.Store().SetFloat("native_tiny", std::numeric_limits<float>::denorm_min());
        // The length is given because the text holds a zero byte, which would otherwise end it
        // after two bytes.
        machine.Store().SetString("not_utf8", std::string("\xff\xfe\x00 raw", 7));
        machine.Store().SetString("damaged", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    }

    // Opens the folder, collects through the bound facade and closes again, so no other Machine
    // may be alive during the call.
    SaveArchive::Values ValuesOf(const std::filesystem::path& dir) const
    {
        const Machine machine(dir);
        return SaveArchive::Collect();
    }
};

TEST_F(SaveTransferTest, ExportThenImportElsewhere_GivesBackEveryValueExactly)
{
    FillOldMachine();
    const auto before = ValuesOf(oldMachine);
    ASSERT_EQ(SaveTransfer::Export(oldMachine, exported).outcome, SaveTransfer::Outcome::Done);
    ASSERT_EQ(SaveTransfer::Import(newMachine, exported).outcome, SaveTransfer::Outcome::Done);

    EXPECT_EQ(Differences(ValuesOf(newMachine), before), std::vector<std::string>{});
    // Opened only after ValuesOf() is done, whose own Machine unbinds the facade when it ends.
    const Machine machine(newMachine);
    EXPECT_EQ(CPlayerPrefs::GetInt("coin"), 5000) << "deciphered with the new machine's own key";
    EXPECT_EQ(CPlayerPrefs::GetFloat("ruby"), 12.75f);
    EXPECT_EQ(CPlayerPrefs::GetLong("total_coin"), 9'000'000'000LL);
    EXPECT_TRUE(CPlayerPrefs::GetBool("tutorial_done", false));
    EXPECT_EQ(CPlayerPrefs::GetString("pilot"), "Zoë ✈ 飛行機");
    EXPECT_EQ(CPlayerPrefs::GetDouble("speed_x2_time"), 1766563200.123456789);
    EXPECT_TRUE(std::isnan(*machine.Store().GetFloat("native_nan")));
    EXPECT_EQ(machine.Store().GetFloat("native_tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(machine.Store().GetString("not_utf8"), std::string("\xff\xfe\x00 raw", 7));
    EXPECT_EQ(machine.Store().GetString("damaged"), "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA") << "kept as stored";
}

TEST_F(SaveTransferTest, TheExportHoldsTheValuesDecipheredUnderItsHeaderAndDigest)
{
    FillOldMachine();
    ASSERT_EQ(SaveTransfer::Export(oldMachine, exported).outcome, SaveTransfer::Outcome::Done);
    const std::string text = ReadFile(exported);
    EXPECT_TRUE(text.starts_with("skyfleet-save 1\n{"));
    EXPECT_NE(text.find(R"("coin": {)"), std::string::npos);
    EXPECT_NE(text.find(R"("enciphered": "5000")"), std::string::npos);
    const std::size_t end = text.find("\nend skyfleet-save\n");
    ASSERT_NE(end, std::string::npos);
    // The end marker with its two line feeds is 19 characters long. The digest covers everything
    // from the header through that marker, and its line must be the last in the file.
    const std::string content = text.substr(0, end + 19);
    EXPECT_EQ(text.substr(content.size()), "sha256 " + engine::Sha256Hex(content) + "\n");
}

TEST_F(SaveTransferTest, Import_KeepsTheStoreItReplacesAside)
{
    {
        // The block ends this Machine, so the store is flushed and closed before the import
        // replaces it.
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
        // The -wal and -shm names are SQLite's side files; only the database itself can be opened.
        if (name.starts_with("prefs.db.before-import-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            backup = entry.path();
        }
    }
    ASSERT_FALSE(backup.empty());
    EXPECT_NE(report.message.find(backup.string()), std::string::npos) << report.message;
    const auto kept = engine::PrefStore::Open(backup);
    CPlayerPrefs::Bind(kept.get());
    EXPECT_EQ(CPlayerPrefs::GetInt("coin"), 42);
    // Unbound before kept goes out of scope, or the facade would hold a dead pointer.
    CPlayerPrefs::Bind(nullptr);
}

TEST_F(SaveTransferTest, Import_RefusesEachDamagedFormWithItsMessageAndChangesNothing)
{
    FillOldMachine();
    ASSERT_EQ(SaveTransfer::Export(oldMachine, exported).outcome, SaveTransfer::Outcome::Done);
    const std::string good = ReadFile(exported);
    // Searched from the back, as a stored value could hold the same word.
    const std::size_t shaLine = good.rfind("sha256 ");
    // A well-formed export of the given body, as a forger would make one.
    auto sealed = [](const std::string& body) {
        // The digest is correct here, so a refusal must come from the body itself.
        const std::string content = "skyfleet-save 1\n" + body + "\nend skyfleet-save\n";
        return content + "sha256 " + engine::Sha256Hex(content) + "\n";
    };
    // Each row gives a damaged text, the problem the reader must name and words the message must
    // hold. Cutting at shaLine + 20 leaves 13 of the 64 digits, as the word sha256 and its space
    // take 7 characters. 3000000000 is above the largest 32-bit int, 2147483647.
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
             // The 5000 becomes 9000: same length and still valid JSON, so only the digest can
             // tell.
             std::string changed = good;
             changed[changed.find("5000")] = '9';
             return changed;
         }(), Problem::Damaged, "does not match its SHA-256"},
        {"digest line garbled", good.substr(0, shaLine) + "sha256 not-a-digest\n", Problem::Damaged, "64 hex digits"},
        {"text after the digest", good + "more\n", Problem::Damaged, "64 hex digits"},
        {"body not an object", sealed("[1, 2]"), Problem::Damaged, "not a JSON object"},
        {"unknown kind of value", sealed(R"({"values": {"coin": {"gold": "5000"}}})"), Problem::Damaged, "\"coin\""},
        {"int out of range", sealed(R"({"values": {"coin": {"int": 3000000000}}})"), Problem::Damaged, "\"coin\""},
    };
    {
        // A store must be there already, so that a backup wrongly made would appear in the
        // snapshot.
        const Machine machine(newMachine);
        CPlayerPrefs::SetInt("coin", 42);
    }
    // Taken after the Machine has closed, so its own flush cannot show up as a change.
    const auto before = Snapshot(newMachine);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        EXPECT_EQ(SaveArchive::Read(c.text).problem, c.problem);
        WriteFile(exported, c.text);
        const auto report = SaveTransfer::Import(newMachine, exported);
        EXPECT_EQ(report.outcome, SaveTransfer::Outcome::Refused);
        EXPECT_NE(report.message.find(c.says), std::string::npos) << report.message;
        EXPECT_NE(report.message.find("nothing was changed"), std::string::npos) << report.message;
        EXPECT_EQ(Snapshot(newMachine), before) << "the store is untouched and no copy was made";
    }
    const auto missing = SaveTransfer::Import(newMachine, root / "no-such-file");
    EXPECT_EQ(missing.outcome, SaveTransfer::Outcome::Refused);
    EXPECT_EQ(Snapshot(newMachine), before);
}

TEST_F(SaveTransferTest, Export_FromAFolderWithoutASave_IsRefused)
{
    // The new machine's folder holds its settings but no store.
    const auto report = SaveTransfer::Export(newMachine, exported);
    EXPECT_EQ(report.outcome, SaveTransfer::Outcome::Refused);
    EXPECT_NE(report.message.find("no saved game"), std::string::npos) << report.message;
    EXPECT_FALSE(std::filesystem::exists(exported));
}

} // namespace
