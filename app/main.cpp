// The game binary: a window to play in, or a headless run of a script.
#include "app/Options.h"
#include "app/WindowRun.h"

#include "tools/driver/ScriptDriver.h"

#include "engine/core/Clock.h"
#include "engine/persist/DataDir.h"

#include <iostream>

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

    skyfleet::SessionOptions session;
    session.dataDir = engine::ResolveDataDir(options.dataDir);
    if (options.clock) {
        session.clockStart = engine::ParseLocalDateTime(*options.clock);
    }
    session.startScene = options.scene.value_or(1);
    skyfleet::ScriptDriver driver(session, std::cout, std::cerr);
    switch (driver.Run(*script)) {
    case skyfleet::ScriptDriver::Status::Ok:
        return 0;
    case skyfleet::ScriptDriver::Status::Malformed:
        return 2;
    case skyfleet::ScriptDriver::Status::Failed:
        return 1;
    }
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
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
