/*
 * Drives a preference store through damaged files, a process killed while saving, a full disk and
 * a locked database, checking both what survives and what is logged. Helpers write known strings
 * through the store, then a test harms the file or its surroundings and opens it again. A fresh
 * open is the real check, as it reads the disk and not the memory of an earlier store. The tests
 * share one directory and one process-wide log, so cases that run in a loop empty both before they
 * look for new files or lines. Kills and size limits happen in child processes, to spare the test
 * runner.
 */
#include "engine/persist/PrefStore.h"

#include "PersistTestSupport.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using engine::PrefStore;
using Strings = std::map<std::string, std::string>;

class PrefStoreFailureTest : public persist_test::PersistTest {
protected:
    [[nodiscard]] std::filesystem::path File() const { return dir / "prefs.db"; }

    // Every file moved aside, by name.
    [[nodiscard]] std::vector<std::filesystem::path> KeptAside() const
    {
        // The log and shared-memory companions of a moved database carry the same mark in their
        // names, so they are left out and one damage counts as one file. Directory order is
        // unspecified, hence the sort.
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos
                && name.find("-shm") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }
};

void WriteStrings(const std::filesystem::path& file, const Strings& values)
{
    auto store = PrefStore::Open(file);
    for (const auto& [key, value] : values) {
        store->SetString(key, value);
    }
    // ASSERT_TRUE returns from the function it stands in, which must therefore return void. A
    // failure here ends this helper, not the calling test.
    ASSERT_TRUE(store->Flush());
}

Strings NumberedStrings(int count, std::string_view prefix, std::size_t length)
{
    Strings values;
    for (int i = 0; i < count; ++i) {
        // Starting at 100000 gives each number six digits, so key order in the map is also number
        // order: key_100000, key_100001 and so on. The value is padded with dots to exactly length
        // characters, and would be cut if it were longer.
        std::string key = "key_" + std::to_string(100000 + i);
        std::string value = std::string(prefix) + std::to_string(i);
        value.resize(length, '.');
        values.emplace(std::move(key), std::move(value));
    }
    return values;
}

// What a rescue may bring back, how many of those it must at least, and
// which keys it must leave out.
struct Rescue {
    Strings values;
    std::size_t atLeast = 0;
    std::vector<std::string> absent;
};

struct DamageCase {
    const char* name;
    std::function<Rescue(const std::filesystem::path&)> damage; // leaves a damaged file
};

TEST_F(PrefStoreFailureTest, DamagedFileIsKeptAsideAndWhatCanBeReadIsKept)
{
    const DamageCase cases[] = {
        {"garbage bytes with a stray log",
            [](const std::filesystem::path& file) {
                // The fixed seed gives the same garbage on each run.
                std::mt19937 random(7);
                std::string garbage(8192, '\0');
                for (char& c : garbage) {
                    c = static_cast<char>(random());
                }
                persist_test::WriteBytes(file, garbage);
                // SQLite looks for its write-ahead log under the database's name plus "-wal", so
                // this stray file sits where a real log would.
                auto wal = file;
                wal += "-wal";
                persist_test::WriteBytes(wal, "not a log");
                return Rescue{};
            }},
        {"real file cut short",
            [](const std::filesystem::path& file) {
                // 400 values of 120 characters spread over many pages, so cutting the file to 60%
                // loses some rows and leaves others whole. Asking for only 100 back leaves room
                // for rows whose pages are there but can no longer be reached.
                const Strings values = NumberedStrings(400, "value ", 120);
                WriteStrings(file, values);
                std::filesystem::resize_file(file, std::filesystem::file_size(file) * 6 / 10);
                return Rescue{values, 100, {}};
            }},
        {"rows the store did not write",
            [](const std::filesystem::path& file) {
                const Strings values = NumberedStrings(20, "v", 10);
                WriteStrings(file, values);
                engine::SqliteDatabase db;
                EXPECT_TRUE(db.Open(file, SQLITE_OPEN_READWRITE));
                EXPECT_TRUE(db.Exec("INSERT INTO prefs (key, value, digest) VALUES ('odd', NULL, 0)"));
                // 4294967296 is 2 to the 32nd, one more than the largest unsigned 32-bit number.
                EXPECT_TRUE(db.Exec("INSERT INTO prefs (key, value, digest) VALUES ('too_big', 4294967296, 0)"));
                // A value changed behind the store's back no longer matches its digest.
                EXPECT_TRUE(db.Exec("UPDATE prefs SET value = 'changed' WHERE key = 'key_100003'"));
                Strings kept = values;
                kept.erase("key_100003");
                // 20 strings less the changed one leaves 19, and all 19 must come back: a few bad
                // rows may not cost the good ones.
                return Rescue{kept, kept.size(), {"odd", "too_big", "key_100003"}};
            }},
    };
    const std::regex asideName(R"(prefs\.db\.damaged-\d{8}-\d{6}(-\d+)?)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const auto [original, atLeast, absent] = c.damage(File());
        // Read before the store opens the file, since opening moves it aside and puts a fresh one
        // in its place. The copy is compared later to show that the move altered nothing.
        const std::string damagedBytes = persist_test::ReadBytes(File());
        engine::PlatformLog().Clear();

        std::size_t rescued = 0;
        {
            auto store = PrefStore::Open(File());
            ASSERT_NE(store, nullptr);
            for (const auto& [key, value] : original) {
                if (store->HasKey(key)) {
                    // A missing key is allowed, within the limit checked below, but a key that is
                    // present must have its exact old value.
                    EXPECT_EQ(store->GetString(key), value) << key;
                    ++rescued;
                }
            }
            EXPECT_GE(rescued, atLeast);
            for (const auto& key : absent) {
                EXPECT_FALSE(store->HasKey(key)) << key;
            }
            // There is no Flush here: the value is expected after reopening, so closing the store
            // at the end of this block has to save it.
            store->SetInt("after", 1);
        }

        const auto aside = KeptAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(std::regex_match(aside[0].filename().string(), asideName)) << aside[0];
        EXPECT_EQ(persist_test::ReadBytes(aside[0]), damagedBytes);
        ASSERT_EQ(LogLines().size(), 1u);
        EXPECT_NE(LogLines()[0].find(aside[0].string()), std::string::npos) << LogLines()[0];
        EXPECT_NE(LogLines()[0].find("damaged"), std::string::npos);

        // The fresh file holds the rescue and is sound.
        engine::PlatformLog().Clear();
        const auto reopened = PrefStore::Open(File());
        EXPECT_TRUE(LogLines().empty()) << (LogLines().empty() ? "" : LogLines()[0]);
        EXPECT_EQ(reopened->GetInt("after"), 1);
        std::size_t again = 0;
        for (const auto& [key, value] : original) {
            again += reopened->GetString(key) == value ? 1 : 0;
        }
        // Equal counts show that the rescued strings were written to the new file, not merely held
        // in memory by the store that rescued them.
        EXPECT_EQ(again, rescued);
        EXPECT_EQ(KeptAside().size(), 1u);
    }
}

