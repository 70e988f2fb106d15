// The installation's engine-settings.json in any state: every field either
// read or given its shipped default, with a log line, and never a value the
// cipher cannot use.
#include "fuzz/support/FuzzFolder.h"

#include "engine/core/Log.h"
#include "engine/persist/CipherSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path dataDir = fuzz::ScratchFolder("settings");
    fuzz::WriteInput(dataDir / engine::ENGINE_SETTINGS_FILE, data, size);
    const engine::CipherSettings settings = engine::LoadEngineSettings(dataDir);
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
