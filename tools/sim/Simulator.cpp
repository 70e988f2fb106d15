/*
 * Plays a game session with a scripted player and reports how the progress went. SimMain() parses
 * the arguments, locks a given data folder, calls RunSimulation() and then writes the CSV, the
 * plot and a summary line. RunSimulation() loops over observe, decide, run the commands and wait a
 * second, and adds a row for each simulated minute reached. Simulated time is the world's own
 * clock plus the seconds spent in absences, and both the rows and the end of the run are measured
 * on that sum. The data files and the temporary folder are put back by destructors, so the order
 * of the local variables matters.
 */
#include "tools/sim/Simulator.h"

#include "tools/sim/Observation.h"
#include "tools/sim/SimConfig.h"
#include "tools/sim/Strategy.h"
#include "tools/sim/SvgPlot.h"

#include "tools/driver/ScriptDriver.h"

#include "session/DataFiles.h"
#include "session/GameSession.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/persist/DataDir.h"
#include "engine/format/NumberParse.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <random>
#include <sstream>
#include <system_error>

namespace skyfleet::sim {

namespace {

// Every run starts from the same moment, so a seed replays exactly.
constexpr const char* START_CLOCK = "2026-01-01 08:00:00";
// Seconds of play between two decisions.
constexpr double TICK = 1.0;
// A year is 8760 hours, or 525,600 minutes, so the minute numbers of the rows fit easily in an
// int.
constexpr double MAX_HOURS = 24.0 * 365.0;

using WallClock = std::chrono::steady_clock;

// A temporary data folder that goes with the run.
// The game's last log lines shown when a run cannot start.
constexpr std::size_t LOG_LINES_SHOWN = 10;

// Owns a newly made folder and deletes it with its contents on destruction. It cannot be copied,
// since two owners would both delete the same folder. An empty path means the folder could not be
// made, and callers must test for that.
class TempFolder final {
public:
    TempFolder()
    {
        // In memory where the machine has it: the store is written after
        // every lap, and a file system's writes cost a fifth of a long run.
        const std::filesystem::path shm("/dev/shm");
        // The error code overload reports a missing /dev/shm as false instead of throwing, and the
        // system's temporary folder is used then.
        std::error_code ignored;
        const auto base = std::filesystem::is_directory(shm, ignored) ? shm : std::filesystem::temp_directory_path();
        std::string pattern = (base / "skyfleet-sim-XXXXXX").string();
        // mkdtemp() overwrites the six X characters in place with a unique ending, so it needs a
        // writable string, and path is set only after it has succeeded.
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder()
    {
        std::error_code ignored;
        if (!path.empty()) {
            std::filesystem::remove_all(path, ignored);
        }
    }
    std::filesystem::path path;
};

// The minute is passed in rather than worked out from the observation, because after an absence
// many minutes share one observation.
SimRow RowOf(const Observation& seen, int minute)
{
    return SimRow{minute,
                  seen.playerLevel,
                  seen.bestPlane,
                  seen.coins,
                  seen.rubies,
                  seen.speedCoins,
                  seen.earningPerSecond,
                  static_cast<int>(seen.places.size()),
                  seen.slots};
}

// A bar that redraws itself on one line of stderr.
class ProgressBar final {
public:
    ProgressBar(std::ostream& err, bool enabled) : err(err), enabled(enabled), started(WallClock::now()) {}
    // Takes the share done, from 0 to 1: 0.25 draws 10 of the 40 cells. Nothing is drawn in the
    // first second, so short runs leave stderr clean, and later redraws are at least 100 ms apart
    // because this is called on every tick.
    void Show(double done)
    {
        const auto now = WallClock::now();
        if (!enabled || now - started < std::chrono::seconds(1) || now - lastDrawn < std::chrono::milliseconds(100)) {
            return;
        }
        lastDrawn = now;
        drawn = true;
        constexpr int WIDTH = 40;
        const int filled = static_cast<int>(std::clamp(done, 0.0, 1.0) * WIDTH);
        err << "\rsim [" << std::string(static_cast<std::size_t>(filled), '#')
            << std::string(static_cast<std::size_t>(WIDTH - filled), '.') << "] " << std::setw(3)
            << static_cast<int>(done * 100.0) << '%' << std::flush;
    }
    // Ends the line with a full bar, but only if one was ever drawn, so a quick or silent run
    // prints nothing.
    ~ProgressBar()
    {
        if (drawn) {
            err << "\rsim [" << std::string(40, '#') << "] 100%\n";
        }
    }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

private:
    std::ostream& err;
    bool enabled;
    WallClock::time_point started;
    WallClock::time_point lastDrawn;
    bool drawn = false;
};

// A failed open leaves the stream in an error state and the write then does nothing, so the single
// test after it catches that case as well. Binary mode keeps the newlines as they are in the text.
bool WriteFile(const std::filesystem::path& path, const std::string& text, std::ostream& err)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file) {
        err << "sim: cannot write " << path.string() << '\n';
        return false;
    }
    return true;
}

} // namespace

