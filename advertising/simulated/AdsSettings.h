#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Vantorel {

// How the simulated ad network delivers: how long a load takes, how often
// it fills (a seeded draw per load), what a failed load says, how long a
// video plays and when an interstitial may be closed. Kept as ads.json in
// the data folder, created from the shipped assets/settings/ads.json.
struct AdsSettings final {
    double loadSeconds = 1.0;
    double fillRate = 1.0; // 0 to 1
    std::uint64_t seed = 20261224;
    std::string failureMessage = "No fill";
    double videoSeconds = 15.0;
    double interstitialCloseSeconds = 3.0;
    // 32 upper-case hexadecimal characters; it lives in ads.json only, so
    // without a usable file the requests name no device of ours.
    std::string testDeviceId;
    std::string rewardType = "reward";
    double rewardAmount = 1.0;

    // Longest load time, video and close delay a setting may ask for.
    static constexpr double MAX_SECONDS = 3600.0;

    bool operator==(const AdsSettings&) const = default;
};

inline constexpr const char* ADS_SETTINGS_FILE = "ads.json";

// The shipped defaults file: settings/ads.json in the assets folder.
[[nodiscard]] std::filesystem::path ShippedAdsSettingsFile();

// The installation's settings from dataDir/ads.json, first created as a copy
// of the shipped file. A missing or invalid field keeps its default, with one
// log line naming them; an unreadable file keeps every default.
[[nodiscard]] AdsSettings LoadAdsSettings(const std::filesystem::path& dataDir);

// Whether the text is a usable test-device id.
[[nodiscard]] bool IsTestDeviceId(const std::string& text);

} // namespace Vantorel
