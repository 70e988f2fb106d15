// A buy press end to end on the real home scene, from the lifted finger to
// the end of the frame: the purchase, the layout saved because it changed,
// and the one flush that carries both. Beside it, a raw SQLite transaction
// in WAL mode writing the same rows into a file of the same rows.

#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/state/CurrencyController.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/core/Event.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/SqliteDatabase.h"
#include "engine/persist/SqliteStatement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include "support/Figures.h"
#include "support/HomeBench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// What the store holds, as text, by key: enough to find what a press wrote.
std::map<std::string, std::string> Snapshot(const engine::PrefStore& store)
{
    std::map<std::string, std::string> values;
    for (const auto& key : store.Keys()) {
        if (auto text = store.GetString(key)) {
            values[key] = *text;
        } else if (auto number = store.GetInt(key)) {
            values[key] = std::to_string(*number);
        } else if (auto real = store.GetFloat(key)) {
            values[key] = std::to_string(*real);
        }
    }
    return values;
}

class PurchaseBench final : public bench::HomeBenchWorld {
public:
    PurchaseBench() : HomeBenchWorld(4, 2, true)
    {
        auto* rect = world().Find("BuyButton")->GetComponent<engine::RectTransform>();
        if (!world().Get<engine::UiSystem>().ScreenCenterOf(*rect, centre)) {
            std::abort();
        }
        flushes = prefs().BeforeFlush().Subscribe([this] { ++flushCount; });
    }

    // An empty grid and full coins, with the finger already down on the button.
    void Ready()
    {
        for (auto* place : home->parkingManager->places) {
            for (auto* child : place->Object().Children()) {
                world().Destroy(*child);
            }
        }
        // Every press pays the first price again: the price rises 7 % a purchase.
        Vantorel::CurrencyController::SetBalance(0, 5000.0f);
        Vantorel::CPlayerPrefs::DeleteKey("plane_price_0");
        Frame(); // flushes the clearing, so the press alone is measured
        world().GetInput().PointerDown(centre);
        Frame();
        flushCount = 0;
    }
    // The finger lifts: the purchase and its frame.
    void Lift()
    {
        world().GetInput().PointerUp(centre);
        Frame();
    }

    engine::Vec2 centre;
    int flushCount = 0;
    engine::Subscription flushes;
};

// The same rows, written by hand: a file holding the store's rows, and one
// transaction per press writing the rows a press writes.
class RawTransaction final {
public:
    RawTransaction(const std::filesystem::path& file, const std::map<std::string, std::string>& all,
                   std::vector<std::pair<std::string, std::string>> written)
        : rows(std::move(written))
    {
        std::filesystem::remove(file);
        (void)db.Open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        (void)db.Exec("PRAGMA journal_mode = WAL");
        (void)db.Exec("PRAGMA synchronous = NORMAL");
        (void)db.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value, digest INTEGER NOT NULL) WITHOUT ROWID");
        begin = db.Prepare("BEGIN IMMEDIATE");
        upsert = db.Prepare("INSERT INTO prefs (key, value, digest) VALUES (?1, ?2, ?3) ON CONFLICT (key) "
                            "DO UPDATE SET value = excluded.value, digest = excluded.digest");
        commit = db.Prepare("COMMIT");
        (void)begin.Run();
        for (const auto& [key, value] : all) {
            Upsert(key, value, 0);
        }
        (void)commit.Run();
    }

    [[nodiscard]] std::size_t Rows() const { return rows.size(); }

    [[nodiscard]] bool Write(long long round)
    {
        if (begin.Run() != SQLITE_DONE) {
            return false;
        }
        for (const auto& [key, value] : rows) {
            Upsert(key, value, round);
        }
        return commit.Run() == SQLITE_DONE;
    }

private:
    void Upsert(const std::string& key, const std::string& value, long long digest)
    {
        upsert.BindText(1, key);
        upsert.BindText(2, value);
        upsert.BindInt(3, digest);
        (void)upsert.Run();
    }

    engine::SqliteDatabase db;
    engine::SqliteStatement begin;
    engine::SqliteStatement upsert;
    engine::SqliteStatement commit;
    std::vector<std::pair<std::string, std::string>> rows;
};

std::unique_ptr<PurchaseBench> theBench;
std::unique_ptr<RawTransaction> theRaw;

// One press in advance shows which rows a press writes.
void Prepare()
{
    if (theBench) {
        return;
    }
    theBench = std::make_unique<PurchaseBench>();
    PurchaseBench& b = *theBench;
    b.Ready();
    const auto before = Snapshot(b.prefs());
    b.Lift();
    const auto after = Snapshot(b.prefs());
    std::vector<std::pair<std::string, std::string>> written;
    for (const auto& [key, value] : after) {
        const auto old = before.find(key);
        if (old == before.end() || old->second != value) {
            written.emplace_back(key, value);
        }
    }
    theRaw = std::make_unique<RawTransaction>(b.dataFolder() / "raw.db", after, std::move(written));
}

void BuyClickEndToEnd(benchmark::State& state)
{
    Prepare();
    PurchaseBench& b = *theBench;
    int flushes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.Ready();
        state.ResumeTiming();
        b.Lift();
        flushes = b.flushCount;
    }
    if (flushes != 1 || b.home->parkingManager->places[0]->GetPlane() == nullptr) {
        state.SkipWithError("a press did not buy a plane in exactly one flush");
    }
    state.SetLabel("lift to end of frame: purchase, layout save, one flush");
}
BENCHMARK(BuyClickEndToEnd)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void RawWalTransactionOfTheSameRows(benchmark::State& state)
{
    Prepare();
    long long round = 0;
    for (auto _ : state) {
        if (!theRaw->Write(++round)) {
            state.SkipWithError("the raw transaction failed");
            break;
        }
    }
}
BENCHMARK(RawWalTransactionOfTheSameRows)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    const int status = bench::RunAndSummarise(argc, argv, [](const bench::FigureReporter& reporter) {
        if (theRaw) {
            std::printf("rows a buy press writes: %zu\n", theRaw->Rows());
        }
        bench::PrintRatio(reporter, "buy press with layout save and flush", "BuyClickEndToEnd",
                          "RawWalTransactionOfTheSameRows", 1.5, 0);
    });
    theRaw.reset();
    theBench.reset();
    return status;
}
