/*
 * Checks how PrefStore backs itself up and which copy wins when the file on disk is old, damaged
 * or cannot be written. The tests build a store through PlayAndPause, change its files while it is
 * closed, then open it again and look at the values, the files set aside and the log. Each backup
 * raises a generation number, and Open compares the store with its newest backup by that number
 * and by lineage. The last test limits file growth in a child process to follow a failed write
 * through to recovery.
 */
#include "engine/persist/PrefStore.h"

#include "PersistTestSupport.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;

class PrefStoreBackupTest : public persist_test::PersistTest {
protected:
    [[nodiscard]] fs::path File() const { return dir / "prefs.db"; }
    // Age 0 is the newest backup, and higher ages are older.
    [[nodiscard]] fs::path Backup(int age) const { return PrefStore::BackupFile(File(), age); }

    // A store that played and paused `pauses` times, with coins = 100 x the pause's number.
    void PlayAndPause(int pauses)
    {
        // The store closes when this method returns, so callers can then read or replace its
        // files. A second call on the same file goes on counting generations but starts the coins
        // at 100 again.
        auto store = PrefStore::Open(File());
        for (int pause = 1; pause <= pauses; ++pause) {
            store->SetInt("coin", 100 * pause);
            // Flush has to come first, because the backup is made from what the file holds.
            ASSERT_TRUE(store->Flush());
            ASSERT_TRUE(store->CheckpointAndBackUp());
        }
    }