TEST_F(PrefStoreFailureTest, EveryDamageKeepsItsOwnAsideFile)
{
    for (int i = 0; i < 3; ++i) {
        // The number makes each content different, so three distinct contents at the end prove
        // that no later file replaced an earlier one, even when the moves fall within the same
        // second.
        persist_test::WriteBytes(File(), "garbage " + std::to_string(i) + std::string(5000, '#'));
        (void)PrefStore::Open(File());
    }
    const auto aside = KeptAside();
    ASSERT_EQ(aside.size(), 3u);
    std::set<std::string> contents;
    for (const auto& file : aside) {
        contents.insert(persist_test::ReadBytes(file));
    }
    EXPECT_EQ(contents.size(), 3u);
}

TEST_F(PrefStoreFailureTest, FlushKilledMidwayLeavesAllOldOrAllNewValues)
{
    // Larger than SQLite's page cache, so pages spill to the log before the commit.
    const Strings before = NumberedStrings(2400, "old ", 1000);
    Strings after = NumberedStrings(2400, "new ", 1000);
    // The first 100 keys are dropped and 100 others added, so the flush mixes deletes, inserts and
    // 2300 updates. A partly applied change can then show up in any of the three.
    for (int i = 0; i < 100; ++i) {
        after.erase("key_" + std::to_string(100000 + i));
        after.emplace("added_" + std::to_string(i), "added");
    }

    // The child flushes the change; the parent kills it delay after the start.
    auto runFlush = [&](std::optional<std::chrono::microseconds> killAfter) {
        int toParent[2];
        EXPECT_EQ(pipe(toParent), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(toParent[0]);
            // The store is opened after the fork because an SQLite connection must not be carried
            // into a child process.
            auto store = PrefStore::Open(File());
            for (const auto& [key, value] : before) {
                if (!after.contains(key)) {
                    store->DeleteKey(key);
                }
            }
            for (const auto& [key, value] : after) {
                store->SetString(key, value);
            }
            // The first mark goes out right before Flush, so the parent's clock leaves out the
            // time spent opening the store and queueing changes. The second mark tells an unkilled
            // run's parent that Flush has returned.
            const char mark = 's';
            (void)!write(toParent[1], &mark, 1);
            const bool flushed = store->Flush();
            (void)!write(toParent[1], &mark, 1);
            // _exit skips destructors and exit handlers, so the store gets no second chance to
            // save and the test runner's copied state is not torn down twice.
            _exit(flushed ? 0 : 1);
        }
        // With the parent's copy of the write end closed, a child that dies early makes read
        // return 0 instead of blocking forever.
        close(toParent[1]);
        char mark = 0;
        EXPECT_EQ(read(toParent[0], &mark, 1), 1);
        const auto start = std::chrono::steady_clock::now();
        if (killAfter) {
            std::this_thread::sleep_for(*killAfter);
            kill(pid, SIGKILL);
        } else {
            EXPECT_EQ(read(toParent[0], &mark, 1), 1);
        }
        const auto took = std::chrono::steady_clock::now() - start;
        int status = 0;
        // Waiting until the child is gone ensures its file locks are released before the caller
        // opens the database.
        waitpid(pid, &status, 0);
        close(toParent[0]);
        return std::chrono::duration_cast<std::chrono::microseconds>(took);
    };
    // True only if all expected strings are there and no key found only in the other set remains.
    // Checked for the old values, a single added_0 makes it false; for the new ones, a surviving
    // key_100000 does.
    auto matches = [](const PrefStore& store, const Strings& expected, const Strings& other) {
        for (const auto& [key, value] : expected) {
            if (store.GetString(key) != value) {
                return false;
            }
        }
        for (const auto& entry : other) {
            if (!expected.contains(entry.first) && store.HasKey(entry.first)) {
                return false;
            }
        }
        return true;
    };

    WriteStrings(File(), before);
    const auto flushTime = runFlush(std::nullopt);
    {
        const auto store = PrefStore::Open(File());
        ASSERT_TRUE(matches(*store, after, before)) << "an unkilled flush writes everything";
    }

    int sawOld = 0;
    int sawNew = 0;
    // The delays are scaled by the measured flush time, so they fit slow and fast machines alike.
    // If a flush took 40000 us, 0.75 kills after 30000 us, while 1.2 and 1.5 aim past the commit.
    for (const double fraction : {0.0, 0.2, 0.4, 0.6, 0.75, 0.9, 1.0, 1.2, 1.5}) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        WriteStrings(File(), before);
        engine::PlatformLog().Clear();
        const auto delay = std::chrono::microseconds(static_cast<long long>(flushTime.count() * fraction));
        runFlush(delay);

        const auto store = PrefStore::Open(File());
        const bool old = matches(*store, before, after);
        const bool updated = matches(*store, after, before);
        EXPECT_TRUE(old || updated) << "a mix after a kill at " << delay.count() << " us";
        sawOld += old ? 1 : 0;
        sawNew += updated ? 1 : 0;
        // An interrupted flush is not damage: the next open must recover quietly, without moving
        // the file aside.
        EXPECT_TRUE(LogLines().empty()) << "killed at " << delay.count() << " us: " << LogLines().front();
        EXPECT_TRUE(KeptAside().empty());
    }
    // How many kills land before the commit depends on timing, so the counts are recorded in the
    // test report and not asserted.
    RecordProperty("flush_us", static_cast<int>(flushTime.count()));
    RecordProperty("kills_with_old_values", sawOld);
    RecordProperty("kills_with_new_values", sawNew);
}

