/*
 * Checks the store address handed to the platform: the app id must arrive percent-encoded as a
 * single query value, and rating the game must open the configured page and store a flag that
 * outlives a reopen. Both tests read the platform's record of opened addresses.
 */
#include "SceneTestWorld.h"

#include "framework/CUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vantorel::CUtils;

constexpr const char* DETAILS = "https://play.google.com/store/apps/details?id=";

class StoreLinkTest : public ::testing::Test, protected SceneTestWorld {
protected:
    [[nodiscard]] std::string LastOpened()
    {
        // Nothing opened yet gives an empty text, so the comparison fails cleanly instead of
        // calling back() on an empty list.
        const auto& urls = world().GetPlatform().OpenedUrls();
        return urls.empty() ? std::string() : urls.back();
    }
};

TEST_F(StoreLinkTest, AnIdStaysOneQueryValue)
{
    struct Case {
        const char* id;
        const char* encoded;
    };
    // In the third id, & and = become %26 and %3D, so no second parameter appears.
    const Case cases[] = {
        {"com.vantorel.skyfleet", "com.vantorel.skyfleet"},
        {"a-b_c~d.e", "a-b_c~d.e"},
        {"x&referrer=evil", "x%26referrer%3Devil"},
        {"two words#frag", "two%20words%23frag"},
        {"../path?q", "..%2Fpath%3Fq"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"", ""},
    };
    for (const Case& c : cases) {
        CUtils::OpenStore(c.id);
        EXPECT_EQ(LastOpened(), std::string(DETAILS) + c.encoded) << "id: " << c.id;
    }
}

TEST_F(StoreLinkTest, RateGameOpensTheConfiguredPageAndRemembersIt)
{
    Enter(0);
    EXPECT_FALSE(CUtils::IsGameRated());
    CUtils::RateGame();
    EXPECT_EQ(LastOpened(), std::string(DETAILS) + "com.vantorel.skyfleet") << "the id from config.json";
    EXPECT_TRUE(CUtils::IsGameRated());
    Reopen();
    EXPECT_TRUE(CUtils::IsGameRated()) << "stored, not only remembered";
}

} // namespace
