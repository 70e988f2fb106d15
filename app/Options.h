#pragma once

#include "session/GameSession.h"

#include <optional>
#include <string>
#include <vector>

namespace skyfleet {

// The command line of the game binary.
struct Options final {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> assets; // the prepared assets folder, instead of the one beside the binary
    std::optional<std::string> script;
    std::optional<std::string> clock;   // "YYYY-MM-DD HH:MM:SS"
    std::optional<int> scene;
    std::optional<std::string> screenshot;
    int frames = 1;
    std::optional<double> adsFill; // the ad network's fill rate, 0 to 1, before anything loads
    bool help = false;
};

// Parse the arguments; on a bad one, nullopt and the message in `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

// The text of the --script file ("" without one); nullopt, with a message
// on stderr, when it cannot be read.
std::optional<std::string> ReadScript(const Options& options);

// The session the options ask for: a script starts in the home scene, the
// app itself at the title, unless --scene says otherwise.
[[nodiscard]] SessionOptions SessionFor(const Options& options);

constexpr const char* USAGE =
    "usage: skyfleet [--headless] [--data-dir DIR] [--script FILE] [--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
    "                [--scene N] [--screenshot FILE.png --frames N] [--ads-fill RATE] [--assets DIR]\n"
    "  --ads-fill RATE  share of ad loads that fill, from 0 (no ad ever shows) to 1; default from ads.json\n"
    "  --assets DIR     the prepared assets to read; default share/skyfleet beside the binary's folder\n"
    "       skyfleet save export|import FILE [--data-dir DIR]   take the saved game to another machine\n";

} // namespace skyfleet
