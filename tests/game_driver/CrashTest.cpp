// The real game binary, ended with SIGKILL at random moments and at chosen
// ones, then started again on the same data folder: what a player paid for
// is never lost, and nothing appears for free.

#include "game_driver/GameProcess.h"

#include "session/GameSession.h"

#include "advertising/ConfigController.h"
#include "framework/CUtils.h"
#include "framework/achievements/Achievements.h"
#include "game/state/CurrencyController.h"
#include "game/state/Utils.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/format/NumberParse.h"
#include "engine/persist/CipherSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using crashtest::GameProcess;
using std::chrono::milliseconds;

constexpr const char* CLOCK = "2026-06-01 12:00:00";
constexpr float START_COINS = 5000.0f;
constexpr int COIN = 0;
constexpr int RUBY = 2;
constexpr milliseconds STARTUP_TIMEOUT{20000};
// Enough for a run to last several times as long as its start and its quit.
constexpr int ACTIONS_PER_RUN = 60;

class CrashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::PlatformLog().SetEchoToStderr(false);
        std::string pattern = (fs::temp_directory_path() / "skyfleet-crash-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        data = dir / "data";
    }
    void TearDown() override
    {
        engine::SetCipherSettings(engine::ShippedCipherSettings());
        engine::PlatformLog().SetFile("");
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Sets up the data folder in this process, as an earlier run of the game
    // would have left it, and reads the configuration the scene authors.
    void Prepare(const std::function<void()>& seed)
    {
        skyfleet::SessionOptions options;
        options.dataDir = data;
        options.clockStart = engine::ParseLocalDateTime(CLOCK);
        skyfleet::GameSession session(options);
        session.Start();
        priceIncrease = Vantorel::ConfigController::Config().priceIncreasePercent;
        seed();
        session.Quit();
    }

    // Runs the script to its end; its dumps.
    std::vector<Json> RunToEnd(const std::string& script, const std::string& clock = CLOCK)
    {
        GameProcess game(data, Script(script), clock);
        EXPECT_EQ(game.Wait(), 0) << script;
        return Dumps(game.Lines());
    }

    // Runs the script until it has printed `dumps` dumps, then ends it with
    // SIGKILL while it sleeps, before it can write anything more; its dumps.
    std::vector<Json> RunAndKill(const std::string& script, std::size_t dumps, const std::string& clock = CLOCK)
    {
        GameProcess game(data, Script(script + "sleep 30\n"), clock);
        EXPECT_TRUE(game.WaitForLines(dumps, STARTUP_TIMEOUT)) << script;
        EXPECT_TRUE(game.Kill()) << "it ended by itself";
        return Dumps(game.Lines());
    }

    fs::path Script(const std::string& text)
    {
        const fs::path file = dir / ("script-" + std::to_string(++scripts) + ".txt");
        std::ofstream(file) << text;
        return file;
    }

    static std::vector<Json> Dumps(const std::vector<std::string>& lines)
    {
        std::vector<Json> dumps;
        for (const auto& line : lines) {
            dumps.push_back(Json::parse(line, nullptr, false));
        }
        return dumps;
    }

    // Files the store was moved aside as (damage, wrong key).
    [[nodiscard]] std::vector<std::string> KeptAside() const { return crashtest::KeptAside(data); }

    fs::path dir;
    fs::path data;
    float priceIncrease = 0.0f;
    int scripts = 0;
};

std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// --- what a dump says -------------------------------------------------------

std::string Pref(const Json& dump, const char* key, const std::string& absent = "")
{
    const auto& prefs = dump["prefs"];
    return prefs.contains(key) ? prefs[key].get<std::string>() : absent;
}

double PrefNumber(const Json& dump, const char* key)
{
    return engine::format::ParseDouble(Pref(dump, key, "0")).value_or(std::nan(""));
}

// The achievement of a dump with that id (null when it has none).
Json AchievementIn(const Json& dump, const std::string& id)
{
    for (const auto& achievement : dump["achievements"]) {
        if (achievement["id"] == id) {
            return achievement;
        }
    }
    return {};
}