// Stops at the first bad argument and leaves its message in error. Except for --no-progress, a
// flag takes the next argument as its value whatever that looks like, and a repeated flag keeps
// the last value.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error)
{
    SimOptions options;
    bool hoursGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--no-progress") {
            options.progress = false;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = "sim: " + flag + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (flag == "--hours") {
            const auto hours = engine::format::ParseDouble(value);
            // NaN fails every comparison and would slip through both range tests, so isfinite()
            // has to be asked as well.
            if (!hours || !std::isfinite(*hours) || *hours <= 0.0 || *hours > MAX_HOURS) {
                error = "sim: --hours takes a number of hours above 0 and at most a year, not `" + value + "`";
                return std::nullopt;
            }
            options.hours = *hours;
            hoursGiven = true;
        } else if (flag == "--strategy") {
            // The strategy built here is thrown away; it only proves that the name is known, so
            // that RunSimulation() can later use the result of MakeStrategy() without a test.
            if (!MakeStrategy(value)) {
                error = "sim: --strategy is greedy, random or idle, not `" + value + "`";
                return std::nullopt;
            }
            options.strategy = value;
        } else if (flag == "--seed") {
            const auto seed = engine::format::ParseInt64(value);
            // The range is checked on the 64-bit value, before the cast: 4294967296 would
            // otherwise silently become seed 0.
            if (!seed || *seed < 0 || *seed > 0xFFFFFFFFLL) {
                error = "sim: --seed takes a whole number from 0 to 4294967295, not `" + value + "`";
                return std::nullopt;
            }
            options.seed = static_cast<std::uint32_t>(*seed);
        } else if (flag == "--data-dir") {
            options.dataDir = value;
        } else if (flag == "--csv") {
            options.csv = value;
        } else if (flag == "--plot") {
            options.plot = value;
        } else if (flag == "--config") {
            options.config = value;
        } else {
            error = "sim: unknown option `" + flag + "`";
            return std::nullopt;
        }
    }
    // options.hours has a default of 1, so only this flag can tell that the user gave no hours.
    if (!hoursGiven) {
        error = "sim: --hours is required";
        return std::nullopt;
    }
    return options;
}