TEST_F(PrefStoreFailureTest, FailedFlushLogsAndKeepsTheChangesForTheNextOne)
{
    // A full disk: the child may write only a little more than it has.
    const int code = persist_test::RunInChild([this] {
        auto store = PrefStore::Open(File());
        // Saved before the limit is set, so that the database already exists and only the 1 MiB
        // value runs into the 64 KiB limit.
        store->SetString("small", "x");
        if (!store->Flush()) {
            return 10;
        }
        const rlim_t unlimited = persist_test::LimitFileSize(64 * 1024);
        engine::PlatformLog().Clear();
        store->SetString("big", std::string(1 << 20, 'b'));
        if (store->Flush()) {
            return 11;
        }
        if (engine::PlatformLog().Lines().size() != 1
            || engine::PlatformLog().Lines()[0].find("Could not save preferences") == std::string::npos) {
            return 12;
        }
        // Only "big" may still be pending, and it must stay readable from memory though it never
        // reached the disk.
        if (store->PendingCount() != 1 || store->GetString("big")->size() != (1u << 20)) {
            return 13;
        }
        (void)persist_test::LimitFileSize(unlimited);
        // Nothing is set again before this flush, so it can only succeed in saving "big" if the
        // failed one kept the change.
        return store->Flush() ? 0 : 14;
    });
    ASSERT_EQ(code, 0);
    const auto reopened = PrefStore::Open(File());
    EXPECT_EQ(reopened->GetString("big"), std::string(1 << 20, 'b'));
    EXPECT_EQ(reopened->GetString("small"), "x");

    // Another writer holding the file: the flush gives up and tries again later.
    reopened->SetInt("counter", 1);
    engine::SqliteDatabase other;
    ASSERT_TRUE(other.Open(File(), SQLITE_OPEN_READWRITE));
    // BEGIN IMMEDIATE takes the write lock at once, without having to change a row, and holds it
    // until the ROLLBACK.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
    engine::PlatformLog().Clear();
    EXPECT_FALSE(reopened->Flush());
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find("1 change stays pending"), std::string::npos) << LogLines()[0];
    ASSERT_TRUE(other.Exec("ROLLBACK"));
    EXPECT_TRUE(reopened->Flush());
    EXPECT_EQ(reopened->PendingCount(), 0u);
    // A second store reads the counter from the file, as the first would answer from what it holds
    // in memory.
    EXPECT_EQ(PrefStore::Open(File())->GetInt("counter"), 1);
}

} // namespace