// The seconds away the start's offline check measured: its log line is
// "<seconds> <earning per second>".
std::optional<int> AwaySeconds(const Json& dump)
{
    for (const auto& entry : dump["log"]) {
        const std::string line = entry.get<std::string>();
        const auto blank = line.find(' ');
        const auto seconds = engine::format::ParseInt(std::string_view(line).substr(0, blank));
        if (blank != std::string::npos && seconds && engine::format::ParseInt(std::string_view(line).substr(blank + 1))) {
            return seconds;
        }
    }
    return std::nullopt;
}

// The device clock of a dump made in a run started at CLOCK, `later`
// seconds on (the clock moves while paused, game time does not).
std::string ClockOf(const Json& dump, double later = 0.0)
{
    return engine::FormatLocalDateTime(*engine::ParseLocalDateTime(CLOCK) + dump["time"].get<double>() + later);
}

// Level-1 purchases a place stands for: a merge of two makes one of the next level.
long long Units(const Json& place)
{
    if (place.is_null()) {
        return 0;
    }
    const int level = place.contains("plane") ? place["plane"].get<int>() : place.value("box", 0);
    return level > 0 ? 1LL << (level - 1) : 0;
}

long long Units(const Json& dump, std::size_t place)
{
    return place < dump["places"].size() ? Units(dump["places"][place]) : 0;
}

long long AllUnits(const Json& dump)
{
    long long units = 0;
    for (const auto& place : dump["places"]) {
        units += Units(place);
    }
    return units;
}

// The buy button's prices in order: the first is 50, each purchase raises it.
class PriceList final {
public:
    explicit PriceList(float increasePercent) : percent(increasePercent) {}

    // How many purchases made this the current price; nullopt when no number of them can.
    [[nodiscard]] std::optional<int> Purchases(int price) const
    {
        int current = Vantorel::Utils::BASE_PRICE;
        for (int bought = 0; bought < 10000 && current <= price; ++bought) {
            if (current == price) {
                return bought;
            }
            current = Next(current);
        }
        return std::nullopt;
    }
    // What the first `bought` purchases cost together.
    [[nodiscard]] double Spent(int bought) const
    {
        double spent = 0.0;
        int current = Vantorel::Utils::BASE_PRICE;
        for (int i = 0; i < bought; ++i) {
            spent += current;
            current = Next(current);
        }
        return spent;
    }

private:
    [[nodiscard]] int Next(int price) const
    {
        return static_cast<int>(static_cast<float>(price) * (1.0f + percent / 100.0f));
    }
    float percent;
};

// --- the scripted session ---------------------------------------------------

struct Action {
    enum class Kind { Buy, Move, Fly, Tap, Sell, Wait } kind;
    int place = 0;
    std::string line;
};

Action RandomAction(std::mt19937& random)
{
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_int_distribution<int> place(0, 3);
    const int roll = pick(random);
    const int from = place(random);
    const std::string at = "place:" + std::to_string(from);
    // Drags wait out a merge, so that every dump shows settled planes.
    if (roll < 30) {
        return {Action::Kind::Buy, 0, "click BuyButton"};
    }
    if (roll < 55) {
        const int to = (from + 1 + std::uniform_int_distribution<int>(0, 2)(random)) % 4;
        return {Action::Kind::Move, from, "drag " + at + " place:" + std::to_string(to) + "\nwait 0.6"};
    }
    if (roll < 70) {
        return {Action::Kind::Fly, from, "drag " + at + " runway\nwait 0.2"};
    }
    if (roll < 80) {
        return {Action::Kind::Tap, from, "tap " + at + "\nwait 0.2"};
    }
    if (roll < 90) {
        return {Action::Kind::Sell, from, "drag " + at + " bin\nwait 0.2"};
    }
    const double seconds = std::uniform_real_distribution<double>(0.5, 4.0)(random);
    return {Action::Kind::Wait, 0, "wait " + std::to_string(seconds)};
}

// What the test knows of the game between kills: the last state it saw in
// full and the units the player sold so far.
struct Ledger {
    Json last;
    long long soldUnits = 0;
    std::optional<Action> unfinished; // the action a kill may have cut short
};

