/*
 * Runs the economy simulator in process and checks its results, option parsing and plot. A run is
 * described by a SimOptions value and yields rows, one per simulated minute, which are compared as
 * CSV text or read directly. The checks cover repeatability for a seed, the lead of an active
 * player over an idle one, and config changes that must not leak into later runs. Refused input
 * must give no result and a message that names the reason.
 */
#include "tools/sim/Simulator.h"
#include "tools/sim/SvgPlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using skyfleet::sim::ParseSimOptions;
using skyfleet::sim::RunSimulation;
using skyfleet::sim::SimOptions;

// Progress output is switched off, so the error stream holds only messages worth showing when a
// check fails.
SimOptions Short(const char* strategy, double hours, std::uint32_t seed = 7)
{
    SimOptions options;
    options.strategy = strategy;
    options.hours = hours;
    options.seed = seed;
    options.progress = false;
    return options;
}

// A failed run is reported here with its message and yields an empty text, so the calling test
// goes on to its own comparison instead of dereferencing an empty result.
std::string CsvOf(const SimOptions& options)
{
    std::ostringstream err;
    const auto result = RunSimulation(options, err);
    EXPECT_TRUE(result.has_value()) << err.str();
    return result ? skyfleet::sim::ToCsv(result->rows) : "";
}

TEST(SimTest, ASeed_ReplaysTheSameCurve)
{
    for (const char* strategy : {"greedy", "random"}) {
        SCOPED_TRACE(strategy);
        // 0.1 hours is six minutes; rows for minutes 0 to 6 make seven, and the header line makes
        // eight.
        const auto options = Short(strategy, 0.1);
        const std::string first = CsvOf(options);
        EXPECT_EQ(CsvOf(options), first);
        // A row per simulated minute, with the header.
        EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1 + 7);
    }
}

// Two hours of the greedy and the idle player on the shipped data, played once.
class SimTwoHours : public testing::Test {
protected:
    // Runs once for the whole suite because two simulated hours are costly to repeat. The tests
    // share the results and must only read them; each asserts that they exist before dereferencing
    // them.
    static void SetUpTestSuite()
    {
        std::ostringstream err;
        greedy = RunSimulation(Short("greedy", 2.0), err);
        idle = RunSimulation(Short("idle", 2.0), err);
        ASSERT_TRUE(greedy && idle) << err.str();
    }
    static void TearDownTestSuite()
    {
        greedy.reset();
        idle.reset();
    }
    static inline std::optional<skyfleet::sim::SimResult> greedy;
    static inline std::optional<skyfleet::sim::SimResult> idle;
};

TEST_F(SimTwoHours, TheGreedyPlayerIsAheadOfTheIdleOne)
{
    ASSERT_TRUE(greedy && idle);
    // 2 hours are 120 minutes, and the row for minute 0 makes 121.
    ASSERT_EQ(greedy->rows.size(), 121u);
    const auto& g = greedy->rows.back();
    const auto& i = idle->rows.back();
    EXPECT_EQ(g.minute, 120);
    EXPECT_GT(g.playerLevel, i.playerLevel);
    EXPECT_GT(g.earningPerSecond, i.earningPerSecond);
    EXPECT_GT(g.bestPlane, 4);
}

TEST_F(SimTwoHours, TheGreedyPlayerBuysInEveryPanel)
{
    ASSERT_TRUE(greedy);
    // Each of these went through its panel's buttons to the end.
    for (const char* action : {"shop plane", "ruby plane", "airline", "boost", "achievement", "panels"}) {
        SCOPED_TRACE(action);
        // An action that was never made has no entry, and at() would throw. Reading it as 0 turns
        // it into an ordinary failure, and the remaining actions are still checked.
        EXPECT_GT(greedy->moves.count(action) != 0 ? greedy->moves.at(action) : 0u, 0u);
    }
    // The exchange and the airline row paid: the airline level rose.
    EXPECT_GT(greedy->airline, 1);
}

