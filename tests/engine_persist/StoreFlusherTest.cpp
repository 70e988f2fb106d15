/*
 * Drives a world frame by frame with a store attached to its flusher and checks when pending
 * values reach the file. A requested flush comes at the end of the frame, an unrequested write
 * within the lag limit, and pause and quit flush after the app's own hooks. Two witnesses are
 * used: a counter on the store's BeforeFlush event, which shows how often a flush was tried, and a
 * second store opened on the same file, which shows what was really written.
 */
#include "engine/persist/StoreFlusher.h"

#include "engine/core/World.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/SqliteDatabase.h"

#include "PersistTestSupport.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using engine::PrefStore;
using engine::StoreFlusher;

constexpr double FRAME = 1.0 / 60;

// Writes a value from the app's pause and quit hooks, as the game's
// controllers do, to show that the engine's flush comes after them.
class LateWriter final : public engine::Behaviour<LateWriter> {
public:
    explicit LateWriter(PrefStore* s) : store(s) {}
    PrefStore* store;
    void OnApplicationPause(bool paused) override { store->SetInt(paused ? "paused" : "resumed", 1); }
    void OnApplicationQuit() override { store->SetInt("quit", 1); }
};

class StoreFlusherTest : public persist_test::PersistTest {
protected:
    void SetUp() override
    {
        PersistTest::SetUp();
        store = PrefStore::Open(File());
        world = std::make_unique<engine::World>();
        world->Get<StoreFlusher>().Attach(store.get());
        // The event comes before the writing, so the counter also rises for a flush that then
        // fails. Tests can tell attempts from successes by checking the disk as well.
        flushes = store->BeforeFlush().Subscribe([this] { ++flushCount; });
    }
    void TearDown() override
    {
        // The world goes first because its flusher was given a bare pointer to the store.
        world.reset();
        store.reset();
        PersistTest::TearDown();
    }

    [[nodiscard]] std::filesystem::path File() const { return dir / "prefs.db"; }
    // What another process would read from the file now.
    [[nodiscard]] std::optional<int> OnDisk(const std::string& key) const
    {
        // A fresh store has no share in the first one's unflushed changes, so it sees committed
        // values only.
        return PrefStore::Open(File())->GetInt(key);
    }
    [[nodiscard]] std::uintmax_t LogSize() const
    {
        std::error_code ec;
        // The overload with an error code does not throw when the log is absent; a missing log and
        // an empty one both count as 0.
        const auto size = std::filesystem::file_size(dir / "prefs.db-wal", ec);
        return ec ? 0 : size;
    }

    std::unique_ptr<PrefStore> store;
    std::unique_ptr<engine::World> world;
    int flushCount = 0;
    engine::Subscription flushes;
};

TEST_F(StoreFlusherTest, FramesThatChangeNothingDoNoStoreWork)
{
    world->Advance(5.0);
    EXPECT_EQ(flushCount, 0);

    store->SetInt("a", 1);
    store->RequestFlush();
    world->Frame(FRAME);
    ASSERT_EQ(flushCount, 1);
    // The request must be cleared by the flush it caused; if it stayed set, these frames would
    // raise the count.
    world->Advance(5.0);
    EXPECT_EQ(flushCount, 1) << "once written, quiet frames stay quiet";
}

TEST_F(StoreFlusherTest, ARequestedFlushHappensAtTheEndOfThatFrameInOneTransaction)
{
    store->SetInt("coin", 4950);
    store->SetInt("layout", 1);
    store->RequestFlush();
    EXPECT_EQ(OnDisk("coin"), std::nullopt) << "nothing is written before the frame ends";
    world->Frame(FRAME);
    EXPECT_EQ(OnDisk("coin"), 4950);
    EXPECT_EQ(OnDisk("layout"), 1);
    EXPECT_FALSE(store->FlushRequested());
    EXPECT_EQ(flushCount, 1);
}

