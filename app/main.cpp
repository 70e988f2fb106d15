// The game binary: a window to play in, or a headless run of a script.
#include "app/Options.h"
#include "app/WindowRun.h"

#include "tools/driver/ScriptDriver.h"
#include "tools/sim/Simulator.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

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
    if (argc > 1 && std::string(argv[1]) == "sim") {
        return skyfleet::sim::SimMain(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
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
    if (options->headless) {
        return RunHeadless(*options);
    }
    return skyfleet::RunWindow(*options);
}