// A what-if file in a temporary place.
class ConfigFile final {
public:
    // The process id keeps test processes running side by side apart. Within one process the path
    // is the same each time, so only one ConfigFile may exist at once.
    explicit ConfigFile(const std::string& text)
        : path(std::filesystem::temp_directory_path() / ("skyfleet-sim-config-" + std::to_string(getpid()) + ".json"))
    {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a run opens the file.
        std::ofstream(path) << text;
    }
    // A copy would share the path, and whichever was destroyed first would delete the file under
    // the other.
    ConfigFile(const ConfigFile&) = delete;
    ConfigFile& operator=(const ConfigFile&) = delete;
    ~ConfigFile() { std::filesystem::remove(path); }
    std::filesystem::path path;
};

TEST(SimTest, AConfigChange_ChangesTheCurve_AndEndsWithTheRun)
{
    auto options = Short("greedy", 0.1);
    const std::string shipped = CsvOf(options);
    ConfigFile richer(R"({"planes.json": {"planes": {"3": {"earnings": 2700}, "4": {"earnings": 8000}}}})");
    options.config = richer.path;
    const std::string changed = CsvOf(options);
    EXPECT_NE(changed, shipped);
    // Runs again in the same process without the file: a change kept in shared game data would
    // show up as a difference from the first curve.
    options.config.reset();
    EXPECT_EQ(CsvOf(options), shipped) << "the change lasts only for its run";
}

TEST(SimTest, ABadConfig_StopsTheRunWithItsMessage)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // The cases go from the outside in: the wrong kind of document, an unknown data file, an
    // element that does not exist, and a value of the wrong type.
    const Case cases[] = {
        {"[1, 2]", "is not a JSON object"},
        {R"({"nothing.json": {}})", "there is no data file `nothing.json`"},
        {R"({"planes.json": {"planes": {"99": {"earnings": 1}}}})", "not an element number"},
        {R"({"planes.json": {"planes": {"0": {"earnings": "many"}}}})", "assets/data/planes.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ConfigFile file(c.text);
        auto options = Short("greedy", 0.01);
        options.config = file.path;
        std::ostringstream err;
        EXPECT_FALSE(RunSimulation(options, err).has_value());
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

TEST(SimTest, BadOptions_AreRefusedWithTheirMessage)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The nan case needs care in a range check: every ordering comparison with it is false, so
    // testing only for too small or too large would let it through.
    const Case cases[] = {
        {{}, "--hours is required"},
        {{"--hours", "0"}, "--hours takes"},
        {{"--hours", "nan"}, "--hours takes"},
        {{"--hours", "1e9"}, "--hours takes"},
        {{"--hours", "1", "--strategy", "lazy"}, "--strategy is greedy, random or idle"},
        {{"--hours", "1", "--seed", "-1"}, "--seed takes"},
        {{"--hours", "1", "--seed"}, "--seed needs a value"},
        {{"--hours", "1", "--colour", "red"}, "unknown option `--colour`"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string error;
        EXPECT_FALSE(ParseSimOptions(c.args, error).has_value());
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    const auto good = ParseSimOptions({"--hours", "2.5", "--strategy", "idle", "--seed", "42", "--csv", "a.csv"}, error);
    ASSERT_TRUE(good.has_value()) << error;
    // Comparing doubles exactly is fine here, since 2.5 has an exact binary form.
    EXPECT_EQ(good->hours, 2.5);
    EXPECT_EQ(good->strategy, "idle");
    EXPECT_EQ(good->seed, 42u);
}

TEST(SimTest, ThePlot_DrawsEveryCurve)
{
    std::vector<skyfleet::sim::SimRow> rows(3);
    // Only the minute and the coins are filled in. The other columns keep their initial values,
    // yet their curves must be drawn too.
    for (int m = 0; m < 3; ++m) {
        rows[static_cast<std::size_t>(m)].minute = m;
        rows[static_cast<std::size_t>(m)].coins = 1000.0 * (m + 1);
    }
    const std::string svg = skyfleet::sim::PlotSvg(rows, "test");
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    std::size_t curves = 0;
    // The search resumes one character past each match, so every curve is counted once.
    for (auto at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) {
        ++curves;
    }
    EXPECT_EQ(curves, 6u);
}

} // namespace
