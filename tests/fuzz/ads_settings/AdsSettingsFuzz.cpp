// The installation's ads.json in any state: every field either read or given
// its default, and never a setting the simulated network cannot use.
#include "advertising/simulated/AdsSettings.h"

#include "fuzz/support/FuzzFolder.h"

#include "engine/core/Log.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace {

bool Seconds(double value)
{
    return std::isfinite(value) && value >= 0.0 && value <= Vantorel::AdsSettings::MAX_SECONDS;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path dataDir = fuzz::ScratchFolder("ads");
    fuzz::WriteInput(dataDir / Vantorel::ADS_SETTINGS_FILE, data, size);
    const Vantorel::AdsSettings settings = Vantorel::LoadAdsSettings(dataDir);
    const bool usable = Seconds(settings.loadSeconds) && Seconds(settings.videoSeconds) &&
                        Seconds(settings.interstitialCloseSeconds) && settings.fillRate >= 0.0 &&
                        settings.fillRate <= 1.0 && (settings.testDeviceId.empty() || Vantorel::IsTestDeviceId(settings.testDeviceId)) &&
                        std::isfinite(settings.rewardAmount);
    if (!usable) {
        std::abort();
    }
    engine::PlatformLog().Clear();
    return 0;
}
