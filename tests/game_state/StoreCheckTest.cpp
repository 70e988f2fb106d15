/*
 * Checks how a preference store is verified when it is opened: whether its key material still
 * fits, and which values cannot be read. Each test writes through CPlayerPrefs, closes the store
 * and opens it again, sometimes after changing the cipher settings or spoiling a value. The bound
 * store, the cipher settings and the platform log are shared by the whole process, so the fixture
 * sets them up and clears them around every test.
 */
#include "game/state/prefs/StoreCheck.h"

#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/persist/CipherSettings.h"
#include "engine/persist/PrefStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Vantorel::CPlayerPrefs;
using Vantorel::StoreCheck;

// Gives an empty string for a file that cannot be opened, so a caller comparing two files should
// first make sure one of them is not empty.
std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A store file of its own, opened and closed as separate runs of the app
// would, with the cipher settings put back afterwards.
class StoreCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "skyfleet-check-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the string must be writable and is copied to dir
        // only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::PlatformLog().SetEchoToStderr(false);
        // The tests count log lines exactly, so leftovers from an earlier test would break them.
        engine::PlatformLog().Clear();
        CPlayerPrefs::useRijndael(true);
        Open();
    }
    void TearDown() override
    {
        Close();
        engine::SetCipherSettings(original);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
        engine::PlatformLog().Clear();
    }

    // CPlayerPrefs is handed a plain pointer while the fixture keeps ownership. Call Close first
    // if a store is open, or the old one is destroyed while still bound.
    void Open()
    {
        store = engine::PrefStore::Open(File());
        CPlayerPrefs::Bind(store.get());
    }
    // Unbinds before destroying the store, so CPlayerPrefs is not left pointing at a dead object.
    // A second call finds no store and does no harm, which TearDown relies on. A failed flush
    // returns early with the store still open and bound.
    void Close()
    {
        if (store) {
            ASSERT_TRUE(store->Flush());
        }
        CPlayerPrefs::Bind(nullptr);
        store.reset();
    }
    [[nodiscard]] fs::path File() const { return dir / "prefs.db"; }
    // Every file kept aside for a wrong key.
    [[nodiscard]] std::vector<fs::path> KeptAside() const
    {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            // SQLite's -wal and -shm side files share the prefix and would otherwise be counted as
            // further kept stores.
            if (name.starts_with("prefs.db.wrong-key-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
                kept.push_back(entry.path());
            }
        }
        return kept;
    }
    [[nodiscard]] static const auto& Log() { return engine::PlatformLog().Lines(); }

    fs::path dir;
    std::unique_ptr<engine::PrefStore> store;
    // Copied when the fixture is constructed, before a test can change the settings.
    const engine::CipherSettings original = engine::CurrentCipherSettings();
};

TEST_F(StoreCheckTest, AStoreMadeWithOtherKeyMaterialIsKeptWholeAndComesBackWithItsKey)
{
    EXPECT_EQ(StoreCheck::CheckKeyMaterial(), StoreCheck::KeyMaterial::Stamped) << "a new store gets its check value";
    CPlayerPrefs::SetInt("player_level", 7);
    CPlayerPrefs::SetFloat("coin", 1234.0f);
    CPlayerPrefs::SetString("saved_list_planes", R"({"listPlanes":[{"level":3,"flying":false,"parkingIndex":0}]})");
    Close();
    // Read only after Close has flushed, so these are the bytes the next run finds.
    const std::string before = Bytes(File());
    ASSERT_FALSE(before.empty());

    // A regenerated settings file: other key material.
    engine::CipherSettings other = original;
    other.keyMaterial += "-reinstalled";
    engine::SetCipherSettings(other);
    Open();
    // The check itself sets the old file aside and leaves a fresh store in use: the reads below
    // succeed without the test opening or binding anything again.
    EXPECT_EQ(StoreCheck::CheckKeyMaterial(), StoreCheck::KeyMaterial::WrongKey);
    const auto kept = KeptAside();
    ASSERT_EQ(kept.size(), 1u);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_NE(Log()[0].find(kept[0].string()), std::string::npos) << Log()[0];
    EXPECT_EQ(CPlayerPrefs::GetInt("player_level", 1), 1) << "the game starts fresh";
    EXPECT_FALSE(CPlayerPrefs::HasKey("coin"));
    CPlayerPrefs::SetFloat("coin", 5000.0f); // this run plays on, in the new file only
    Close();
    EXPECT_EQ(Bytes(kept[0]), before) << "the kept file is the old one, byte for byte";

    // The old settings and the kept file put back.
    engine::SetCipherSettings(original);
    // copy_file fails when its target exists, so this run's new file has to go first.
    fs::remove(File());
    fs::copy_file(kept[0], File());
    Open();
    EXPECT_EQ(StoreCheck::CheckKeyMaterial(), StoreCheck::KeyMaterial::Matches);
    EXPECT_EQ(CPlayerPrefs::GetInt("player_level", 1), 7);
    EXPECT_EQ(CPlayerPrefs::GetFloat("coin", 5000.0f), 1234.0f);
    EXPECT_EQ(CPlayerPrefs::GetString("saved_list_planes"),
              R"({"listPlanes":[{"level":3,"flying":false,"parkingIndex":0}]})");
    EXPECT_TRUE(StoreCheck::UnreadableKeys().empty());
}

