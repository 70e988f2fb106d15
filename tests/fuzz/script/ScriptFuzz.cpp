// The script driver's reader on any text: a script is accepted or refused
// with a message naming its line, never a crash.
#include "tools/driver/ScriptDriver.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string script(reinterpret_cast<const char*>(data), size);
    std::ostringstream err;
    const auto status = skyfleet::ScriptDriver::Check(script, err);
    const bool refused = status == skyfleet::ScriptDriver::Status::Malformed;
    if (refused != (err.str().rfind("script line ", 0) == 0)) {
        std::abort(); // a refusal names its line, and only a refusal says anything
    }
    return 0;
}
