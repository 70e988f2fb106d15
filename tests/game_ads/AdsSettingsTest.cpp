/*
 * Checks how the simulated network's settings are read from the data folder when the file is
 * absent, partly bad or unreadable. Each test puts the file into one of these states, calls
 * LoadAdsSettings() and compares the returned settings, the log and the file left on disk. The log
 * outlives a single load, so the table-driven tests clear it before each case.
 */
#include "advertising/simulated/AdsSettings.h"

#include "engine/core/Log.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using Vantorel::AdsSettings;

class AdsSettingsTest : public ::testing::Test, protected GameTestWorld {
protected:
    [[nodiscard]] std::filesystem::path File() const { return dataFolder() / Vantorel::ADS_SETTINGS_FILE; }
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // load reads it. Binary mode here and in Read() keeps comparisons byte for byte.
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    [[nodiscard]] static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(AdsSettingsTest, AnAbsentFileIsMadeFromTheShippedOne)
{
    // The shipped file says what the compiled defaults say, and names the
    // test device, which only the file knows.
    AdsSettings shipped;
    shipped.testDeviceId = "4C30864099FDD31FE9BA81F6C9D069B8";
    // The first call finds no file and makes one; the second reads the file just made. Both must
    // agree, and neither may log anything.
    EXPECT_EQ(Vantorel::LoadAdsSettings(dataFolder()), shipped);
    EXPECT_EQ(Read(File()), Read(Vantorel::ShippedAdsSettingsFile()));
    EXPECT_EQ(Vantorel::LoadAdsSettings(dataFolder()), shipped);
    EXPECT_TRUE(engine::PlatformLog().Lines().empty());
    // The waits in the ad tests rest on these values: 1.1 seconds for a load, 3.1 for the close
    // button and 15.1 for a whole video.
    const AdsSettings defaults;
    EXPECT_EQ(defaults.loadSeconds, 1.0);
    EXPECT_EQ(defaults.fillRate, 1.0);
    EXPECT_EQ(defaults.videoSeconds, 15.0);
    EXPECT_EQ(defaults.interstitialCloseSeconds, 3.0);
    EXPECT_EQ(defaults.testDeviceId, "");
}

TEST_F(AdsSettingsTest, EachBadFieldKeepsItsDefaultAndIsNamedOnce)
{
    struct Case {
        const char* text;
        const char* named; // the fields the log line names, "" for none
    };
    // The rows mark the borders of each range. An empty failureMessage is accepted but an empty
    // rewardType is not; interstitialCloseSeconds may be 0 but videoSeconds may not; fillRate
    // stops short of 1.5. A seed must be a whole number, and leaving it out counts as bad. The
    // last row's device id differs from the accepted one only in its lower-case letters.
    const Case cases[] = {
        {R"({"loadSeconds": 2.5, "fillRate": 0.25, "seed": -3, "failureMessage": "", "videoSeconds": 30,
             "interstitialCloseSeconds": 0, "testDeviceId": "0123456789ABCDEF0123456789ABCDEF",
             "rewardType": "coins", "rewardAmount": 10})",
         ""},
        // No test device at all is allowed.
        {R"({"loadSeconds": 2.5, "fillRate": 0.25, "seed": -3, "failureMessage": "", "videoSeconds": 30,
             "interstitialCloseSeconds": 0, "testDeviceId": "", "rewardType": "coins", "rewardAmount": 10})",
         ""},
        {R"({"loadSeconds": 2.5, "fillRate": 1.5, "failureMessage": "", "videoSeconds": 30,
             "interstitialCloseSeconds": 0, "testDeviceId": "0123456789ABCDEF0123456789ABCDEF",
             "rewardType": "coins", "rewardAmount": 10})",
         "fillRate, seed"},
        {R"({"loadSeconds": -1, "fillRate": "all", "seed": 1.5, "failureMessage": 3, "videoSeconds": 0,
             "interstitialCloseSeconds": 1e9, "testDeviceId": "0123456789abcdef0123456789abcdef",
             "rewardType": "", "rewardAmount": -1})",
         "loadSeconds, fillRate, seed, failureMessage, videoSeconds, interstitialCloseSeconds, testDeviceId, "
         "rewardType, rewardAmount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::PlatformLog().Clear();
        Write(c.text);
        const AdsSettings settings = Vantorel::LoadAdsSettings(dataFolder());
        const auto& lines = engine::PlatformLog().Lines();
        if (std::string(c.named).empty()) {
            EXPECT_TRUE(lines.empty());
            EXPECT_EQ(settings.loadSeconds, 2.5);
            EXPECT_EQ(settings.fillRate, 0.25);
            // A negative seed is kept by wrapping into the unsigned type: -3 becomes
            // 18446744073709551613.
            EXPECT_EQ(settings.seed, static_cast<std::uint64_t>(-3));
            EXPECT_EQ(settings.failureMessage, "");
            EXPECT_EQ(settings.videoSeconds, 30.0);
            EXPECT_EQ(settings.interstitialCloseSeconds, 0.0);
            EXPECT_EQ(settings.rewardType, "coins");
            EXPECT_EQ(settings.rewardAmount, 10.0);
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        // The colon before the list and the words after it pin both ends, so an extra field named
        // first or last fails the match as well.
        EXPECT_NE(lines[0].find(std::string(": ") + c.named + " missing or invalid"), std::string::npos) << lines[0];
        // Only these two are compared because they are bad in both failing rows.
        EXPECT_EQ(settings.fillRate, AdsSettings{}.fillRate);
        EXPECT_EQ(settings.seed, AdsSettings{}.seed);
    }
}

TEST_F(AdsSettingsTest, AnUnreadableFileKeepsEveryDefault)
{
    // Nothing at all, a cut-off object, and two texts that are valid JSON but not an object. Each
    // gives a single line for the whole file, not one per field.
    for (const char* text : {"", "{", "[1, 2]", "\"fill\""}) {
        SCOPED_TRACE(text);
        engine::PlatformLog().Clear();
        Write(text);
        EXPECT_EQ(Vantorel::LoadAdsSettings(dataFolder()), AdsSettings{});
        ASSERT_EQ(engine::PlatformLog().Lines().size(), 1u);
        EXPECT_NE(engine::PlatformLog().Lines()[0].find("shipped defaults"), std::string::npos);
        EXPECT_EQ(Read(File()), text) << "the player's file is left as it is";
    }
}

} // namespace
