#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace skyfleet::sim {

struct SimOptions final {
    double hours = 1.0;
    std::string strategy = "greedy";
    std::uint32_t seed = 1;
    std::optional<std::filesystem::path> dataDir; // a fresh temporary folder without one
    std::optional<std::filesystem::path> csv;
    std::optional<std::filesystem::path> plot;
    std::optional<std::filesystem::path> config; // what-if changes to the data files
    bool progress = true; // a progress bar on stderr for runs longer than a second
};

// One row of the curve: the state at a whole simulated minute.
struct SimRow final {
    int minute = 0;
    int playerLevel = 1;
    int bestPlane = 1;
    double coins = 0.0;
    double rubies = 0.0;
    double speedCoins = 0.0;
    double earningPerSecond = 0.0;
    int places = 0;
    int slots = 0;
};

struct SimResult final {
    std::vector<SimRow> rows;
    double wallSeconds = 0.0;
    std::uint64_t actions = 0;                  // driver commands given
    std::map<std::string, std::uint64_t> moves; // per action, the times every command of it was carried out
    int airline = 1;                            // the airline level at the end
};

// Parse `sim` arguments (after the word sim); nullopt and a message on a bad one.
[[nodiscard]] std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error);

// Play the strategy for the simulated hours through the driver's input path
// and collect a row per simulated minute. Messages go to err; nullopt when
// the run cannot start (a bad config, an unwritable output).
[[nodiscard]] std::optional<SimResult> RunSimulation(const SimOptions& options, std::ostream& err);

// The CSV text of the rows, with a header line.
[[nodiscard]] std::string ToCsv(const std::vector<SimRow>& rows);

// The `skyfleet sim` command: run, write the CSV and plot, print a summary.
// Returns the process exit status.
int SimMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace skyfleet::sim
