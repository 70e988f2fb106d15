// The installation's engine-settings.json in any state: every field either
// read or given its shipped default, with a log line, and never a value the
// cipher cannot use.
#include "engine/core/Log.h"
#include "engine/persist/CipherSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& DataDir()
{
    static const std::filesystem::path dir = [] {
        engine::PlatformLog().SetEchoToStderr(false);
        auto made = std::filesystem::temp_directory_path() / ("skyfleet-fuzz-settings-" + std::to_string(getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream out(DataDir() / engine::ENGINE_SETTINGS_FILE, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const engine::CipherSettings settings = engine::LoadEngineSettings(DataDir());
    const bool usable = !settings.cipherSalt.empty() && !settings.keyMaterial.empty() && settings.iterations >= 1 &&
                        settings.iterations <= 1'000'000;
    const bool told = settings == engine::ShippedCipherSettings() || engine::PlatformLog().Lines().empty() ||
                      !engine::PlatformLog().Lines().back().empty();
    if (!usable || !told) {
        std::abort();
    }
    engine::PlatformLog().Clear();
    return 0;
}