TEST_F(StoreCheckTest, AStoreFromBeforeTheCheckIsStampedAndReadAsItIs)
{
    // Saved without calling the check first, which leaves a store with values but no check value.
    CPlayerPrefs::SetInt("player_level", 4);
    Close();
    Open();
    EXPECT_EQ(StoreCheck::CheckKeyMaterial(), StoreCheck::KeyMaterial::Stamped);
    EXPECT_EQ(CPlayerPrefs::GetInt("player_level", 1), 4);
    EXPECT_FALSE(store->HasPending()) << "the stamp is written at once";
    Close();
    Open();
    EXPECT_EQ(StoreCheck::CheckKeyMaterial(), StoreCheck::KeyMaterial::Matches);
    EXPECT_TRUE(KeptAside().empty());
}

TEST_F(StoreCheckTest, ValuesThatCannotBeReadAreNamedInOneLineAndReadAsAbsent)
{
    CPlayerPrefs::SetInt("player_level", 5);
    CPlayerPrefs::SetInt("pass_level_point", 160);
    CPlayerPrefs::SetInt("e_point", 12);
    CPlayerPrefs::SetDouble("offline_earning_time", 1.7e9); // plain text, never enciphered
    CPlayerPrefs::SetDouble("show_ads_time", 0.0);
    // One value whose cipher text fails its check, one that is no Base64 at all.
    std::string tampered = *store->GetString("pass_level_point");
    // Swaps one Base64 letter for another, so the text still decodes and only the check can catch
    // it. The choice between A and B guarantees a real change whatever stood there. Writing
    // through the store skips the enciphering in CPlayerPrefs.
    tampered[10] = tampered[10] == 'A' ? 'B' : 'A';
    store->SetString("pass_level_point", tampered);
    store->SetString("e_point", "not a sealed value!");
    Close();
    Open();
    engine::PlatformLog().Clear();

    StoreCheck::Run();
    // Listed by name, although pass_level_point was saved first.
    EXPECT_EQ(StoreCheck::UnreadableKeys(), (std::vector<std::string>{"e_point", "pass_level_point"}));
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0], "Preferences that could not be read and are treated as absent: e_point, pass_level_point");
    EXPECT_EQ(Log()[0].find("not a sealed"), std::string::npos) << "names only, never values";
    // The caller's default of 10 comes back, not the saved 160, and the neighbouring values stay
    // readable.
    EXPECT_EQ(CPlayerPrefs::GetInt("pass_level_point", 10), 10);
    EXPECT_EQ(CPlayerPrefs::GetInt("player_level", 1), 5);
    EXPECT_DOUBLE_EQ(CPlayerPrefs::GetDouble("offline_earning_time"), 1.7e9);
}

TEST_F(StoreCheckTest, ASoundStoreLogsNothing)
{
    StoreCheck::Run();
    CPlayerPrefs::SetInt("player_level", 2);
    Close();
    Open();
    // Leaves only the second Run to be judged, the one on a reopened store that already holds a
    // value.
    engine::PlatformLog().Clear();
    StoreCheck::Run();
    EXPECT_TRUE(Log().empty());
}

} // namespace