// A restarted game against what was seen before the kill.
void CheckRestart(const Json& restarted, const Ledger& ledger, const PriceList& prices, const std::vector<std::string>& keptAside)
{
    EXPECT_TRUE(keptAside.empty()) << "the store opened damaged: " << keptAside.front();
    for (const auto& line : restarted["log"]) {
        const std::string text = line.get<std::string>();
        EXPECT_FALSE(text.starts_with("Preferences")) << text;
    }

    const auto bought = prices.Purchases(std::stoi(restarted["buyPrice"].get<std::string>()));
    ASSERT_TRUE(bought.has_value()) << "a price no number of purchases gives: " << restarted["buyPrice"];
    const double coins = restarted["balances"]["coin"].get<double>();
    const double credited = PrefNumber(restarted, "total_coin");
    EXPECT_EQ(coins, START_COINS + credited - prices.Spent(*bought))
        << "coins, the running total of credits and the purchases disagree";

    const long long units = AllUnits(restarted);
    const bool cutBuy = ledger.unfinished && ledger.unfinished->kind == Action::Kind::Buy;
    const bool cutSale = ledger.unfinished && ledger.unfinished->kind == Action::Kind::Sell;
    const long long saleUnits = cutSale ? Units(ledger.last, static_cast<std::size_t>(ledger.unfinished->place)) : 0;
    const bool planesMatch = units + ledger.soldUnits == *bought || (cutSale && units + ledger.soldUnits + saleUnits == *bought);
    EXPECT_TRUE(planesMatch) << *bought << " purchases, " << units << " level-1 planes' worth on the grid, "
                             << ledger.soldUnits << " sold" << (cutSale ? " (a sale was cut short)" : "");

    if (!ledger.last.is_null()) {
        const auto before = prices.Purchases(std::stoi(ledger.last["buyPrice"].get<std::string>()));
        ASSERT_TRUE(before.has_value());
        EXPECT_GE(*bought, *before) << "a purchase came undone";
        EXPECT_LE(*bought, *before + (cutBuy ? 1 : 0)) << "a purchase nobody made";
        const double floor = ledger.last["balances"]["coin"].get<double>() - (cutBuy ? prices.Spent(*before + 1) - prices.Spent(*before) : 0.0);
        EXPECT_GE(coins, floor) << "coins fell below the last dump minus what was bought after it";
    }
}

// Follows the dumps of one run: every completed sale, and the game's own
// bookkeeping in memory.
void Follow(const std::vector<Json>& dumps, const std::vector<Action>& actions, Ledger& ledger, const PriceList& prices)
{
    for (std::size_t i = 1; i < dumps.size(); ++i) {
        const Action& done = actions[i - 1];
        const Json& now = dumps[i];
        if (done.kind == Action::Kind::Sell) {
            const auto& before = ledger.last["places"][static_cast<std::size_t>(done.place)];
            const auto& after = now["places"][static_cast<std::size_t>(done.place)];
            if (!before.is_null() && before.contains("plane") && after.is_null()) {
                ledger.soldUnits += Units(before);
            }
        }
        const auto bought = prices.Purchases(std::stoi(now["buyPrice"].get<std::string>()));
        ASSERT_TRUE(bought.has_value());
        ASSERT_EQ(AllUnits(now) + ledger.soldUnits, *bought) << "in memory, after " << done.line;
        ledger.last = now;
    }
}