std::optional<SimResult> RunSimulation(const SimOptions& options, std::ostream& err)
{
    // The data as shipped, or as the what-if file changes it, for this run only.
    struct DataScope final {
        DataScope() = default;
        DataScope(const DataScope&) = delete;
        DataScope& operator=(const DataScope&) = delete;
        // Runs on every way out, a refused config included. As the first local of the function it
        // is destroyed last, so the shipped data comes back only after the driver is gone.
        ~DataScope() { ClearConfig(); }
    } data;
    // Without a config the files are still read again, so that a problem in them ends the run
    // here, with the first one reported.
    if (options.config) {
        if (const auto problem = ApplyConfig(*options.config)) {
            err << *problem << '\n';
            return std::nullopt;
        }
    } else if (const auto problems = ReloadDataFiles(); !problems.empty()) {
        err << "sim: " << problems.front().Message() << '\n';
        return std::nullopt;
    }
    // The game's log lines are the game's business, not the report's.
    engine::PlatformLog().SetEchoToStderr(false);
    // Must be declared before the driver: locals are destroyed in reverse order, so the folder is
    // deleted only after the driver that uses it. It is created even when a data folder is given,
    // and then stays unused.
    TempFolder temporary;
    SessionOptions session;
    session.dataDir = options.dataDir ? *options.dataDir : temporary.path;
    if (session.dataDir.empty()) {
        err << "sim: cannot make a temporary data folder\n";
        return std::nullopt;
    }
    session.clockStart = engine::ParseLocalDateTime(START_CLOCK);
    session.startScene = 1;
    // No ad covers the screen: the curve is the game's, not the ad network's.
    session.adsFill = 0.0;

    // Refused actions (a button not there at the moment) are part of play.
    std::ostream silent(nullptr);
    ScriptDriver driver(session, silent, silent);
    (void)driver.Run("", false);
    // A bot on a screen that never opened would print a flat curve as if it were one.
    if (!driver.Session()->Running() || !Observe(driver.Session()->World()).inHome ||
        Observe(driver.Session()->World()).places.empty()) {
        err << "sim: the home screen did not open with its parking places";
        const auto& lines = engine::PlatformLog().Lines();
        // Starts ten lines before the end, or at the first line if there are no more than ten:
        // with 25 lines it prints the last 10.
        for (auto line = lines.size() > LOG_LINES_SHOWN ? lines.end() - LOG_LINES_SHOWN : lines.begin(); line != lines.end(); ++line) {
            err << "\n  " << *line;
        }
        err << '\n';
        return std::nullopt;
    }
    auto strategy = MakeStrategy(options.strategy);
    // The strategy draws from this one generator for the whole run, so one extra or missing draw
    // in a plan changes the choices that follow it for the same seed.
    std::mt19937 random(options.seed);
    // SKYFLEET_SIM_TRACE=1 writes what the bot did to stderr, as a driver script.
    const bool trace = std::getenv("SKYFLEET_SIM_TRACE") != nullptr;

    SimResult result;
    const auto started = WallClock::now();
    const double total = options.hours * 3600.0;
    // Absences are summed here and added to the world's time, which is taken to stand still
    // between pause and resume.
    double away = 0.0;
    double playedSinceAbsence = 0.0;
    int nextMinute = 0;
    ProgressBar bar(err, options.progress);
    auto simulated = [&] { return driver.Session()->World().GetTime().time + away; };
    // Adds a row for every whole minute reached since the last call and never one past the end:
    // half an hour gives minutes 0 to 30, so 31 rows. If an absence moves the time from 7200 to
    // 9000 seconds, minutes 121 to 150 all get the state seen after it.
    auto record = [&] {
        const double now = simulated();
        // This test comes first so that the world is not observed for a row on ticks that reach no
        // new minute.
        if (nextMinute * 60.0 > now) {
            return;
        }
        const Observation seen = Observe(driver.Session()->World());
        while (nextMinute * 60.0 <= now && nextMinute * 60.0 <= total) {
            result.rows.push_back(RowOf(seen, nextMinute++));
        }
    };

    // Gives minute 0 the state before the first move.
    record();
    while (simulated() < total && driver.Session()->Running()) {
        const Observation seen = Observe(driver.Session()->World());
        const Move move = strategy->Decide(seen, random);
        // A move with no commands is a rest and is not counted in moves.
        bool carriedOut = !move.commands.empty();
        // A refused command does not stop the ones after it. If the second of three is refused,
        // actions grows by 3 and moves does not grow at all.
        for (const auto& command : move.commands) {
            const bool ok = driver.Run(command, false) == ScriptDriver::Status::Ok;
            if (ok && trace) {
                err << command << '\n';
            }
            carriedOut = carriedOut && ok;
            ++result.actions;
        }
        if (carriedOut) {
            ++result.moves[move.action];
        }
        (void)driver.Run("wait 1", false);
        if (trace) {
            err << "wait 1\n";
        }
        // Counts ticks, not the world's clock, so TICK has to match the length of the wait command
        // above.
        playedSinceAbsence += TICK;
        record();
        // A strategy whose PlayBetweenAbsences() is not above zero never leaves the game.
        if (strategy->PlayBetweenAbsences() > 0.0 && playedSinceAbsence >= strategy->PlayBetweenAbsences()) {
            // Cuts the absence to the time left: a greedy run of 8100 seconds that leaves at 7200
            // is away for 900 seconds, not 1800. The inner max() keeps the length from going
            // negative when the last tick has passed the end.
            const double length = std::min(strategy->AbsenceLength(), std::max(0.0, total - simulated()));
            std::ostringstream absence;
            absence << "pause\nwait " << length << "\nresume\n";
            (void)driver.Run(absence.str(), false);
            if (trace) {
                err << absence.str();
            }
            // The time has to be added before record(), or the minutes of the absence would not
            // get their rows yet.
            away += length;
            playedSinceAbsence = 0.0;
            record();
        }
        bar.Show(simulated() / total);
    }
    result.airline = Observe(driver.Session()->World()).airline;
    if (driver.Session()->Running()) {
        driver.Session()->Quit();
    }
    // The clock was started after the home screen had opened, so start-up is left out, while
    // quitting the session is included.
    result.wallSeconds = std::chrono::duration<double>(WallClock::now() - started).count();
    return result;
}