TEST_F(StoreFlusherTest, AnUnrequestedWriteReachesTheDiskWithinTwoSeconds)
{
    for (const int fps : {60, 30, 7}) {
        SCOPED_TRACE(std::to_string(fps) + " frames per second");
        const double frame = 1.0 / fps;
        world->Frame(frame);
        // The value differs on each pass, so it is a real change each time and not a repeat that
        // leaves nothing pending.
        store->SetInt("tutorial_step", fps);
        const double written = world->GetTime().time;
        double flushedAt = -1.0;
        // Ten seconds' worth of frames bounds the wait, so a flusher that never acts fails the
        // test instead of hanging it.
        for (int i = 0; i < 10 * fps && flushedAt < 0; ++i) {
            world->Frame(frame);
            if (!store->HasPending()) {
                flushedAt = world->GetTime().time;
            }
        }
        ASSERT_GE(flushedAt, 0.0) << "never flushed";
        EXPECT_LE(flushedAt - written, StoreFlusher::MAX_LAG_SECONDS + 1e-9);
        // The flush may come at most two frames early. At 7 frames per second that is about 0.286
        // seconds before the limit; the 1e-9 above only absorbs rounding in the summed times.
        EXPECT_GT(flushedAt - written, StoreFlusher::MAX_LAG_SECONDS - 2 * frame) << "no sooner than needed";
        EXPECT_EQ(OnDisk("tutorial_step"), fps);
    }
}

TEST_F(StoreFlusherTest, PauseAndQuitFlushAfterEveryHookAndFoldTheLogIntoTheFile)
{
    world->CreateObject("controller").AddComponent<LateWriter>(store.get());
    store->SetString("padding", std::string(20000, 'x'));
    ASSERT_TRUE(store->Flush());
    ASSERT_GT(LogSize(), 0u) << "a commit goes to the log first";

    world->Pause(true);
    EXPECT_EQ(OnDisk("paused"), 1) << "written by a pause hook, flushed after it";
    EXPECT_EQ(LogSize(), 0u) << "the main file holds the state";

    world->Pause(false);
    EXPECT_EQ(OnDisk("resumed"), 1);

    store->SetInt("counter", 7);
    world->Quit();
    EXPECT_EQ(OnDisk("quit"), 1);
    EXPECT_EQ(OnDisk("counter"), 7);
    EXPECT_EQ(LogSize(), 0u);
}

TEST_F(StoreFlusherTest, AFailedFlushIsRetriedAfterAWhileNotEveryFrame)
{
    ASSERT_TRUE(store->Flush()); // the file exists for the other writer to hold
    engine::SqliteDatabase other;
    ASSERT_TRUE(other.Open(File(), SQLITE_OPEN_READWRITE));
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so the store's own commit cannot go
    // through until the ROLLBACK.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));

    store->SetInt("coin", 1);
    store->RequestFlush();
    world->Frame(FRAME);
    // One count is the direct Flush at the top, the other the failed attempt of this frame.
    ASSERT_EQ(flushCount, 2);
    ASSERT_EQ(LogLines().size(), 1u) << "the failure is told once";
    world->Advance(1.0);
    EXPECT_EQ(flushCount, 2) << "no attempt on every frame of a full disk";

    ASSERT_TRUE(other.Exec("ROLLBACK"));
    // The request has outlived the failure, so a further lag's worth of time brings the retry with
    // no new call from the test.
    world->Advance(StoreFlusher::MAX_LAG_SECONDS);
    EXPECT_EQ(flushCount, 3);
    EXPECT_FALSE(store->HasPending());
    EXPECT_FALSE(store->FlushRequested());
    EXPECT_EQ(OnDisk("coin"), 1);
    EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(StoreFlusherTest, AFlushLetsItsListenersWriteFirstSoTheyJoinTheTransaction)
{
    bool layoutChanged = true;
    auto writer = store->BeforeFlush().Subscribe([&] {
        if (layoutChanged) {
            // The flag is cleared before the nested Flush, so if the event reaches this listener
            // again it finds nothing to do and cannot recurse without end.
            layoutChanged = false;
            store->SetInt("layout", 2);
            ASSERT_TRUE(store->Flush()) << "a flush from inside the event writes what is there";
        }
    });
    store->SetInt("coin", 3);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(OnDisk("layout"), 2);
    EXPECT_EQ(OnDisk("coin"), 3);
    EXPECT_FALSE(store->HasPending());
}

} // namespace