TEST_F(CrashTest, RandomKillsDuringPlay_LoseNothingPaidFor)
{
    // No dialog may cover the buttons a script presses: the tutorial is done,
    // every plane level is known and the next player level is far away.
    Prepare([] {
        Vantorel::Utils::SetReturnedPlane();
        Vantorel::Utils::SetUnlockedPlaneLevel(99);
        Vantorel::Utils::SetPassLevelPoint(1000000000);
    });
    const PriceList prices(priceIncrease);
    std::mt19937 random(20261224);
    Ledger ledger;
    int kills = 0;
    double msPerAction = 0.0;
    for (int run = 0; run < 120 && kills < 60; ++run) {
        SCOPED_TRACE("run " + std::to_string(run) + " after " + std::to_string(kills) + " kills");
        std::vector<Action> actions;
        std::string script = "dump\n";
        for (int i = 0; i < ACTIONS_PER_RUN; ++i) {
            actions.push_back(RandomAction(random));
            script += actions.back().line + "\ndump\n";
        }
        GameProcess game(data, Script(script), CLOCK);
        ASSERT_TRUE(game.WaitForLines(1, STARTUP_TIMEOUT)) << "the game did not start";
        const auto started = std::chrono::steady_clock::now();
        CheckRestart(Json::parse(game.Lines()[0]), ledger, prices, KeptAside());
        if (HasFatalFailure()) {
            return;
        }
        ledger.last = Json::parse(game.Lines()[0]);
        ledger.soldUnits = *prices.Purchases(std::stoi(ledger.last["buyPrice"].get<std::string>())) - AllUnits(ledger.last);

        bool killed = false;
        if (run == 0) {
            // The first run measures how long the actions take; most kills
            // then land among them, a few in the quit that follows.
            EXPECT_TRUE(game.WaitForLines(actions.size() + 1, STARTUP_TIMEOUT));
            msPerAction = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count()
                / ACTIONS_PER_RUN;
            EXPECT_EQ(game.Wait(), 0);
        } else {
            // Somewhere in a random action, or in the quit after the last one.
            const auto before = std::uniform_int_distribution<std::size_t>(0, actions.size())(random);
            (void)game.WaitForLines(before + 1, STARTUP_TIMEOUT);
            const double delay = std::uniform_real_distribution<double>(0.0, 2.0 * msPerAction)(random);
            game.ReadFor(std::chrono::microseconds(std::llround(delay * 1000)));
            killed = game.Kill();
            kills += killed ? 1 : 0;
        }
        const auto dumps = Dumps(game.Lines());
        Follow(dumps, actions, ledger, prices);
        if (HasFatalFailure()) {
            return;
        }
        const std::size_t finished = dumps.empty() ? 0 : dumps.size() - 1;
        ledger.unfinished.reset();
        if (killed && finished < actions.size()) {
            ledger.unfinished = actions[finished];
        }
    }
    EXPECT_GE(kills, 50);
}

TEST_F(CrashTest, KillAfterPause_FindsTheLayoutAndTheOfflineStampOnDisk)
{
    Prepare([] { Vantorel::Utils::SetReturnedPlane(); });
    {
        GameProcess game(data, Script("click BuyButton\nclick BuyButton\npause\ndump\nsleep 30\n"), CLOCK);
        ASSERT_TRUE(game.WaitForLines(1, STARTUP_TIMEOUT));
        ASSERT_TRUE(game.Kill()) << "ended in the background, as a phone ends an app";
    }
    const auto dumps = RunToEnd("dump\n");
    ASSERT_EQ(dumps.size(), 1u);
    const Json& restarted = dumps[0];
    EXPECT_EQ(restarted["places"][0], (Json{{"plane", 1}, {"flying", false}}));
    EXPECT_EQ(restarted["places"][1], (Json{{"plane", 1}, {"flying", false}}));
    EXPECT_EQ(restarted["balances"]["coin"], 5000 - 50 - 53);
    const double start = *engine::ParseLocalDateTime(CLOCK);
    EXPECT_GT(PrefNumber(restarted, "offline_earning_time"), start) << "stamped in the background";
    EXPECT_LT(PrefNumber(restarted, "offline_earning_time"), start + 1.0);
}

