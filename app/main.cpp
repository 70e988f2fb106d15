// The game binary: a window to play in, or a headless run of a script.
#include "app/Options.h"
#include "app/SaveCommand.h"
#include "app/WindowRun.h"

#include "session/DataFiles.h"
#include "session/GameSession.h"
#include "tools/driver/ScriptDriver.h"
#include "tools/sim/Simulator.h"

#include "engine/core/Platform.h"
#include "engine/persist/DataDir.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A data or scene file could not be used; nothing ran.
constexpr int EXIT_DAMAGED_DATA = 4;
// No prepared assets folder where the game looked; nothing ran.
constexpr int EXIT_NO_ASSETS = 6;

// Read the assets from `folder` when given, else from the usual place; false,
// with the reason on stderr, when that is no assets folder.
bool FindAssets(const std::optional<std::string>& folder)
{
    if (folder) {
        std::error_code error;
        const auto absolute = std::filesystem::absolute(*folder, error);
        engine::SetAssetFolder(error ? std::filesystem::path(*folder) : absolute);
    }
    if (const std::string problem = engine::CheckAssetFolder(engine::AssetFolder()); !problem.empty()) {
        std::cerr << "Skyfleet cannot start: " << problem << '\n';
        return false;
    }
    return true;
}

int RunHeadless(const skyfleet::Options& options)
{
    if (!options.script) {
        std::cerr << "A headless run needs a script: skyfleet --headless --script FILE (see README)\n";
        return 2;
    }
    const auto script = skyfleet::ReadScript(options);
    if (!script) {
        return 2;
    }

    skyfleet::ScriptDriver driver(skyfleet::SessionFor(options), std::cout, std::cerr);
    return skyfleet::ScriptDriver::ExitCode(driver.Run(*script));
}

} // namespace

int main(int argc, char** argv)
{
    const bool command = argc > 1 && (std::string(argv[1]) == "sim" || std::string(argv[1]) == "save");
    if (command && !FindAssets(std::nullopt)) {
        return EXIT_NO_ASSETS;
    }
    if (argc > 1 && std::string(argv[1]) == "sim") {
        return skyfleet::sim::SimMain(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    }
    if (argc > 1 && std::string(argv[1]) == "save") {
        return skyfleet::SaveMain(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    }
    std::string error;
    const auto options = skyfleet::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << error << '\n' << skyfleet::USAGE;
        return 2;
    }
    if (options->help) {
        std::cout << skyfleet::USAGE;
        return 0;
    }
    if (!FindAssets(options->assets)) {
        return EXIT_NO_ASSETS;
    }
    // The game never runs on values it had to guess nor on a scene it could
    // not build: every data and scene file is read and checked first.
    if (const auto problems = skyfleet::StartProblems(); !problems.empty()) {
        for (const auto& problem : problems) {
            std::cerr << "Skyfleet cannot start: " << problem << '\n';
        }
        if (!options->headless) {
            skyfleet::ShowStartProblems(problems);
        }
        return EXIT_DAMAGED_DATA;
    }
    std::string refusal;
    const auto lock = engine::DataDirLock::Take(engine::ResolveDataDir(options->dataDir), "game", refusal);
    if (!lock) {
        std::cerr << "Skyfleet cannot start: " << refusal << '\n';
        return skyfleet::EXIT_DATA_DIR_IN_USE;
    }
    if (options->headless) {
        return RunHeadless(*options);
    }
    return skyfleet::RunWindow(*options);
}
