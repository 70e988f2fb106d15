/*
 * Reads the simulated network's settings so that one bad value costs only its own field.
 * LoadAdsSettings gives SettingsFile the shipped text, then passes each named node through a small
 * reader that returns an accepted value or nullopt. On nullopt the struct's initial value stays
 * and the name is noted, and ReportInvalid runs once after the last field.
 */
#include "advertising/simulated/AdsSettings.h"

#include "engine/core/Platform.h"
#include "engine/persist/Json.h"
#include "engine/persist/SettingsFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace Vantorel {

namespace {

constexpr std::size_t TEST_DEVICE_ID_LENGTH = 32;

// Also reads the plain numbers fillRate and rewardAmount. Both bounds are accepted and nothing is
// clamped: for 0 to 1, 1.0 passes but 1.5 gives nullopt.
std::optional<double> Seconds(const engine::JsonNode& node, double low, double high)
{
    if (!node.is_number()) {
        return std::nullopt;
    }
    const double value = node.get<double>();
    return std::isfinite(value) && value >= low && value <= high ? std::optional<double>(value) : std::nullopt;
}

std::optional<std::uint64_t> Seed(const engine::JsonNode& node)
{
    if (node.is_number_unsigned()) {
        return node.get<std::uint64_t>();
    }
    // For example, -1 becomes 18446744073709551615, while a number written with a fraction, such
    // as 1.0, is refused.
    if (node.is_number_integer()) {
        // A negative seed is as good a seed as any: its bits are taken.
        return static_cast<std::uint64_t>(node.get<std::int64_t>());
    }
    return std::nullopt;
}

std::optional<std::string> Text(const engine::JsonNode& node, bool allowEmpty)
{
    if (!node.is_string() || (!allowEmpty && node.get_ref<const std::string&>().empty())) {
        return std::nullopt;
    }
    return node.get<std::string>();
}

std::string ShippedText()
{
    if (auto shipped = engine::SettingsFile::ReadText(ShippedAdsSettingsFile())) {
        return *shipped;
    }
    // Without a readable shipped file the text is built from the struct's own initial values. The
    // keys must match the names LoadAdsSettings looks up, or those fields would count as invalid.
    const AdsSettings defaults;
    engine::JsonNode node;
    node["loadSeconds"] = defaults.loadSeconds;
    node["fillRate"] = defaults.fillRate;
    node["seed"] = defaults.seed;
    node["failureMessage"] = defaults.failureMessage;
    node["videoSeconds"] = defaults.videoSeconds;
    node["interstitialCloseSeconds"] = defaults.interstitialCloseSeconds;
    node["testDeviceId"] = defaults.testDeviceId;
    node["rewardType"] = defaults.rewardType;
    node["rewardAmount"] = defaults.rewardAmount;
    return node.dump(2) + "\n";
}

} // namespace

std::filesystem::path ShippedAdsSettingsFile()
{
    return engine::AssetFolder() / "settings" / ADS_SETTINGS_FILE;
}

// Lower-case hexadecimal digits are refused, as is any length but 32.
bool IsTestDeviceId(const std::string& text)
{
    return text.size() == TEST_DEVICE_ID_LENGTH &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

AdsSettings LoadAdsSettings(const std::filesystem::path& dataDir)
{
    AdsSettings settings;
    engine::SettingsFile file(dataDir, ADS_SETTINGS_FILE, ShippedText(), "Ads settings");
    const engine::JsonNode* node = file.Node();
    if (node == nullptr) {
        return settings;
    }
    // Each field is read on its own; a bad one keeps its default and is named.
    auto take = [&](const char* name, auto read, auto& field) {
        // An absent field takes the same path as a refused one.
        const auto it = node->find(name);
        const auto value = it != node->end() ? read(*it) : std::nullopt;
        if (value) {
            field = *value;
        } else {
            file.Invalid(name);
        }
    };
    const auto seconds = [](const engine::JsonNode& n) { return Seconds(n, 0.0, AdsSettings::MAX_SECONDS); };
    take("loadSeconds", seconds, settings.loadSeconds);
    take("fillRate", [](const engine::JsonNode& n) { return Seconds(n, 0.0, 1.0); }, settings.fillRate);
    take("seed", Seed, settings.seed);
    take("failureMessage", [](const engine::JsonNode& n) { return Text(n, true); }, settings.failureMessage);
    // The lower bound is 1 here, not 0: a videoSeconds of 0.5 is refused and 15 stays.
    take("videoSeconds", [](const engine::JsonNode& n) { return Seconds(n, 1.0, AdsSettings::MAX_SECONDS); },
         settings.videoSeconds);
    take("interstitialCloseSeconds", seconds, settings.interstitialCloseSeconds);
    // Empty text is valid and means no id; a 31-character id is refused, which leaves the field
    // empty as well.
    take("testDeviceId", [](const engine::JsonNode& n) {
        auto id = Text(n, true);
        return id && (id->empty() || IsTestDeviceId(*id)) ? id : std::nullopt;
    }, settings.testDeviceId);
    take("rewardType", [](const engine::JsonNode& n) { return Text(n, false); }, settings.rewardType);
    take("rewardAmount", [](const engine::JsonNode& n) { return Seconds(n, 0.0, 1e9); }, settings.rewardAmount);
    file.ReportInvalid();
    return settings;
}

} // namespace Vantorel