TEST_F(CrashTest, ARewardWaitingAtTheEnd_ComesBackOnceAndIsPaidOnce)
{
    struct Case {
        const char* ending;
        bool quit;
    };
    const Case cases[] = {{"a quit", true}, {"a kill", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        fs::remove_all(data);
        // One merge of two level-1 planes gives the last point of level 1.
        Prepare([] {
            Vantorel::Utils::SetReturnedPlane();
            Vantorel::Utils::SetUnlockedPlaneLevel(99);
            Vantorel::Utils::SetXPPoint(9);
        });
        const std::string levelUp = "click BuyButton\nclick BuyButton\ndrag place:1 place:0\nwait 1\ndump\n";
        if (c.quit) {
            const auto dumps = RunToEnd(levelUp + "quit\n");
            ASSERT_EQ(dumps.size(), 1u);
            EXPECT_EQ(dumps[0]["dialogs"], Json::array({"LevelBonusPanel"}));
        } else {
            GameProcess game(data, Script(levelUp + "sleep 30\n"), CLOCK);
            ASSERT_TRUE(game.WaitForLines(1, STARTUP_TIMEOUT));
            ASSERT_TRUE(game.Kill());
            EXPECT_EQ(Json::parse(game.Lines()[0])["dialogs"], Json::array({"LevelBonusPanel"}));
        }

        // Back once, with its reward: one more place and one more runway slot.
        {
            GameProcess game(data, Script("wait 0.1\ndump\nclick ClaimButton\nwait 0.1\ndump\nsleep 30\n"), CLOCK);
            ASSERT_TRUE(game.WaitForLines(2, STARTUP_TIMEOUT));
            const auto dumps = Dumps(game.Lines());
            EXPECT_EQ(dumps[0]["dialogs"], Json::array({"LevelBonusPanel"}));
            EXPECT_EQ(dumps[0]["places"].size(), 4u);
            EXPECT_TRUE(dumps[1]["dialogs"].empty());
            EXPECT_EQ(dumps[1]["places"].size(), 5u);
            ASSERT_TRUE(game.Kill()) << "killed right after the claim";
        }
        const auto after = RunToEnd("wait 1\ndump\n");
        ASSERT_EQ(after.size(), 1u);
        EXPECT_TRUE(after[0]["dialogs"].empty()) << "paid, so never offered again";
        EXPECT_EQ(after[0]["places"].size(), 5u);
        EXPECT_EQ(after[0]["runway"]["slots"], 3);
        EXPECT_EQ(Pref(after[0], "num_of_places"), "5");
        EXPECT_EQ(Pref(after[0], "player_level"), "2");
    }
}

TEST_F(CrashTest, AReplacedSettingsFile_KeepsTheStoreAndTheOldFileBringsItBack)
{
    Prepare([] { Vantorel::Utils::SetReturnedPlane(); });
    ASSERT_EQ(RunToEnd("click BuyButton\nquit\n").size(), 0u);
    const fs::path settings = data / engine::ENGINE_SETTINGS_FILE;
    const fs::path oldSettings = dir / "old-settings.json";
    fs::copy_file(settings, oldSettings);
    const std::string storeBytes = Bytes(data / "prefs.db");

    // A reinstall that regenerated the settings with key material of its own.
    Json regenerated = Json::parse(std::ifstream(settings));
    regenerated["keyMaterial"] = regenerated["keyMaterial"].get<std::string>() + "-regenerated";
    std::ofstream(settings) << regenerated.dump(2);
    const auto fresh = RunToEnd("dump\n");
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0]["balances"]["coin"], 5000) << "a fresh start";
    EXPECT_TRUE(fresh[0]["places"][0].is_null());
    const auto kept = KeptAside();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].starts_with("prefs.db.wrong-key-")) << kept[0];
    bool told = false;
    for (const auto& line : fresh[0]["log"]) {
        told = told || line.get<std::string>().find(kept[0]) != std::string::npos;
    }
    EXPECT_TRUE(told) << "one log line names the kept file";
    EXPECT_EQ(Bytes(data / kept[0]), storeBytes) << "kept byte for byte";

    // The old settings back, and the kept file in place of prefs.db.
    fs::copy_file(oldSettings, settings, fs::copy_options::overwrite_existing);
    for (const char* companion : {"", "-wal", "-shm"}) {
        fs::remove(data / (std::string("prefs.db") + companion));
    }
    fs::rename(data / kept[0], data / "prefs.db");
    const auto restored = RunToEnd("dump\n");
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0]["balances"]["coin"], 4950);
    EXPECT_EQ(restored[0]["places"][0], (Json{{"plane", 1}, {"flying", false}}));
    EXPECT_EQ(restored[0]["buyPrice"], "53");
}