// The values must be written in the order of the header names. Fixed notation with no decimals
// rounds the amounts to whole numbers and keeps large ones out of exponent form: 1234.6 becomes
// 1235. Without rows only the header is returned.
std::string ToCsv(const std::vector<SimRow>& rows)
{
    std::ostringstream csv;
    csv << "minute,player_level,best_plane,coins,rubies,speed_coins,earning_per_sec,places,slots\n";
    csv << std::fixed << std::setprecision(0);
    for (const auto& row : rows) {
        csv << row.minute << ',' << row.playerLevel << ',' << row.bestPlane << ',' << row.coins << ',' << row.rubies
            << ',' << row.speedCoins << ',' << row.earningPerSecond << ',' << row.places << ',' << row.slots << '\n';
    }
    return csv.str();
}

// Returns 0 on success, 2 for bad arguments, EXIT_DATA_DIR_IN_USE when the lock is refused, and 1
// when the run or an output file fails. The CSV is written before the plot, so it stays on disk if
// the plot fails.
int SimMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string error;
    const auto options = ParseSimOptions(args, error);
    if (!options) {
        err << error << "\nusage: skyfleet sim --hours H [--strategy greedy|random|idle] [--seed N] "
                        "[--data-dir DIR] [--csv FILE] [--plot FILE.svg] [--config FILE] [--no-progress]\n";
        return 2;
    }
    // A folder of its own (the temporary one) needs no lock; a given one may be a player's.
    std::optional<engine::DataDirLock> lock;
    // The lock lives in a variable outside this block, so it is held until the function returns
    // and covers the whole run.
    if (options->dataDir) {
        std::string refusal;
        lock = engine::DataDirLock::Take(engine::ResolveDataDir(options->dataDir->string()), "simulator", refusal);
        if (!lock) {
            err << "sim: " << refusal << '\n';
            return EXIT_DATA_DIR_IN_USE;
        }
    }
    const auto result = RunSimulation(*options, err);
    if (!result) {
        return 1;
    }
    if (options->csv && !WriteFile(*options->csv, ToCsv(result->rows), err)) {
        return 1;
    }
    if (options->plot) {
        std::ostringstream title;
        title << "Skyfleet, " << options->strategy << " player, " << options->hours << " h, seed " << options->seed;
        if (!WriteFile(*options->plot, PlotSvg(result->rows, title.str()), err)) {
            return 1;
        }
    }
    const SimRow last = result->rows.empty() ? SimRow{} : result->rows.back();
    // Two simulated hours played in 36 seconds give 7200 / 36 = 200. The test avoids a division by
    // zero.
    const double ratio = result->wallSeconds > 0.0 ? options->hours * 3600.0 / result->wallSeconds : 0.0;
    // The hours are printed before std::fixed takes effect, so 0.5 stays 0.5 and is not rounded to
    // a whole number like the amounts after it.
    out << options->strategy << " after " << options->hours << " h: player level " << last.playerLevel
        << ", best plane " << last.bestPlane << ", " << std::fixed << std::setprecision(0) << last.earningPerSecond
        << " coins/s, " << last.coins << " coins, " << last.rubies << " rubies; " << result->actions
        << " actions";
    // The first entry opens the bracket and later ones get a comma. With no moves the loop prints
    // nothing, so the closing bracket below is left out too.
    const char* separator = " (";
    for (const auto& [action, times] : result->moves) {
        out << separator << action << ' ' << times;
        separator = ", ";
    }
    out << (result->moves.empty() ? "" : ")") << " in " << std::setprecision(2) << result->wallSeconds << " s (" << std::setprecision(0) << ratio
        << "x real time)\n";
    return 0;
}

} // namespace skyfleet::sim