    // Files whose name starts with prefs.db.<kind>-.
    [[nodiscard]] std::vector<fs::path> Aside(const std::string& kind) const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            // SQLite's companion files share the prefix of the database they belong to. Skipping
            // them makes one store set aside count once.
            if (name.starts_with("prefs.db." + kind + "-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    [[nodiscard]] static bool Logged(const std::string& text)
    {
        for (const auto& line : LogLines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PrefStoreBackupTest, EveryBackupIsANewGenerationAndThreeAreKeptNewestFirst)
{
    PlayAndPause(4);
    // Pairs of age and coins. Four pauses store 100, 200, 300 and 400 as generations 1 to 4, so
    // age 0 holds 400 from generation 4, age 2 holds 200 from generation 2, and the backup with
    // 100 has been dropped.
    const std::vector<std::pair<int, int>> expected = {{0, 400}, {1, 300}, {2, 200}};
    for (const auto& [age, coins] : expected) {
        SCOPED_TRACE(age);
        ASSERT_TRUE(fs::exists(Backup(age)));
        // The backup is opened through a copy, so that opening it as a store cannot change the
        // original. Later rounds find the copy of the round before, hence the overwrite.
        fs::copy_file(Backup(age), dir / "copy.db", fs::copy_options::overwrite_existing);
        const auto copy = PrefStore::Open(dir / "copy.db");
        EXPECT_EQ(copy->GetInt("coin"), coins);
        EXPECT_EQ(copy->StoreMark().generation, static_cast<std::uint32_t>(4 - age));
    }
    EXPECT_FALSE(fs::exists(Backup(3)));
    EXPECT_FALSE(fs::exists(Backup(0).string() + ".partial"));
    const auto store = PrefStore::Open(File());
    EXPECT_EQ(store->StoreMark().generation, 4u);
    EXPECT_TRUE(LogLines().empty()) << LogLines().front();
}

TEST_F(PrefStoreBackupTest, AStoreOlderThanItsBackupIsReplacedByIt)
{
    PlayAndPause(1);
    const std::string older = persist_test::ReadBytes(File());
    PlayAndPause(2); // generations 2 and 3 over the same store
    // The log that held the later commits is lost: the file is as it was.
    persist_test::WriteBytes(File(), older);
    persist_test::WriteBytes(File().string() + "-wal", "a log that does not read");

    // The file is back at generation 1 with 100 coins, while the newest backup is generation 3
    // with 200, so Open sets the file aside and takes the backup.
    const auto store = PrefStore::Open(File());
    EXPECT_EQ(store->GetInt("coin"), 200) << "the backup's values";
    ASSERT_EQ(Aside("rolled-back").size(), 1u);
    EXPECT_EQ(persist_test::ReadBytes(Aside("rolled-back")[0]), older) << "the older file kept byte for byte";
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find("generation 1"), std::string::npos) << LogLines()[0];
    EXPECT_NE(LogLines()[0].find("generation 3"), std::string::npos) << LogLines()[0];
    EXPECT_NE(LogLines()[0].find(Backup(0).string()), std::string::npos) << LogLines()[0];

    engine::PlatformLog().Clear();
    // The restored store is no longer older than its backup, so a second open changes and logs
    // nothing.
    EXPECT_EQ(PrefStore::Open(File())->GetInt("coin"), 200);
    EXPECT_TRUE(LogLines().empty()) << "restored once";
}

TEST_F(PrefStoreBackupTest, AStoreOfAnotherLineagePutBackOnPurposeIsKept)
{
    PlayAndPause(1);
    const std::string earlier = persist_test::ReadBytes(File());
    {
        // Kept aside for a fresh start (an import, another key), then played on.
        auto store = PrefStore::Open(File());
        std::string error;
        ASSERT_TRUE(store->SetAside("before-import", error).has_value()) << error;
        store->SetInt("coin", 7);
        ASSERT_TRUE(store->Flush());
        ASSERT_TRUE(store->CheckpointAndBackUp());
        // The second backup takes the new store's count past generation 1 of the earlier file. By
        // number alone that file would look rolled back when it returns, so lineage has to decide.
        ASSERT_TRUE(store->CheckpointAndBackUp());
    }
    // The player renames the kept file back, as the README says.
    fs::remove(File());
    persist_test::WriteBytes(File(), earlier);
    engine::PlatformLog().Clear();
    // 100 comes from the file put back; 7 would mean that the other store's backup had replaced
    // it.
    EXPECT_EQ(PrefStore::Open(File())->GetInt("coin"), 100);
    EXPECT_TRUE(Aside("rolled-back").empty());
    EXPECT_TRUE(LogLines().empty()) << LogLines().front();
}

TEST_F(PrefStoreBackupTest, AnEmptyOrTablelessFileIsDamageAndTheNewestBackupComesBack)
{
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> cases = {
        {"0 bytes beside a log", [](const fs::path& file) {
             persist_test::WriteBytes(file, "");
             persist_test::WriteBytes(file.string() + "-wal", std::string(4096, 'w'));
         }},
        {"a database without our table", [](const fs::path& file) {
             // The old file has to go first, or the new table would be added beside the existing
             // one and the store would still be whole.
             fs::remove(file);
             engine::SqliteDatabase db;
             ASSERT_TRUE(db.Open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
             ASSERT_TRUE(db.Exec("CREATE TABLE other (x)"));
         }},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        // Each case needs an empty folder, since a damaged file left by the one before would make
        // the count below 2.
        fs::remove_all(dir);
        fs::create_directories(dir);
        PlayAndPause(2);
        damage(File());
        engine::PlatformLog().Clear();
        {
            // The inner scope closes the store, so the open at the end of the loop reads what
            // really reached the disk.
            const auto store = PrefStore::Open(File());
            EXPECT_EQ(store->GetInt("coin"), 200);
        }
        EXPECT_EQ(Aside("damaged").size(), 1u);
        ASSERT_EQ(LogLines().size(), 1u);
        EXPECT_NE(LogLines()[0].find("damaged"), std::string::npos) << LogLines()[0];
        EXPECT_NE(LogLines()[0].find(Backup(0).string()), std::string::npos) << LogLines()[0];
        EXPECT_EQ(PrefStore::Open(File())->GetInt("coin"), 200) << "written to the fresh file";
    }
}

TEST_F(PrefStoreBackupTest, ADamagedFileComesBackFromTheBackupWithTheRowsThatStillRead)
{
    PlayAndPause(1);
    {
        auto store = PrefStore::Open(File());
        // Flushed but not backed up: the file now says 150 and the newest backup still says 100.
        store->SetInt("coin", 150);
        ASSERT_TRUE(store->Flush());
    }
    {
        // One row changed behind the store's back: its digest no longer matches.
        engine::SqliteDatabase db;
        ASSERT_TRUE(db.Open(File(), SQLITE_OPEN_READWRITE));
        ASSERT_TRUE(db.Exec("INSERT INTO prefs (key, value, digest) VALUES ('forged', 1, 0)"));
    }
    // Open sets the damaged file aside and starts from the backup, then lets rows whose digest
    // matches override it. That gives 150 for the coins and drops the row with digest 0.
    const auto store = PrefStore::Open(File());
    EXPECT_EQ(store->GetInt("coin"), 150) << "a readable row is newer than the backup";
    EXPECT_FALSE(store->HasKey("forged"));
    EXPECT_EQ(Aside("damaged").size(), 1u);
    EXPECT_TRUE(Logged(Backup(0).string()));
}

TEST_F(PrefStoreBackupTest, ADamagedFileTakesNoBackupOfTheStoreItReplaced)
{
    PlayAndPause(1);
    {
        // A fresh start over it (other key material), damaged before its first pause.
        auto store = PrefStore::Open(File());
        std::string error;
        // The coin store's backups stay in the folder under the same names, and the new store
        // makes none of its own before the damage. The newest backup therefore belongs to another
        // store.
        ASSERT_TRUE(store->SetAside("wrong-key", error).has_value()) << error;
        store->SetInt("other", 7);
        ASSERT_TRUE(store->Flush());
    }
    {
        engine::SqliteDatabase db;
        ASSERT_TRUE(db.Open(File(), SQLITE_OPEN_READWRITE));
        ASSERT_TRUE(db.Exec("INSERT INTO prefs (key, value, digest) VALUES ('forged', 1, 0)"));
    }
    engine::PlatformLog().Clear();
    const auto store = PrefStore::Open(File());
    // This value can come just from the rows that still read, as no backup holds it.
    EXPECT_EQ(store->GetInt("other"), 7);
    EXPECT_FALSE(store->HasKey("coin")) << "the replaced store's backup stays out";
    EXPECT_FALSE(Logged(Backup(0).string()));
}

TEST_F(PrefStoreBackupTest, AFullDiskBlocksWritingUntilAFlushGoesThroughAndIsSaidOnceEachWay)
{
    PlayAndPause(1);
    // The child's file size limit stands for a full disk.
    const int code = persist_test::RunInChild([this] {
        auto store = PrefStore::Open(File());
        int changes = 0;
        const auto subscription = store->WritingChanged().Subscribe([&changes] { ++changes; });
        // 64 KiB is far below the 1 MiB text set next, so the flush cannot fit. Just the soft
        // limit is lowered, which is why it can be raised again later.
        const rlim_t unlimited = persist_test::LimitFileSize(64 * 1024);
        store->SetString("layout", std::string(1 << 20, 'p'));
        store->SetInt("coin", 900);
        // The operands run from left to right, so the state and the count are read after the flush
        // has failed.
        if (store->Flush() || store->WritingState() != PrefStore::Writing::Blocked || changes != 1) {
            return 10;
        }
        if (store->WritingProblem().empty()) {
            return 11;
        }
        if (store->Flush() || changes != 1) {
            return 12; // a retry that fails again is no news
        }
        if (store->CheckpointAndBackUp()) {
            return 13; // what the file holds is not the whole state: no backup of it
        }
        (void)persist_test::LimitFileSize(unlimited);
        // Nothing is set again before this flush, so it passes only if the failed ones kept both
        // values pending. The second change reported is the return to Possible.
        if (!store->Flush() || store->WritingState() != PrefStore::Writing::Possible || changes != 2) {
            return 14;
        }
        return 0;
    });
    ASSERT_EQ(code, 0);
    const auto store = PrefStore::Open(File());
    EXPECT_EQ(store->GetInt("coin"), 900);
    EXPECT_EQ(store->GetString("layout")->size(), 1u << 20);
    EXPECT_TRUE(Aside("damaged").empty());
    fs::copy_file(Backup(0), dir / "copy.db");
    // The one backup is from PlayAndPause, with 100 coins: the attempt while blocked was refused,
    // and none was made after the recovery.
    EXPECT_EQ(PrefStore::Open(dir / "copy.db")->GetInt("coin"), 100) << "the backup of before is kept";
}

} // namespace