// The rare paid actions, each ended by a kill right after it: what was paid
// for is there after the restart, and nothing is paid again. (A level-up
// claim: ARewardWaitingAtTheEnd_ComesBackOnceAndIsPaidOnce.)
TEST_F(CrashTest, ARarePaidActionKilledRightAfter_IsKeptAndNotPaidAgain)
{
    struct Case {
        const char* action;
        std::function<void()> seed;
        std::string script; // its one dump comes right after the action
        // When the restart happens; the restart's script; what it must show.
        std::function<std::string(const Json& killed)> restartClock;
        std::string restartScript;
        std::function<void(const Json& killed, const Json& restarted)> check;
    };
    const auto atOnce = [](const Json& killed) { return ClockOf(killed); };
    const Case cases[] = {
        {"an offline claim, restarted three minutes later", [] {},
         "click BuyButton\ndrag place:0 runway\nwait 1\npause\nwait 600\nresume\nwait 0.1\n"
         "click ClaimOffEarningButton\nwait 1\ndump\n",
         [](const Json& killed) { return ClockOf(killed, 600.0 + 180.0); },
         "wait 1\ndump\n",
         [](const Json& killed, const Json& restarted) {
             EXPECT_GT(killed["balances"]["coin"].get<double>(), 5000 - 50) << "the claim paid";
             // Offered again only for the three minutes away (a start's clock has whole seconds).
             EXPECT_EQ(restarted["offline"]["shown"], true);
             const auto away = AwaySeconds(restarted);
             ASSERT_TRUE(away.has_value()) << restarted["log"];
             EXPECT_GE(*away, 179);
             EXPECT_LE(*away, 182) << "measured from the claim";
         }},
        {"a boost", [] { Vantorel::CurrencyController::SetBalance(RUBY, 3.0f); },
         "click BoostButton\nwait 0.5\nclick BuySpeedX2Button\ndump\n", atOnce, "dump\n",
         [](const Json& killed, const Json& restarted) {
             EXPECT_EQ(killed["balances"]["ruby"], 0.0);
             EXPECT_EQ(restarted["boost"]["running"], true);
             EXPECT_NEAR(restarted["boost"]["remaining"].get<double>(), killed["boost"]["remaining"].get<double>(), 1.5);
             EXPECT_NEAR(PrefNumber(restarted, "speed_x2_remaining"), 120.0, 0.5) << "kept with its end time";
         }},
        {"an exchange", [] { Vantorel::CurrencyController::SetBalance(COIN, 30000.0f); },
         "click ExchangeButton\nwait 0.5\ntype ExchangeInput 2\nclick ExchangeConfirmButton\ndump\n", atOnce,
         "dump\n",
         [](const Json& killed, const Json&) {
             EXPECT_EQ(killed["balances"]["coin"], 10000.0);
             EXPECT_EQ(killed["balances"]["speed"], 2.0);
         }},
        {"a collected achievement",
         [] {
             Vantorel::Achievement reached{"merge_10", "", "", true, "merge", 10, 10, {"coin", 2000, false}};
             Vantorel::CPlayerPrefs::SetString(std::string(Vantorel::Achievements::KEY_PREFIX) + reached.id,
                                               Vantorel::Achievements::ToRecord(reached));
         },
         "click CareerButton\nwait 1\nclick CareerAchievementsTab\nwait 1\nclick Collect_merge_10\ndump\n", atOnce,
         "click CareerButton\nwait 1\nclick CareerAchievementsTab\nwait 1\ndump\n",
         [](const Json& killed, const Json& restarted) {
             EXPECT_EQ(killed["balances"]["coin"], 7000.0);
             EXPECT_EQ(AchievementIn(restarted, "merge_10")["received"], true);
             const auto& buttons = restarted["buttons"];
             EXPECT_EQ(std::find(buttons.begin(), buttons.end(), "Collect_merge_10"), buttons.end())
                 << "nothing left to collect";
         }},
        {"a watched video", [] {},
         // Videos load from the restart on; a first visit shows a house ad before the dialog.
         "ads fill 1\nrestart\nwait 1.5\nclick RubyButton\nwait 3.1\nclick CloseAdButton\nwait 1\nclick WatchVideoButton\n"
         "wait 15.05\ndump\n",
         atOnce, "ads fill 1\nrestart\nwait 1.5\nclick RubyButton\nwait 1\ndump\n",
         [](const Json& killed, const Json& restarted) {
             EXPECT_EQ(killed["balances"]["ruby"], 5.0);
             EXPECT_EQ(restarted["rubyDialog"]["open"], true);
             EXPECT_EQ(restarted["ads"]["rewarded"]["loaded"], true);
             EXPECT_EQ(restarted["rubyDialog"]["buttonShown"], false) << "the next video waits its period";
             EXPECT_EQ(restarted["rubyDialog"]["countdownShown"], true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        fs::remove_all(data);
        Prepare([&c] {
            Vantorel::Utils::SetReturnedPlane();
            Vantorel::Utils::SetUnlockedPlaneLevel(99);
            Vantorel::Utils::SetPassLevelPoint(1000000000);
            c.seed();
        });
        const auto killed = RunAndKill(c.script, 1);
        ASSERT_EQ(killed.size(), 1u);
        const auto restarted = RunToEnd(c.restartScript, c.restartClock(killed.back()));
        ASSERT_FALSE(restarted.empty());
        EXPECT_EQ(restarted.back()["balances"], killed.back()["balances"]) << "nothing lost, nothing paid twice";
        c.check(killed.back(), restarted.back());
    }
}

TEST_F(CrashTest, AClockSetBackYears_AddsNoBoostAndLocksNoVideoPastItsPeriod)
{
    constexpr double YEARS = 3.0 * 365.0 * 86400.0;
    Prepare([] {
        Vantorel::Utils::SetReturnedPlane();
        Vantorel::CurrencyController::SetBalance(RUBY, 3.0f);
        Vantorel::CUtils::SetActionTime("rewarded_video"); // a video was just watched
        Vantorel::CUtils::SetActionTime("show_ads");       // and no house ad comes before the dialog
    });
    // A plane flies, so that laps keep the store written, as in play.
    const auto killed = RunAndKill("click BuyButton\ndrag place:0 runway\nwait 1\nclick BoostButton\nwait 0.5\n"
                                   "click BuySpeedX2Button\nclick CloseSpeedX2Button\nwait 20\ndump\n"
                                   "clock -" + std::to_string(static_cast<long long>(YEARS)) + "\nwait 1\ndump\n",
                                   2);
    ASSERT_EQ(killed.size(), 2u);
    const double before = killed[0]["boost"]["remaining"].get<double>();
    const double setBack = killed[1]["boost"]["remaining"].get<double>();
    EXPECT_NEAR(before, 100.0, 1.0);
    EXPECT_EQ(killed[1]["boost"]["running"], true);
    EXPECT_NEAR(setBack, before - 1.0, 2.0) << "what it had, give or take the time since the store's last write";

    // Started again on the clock as it was set; videos load from the restart on.
    const auto restarted = RunToEnd("ads fill 1\nrestart\ndump\nwait 1.5\nclick RubyButton\nwait 1\ndump\nwait 300\ndump\n",
                                    ClockOf(killed[1], -YEARS));
    ASSERT_EQ(restarted.size(), 3u);
    // As at the last write before the kill, started on a clock of whole seconds.
    EXPECT_NEAR(restarted[0]["boost"]["remaining"].get<double>(), setBack, 2.0) << "it survives the restart as it was";
    const auto& locked = restarted[1]["rubyDialog"];
    EXPECT_EQ(locked["buttonShown"], false);
    EXPECT_EQ(locked["countdownShown"], true);
    EXPECT_LE(locked["countdownText"].get<std::string>(), "05:00") << "at most one period to wait";
    EXPECT_EQ(restarted[2]["ads"]["rewarded"]["loaded"], true);
    EXPECT_EQ(restarted[2]["rubyDialog"]["buttonShown"], true) << "free once the period has passed";
    EXPECT_EQ(restarted[2]["boost"]["running"], false);
}

} // namespace
