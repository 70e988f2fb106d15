/*
 * Checks how the advertising settings are found and how the framework reaches them through hooks.
 * The newest ConfigController becomes ConfigController::instance, and Config() returns that
 * controller's record, or an empty one when there is none. InstallAdvertising fills the global
 * Vantorel::Hooks(), through which the framework asks for the package id. The second fixture
 * empties those hooks to show that the framework also works alone.
 */
#include "advertising/Advertising.h"
#include "advertising/ConfigController.h"
#include "framework/CUtils.h"
#include "framework/FrameworkHooks.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/core/Log.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

namespace {

using Vantorel::ConfigController;

class ConfigControllerTest : public ::testing::Test, protected GameTestWorld {
protected:
    // No controller exists yet at this point, which is fine because the package id hook looks the
    // record up when it is called.
    ConfigControllerTest() { Vantorel::InstallAdvertising(); }

    ConfigController& Make()
    {
        auto& controller = world().CreateObject("Config").AddComponent<ConfigController>();
        return controller;
    }
};

TEST_F(ConfigControllerTest, ConfigIsTheInstancesOwnRecord)
{
    auto& controller = Make();
    controller.config.adPeriod = 60;
    EXPECT_EQ(&ConfigController::Config(), &controller.config);
    EXPECT_EQ(&ConfigController::Config(), &ConfigController::Config());
    ConfigController::Config().priceIncreasePercent = 10.0f;
    EXPECT_FLOAT_EQ(controller.config.priceIncreasePercent, 10.0f) << "readers see changes at their next use";
}

TEST_F(ConfigControllerTest, LaterControllerReplacesEarlierAndDestroyClearsOnlyItself)
{
    auto& first = Make();
    auto& second = Make();
    EXPECT_EQ(ConfigController::instance, &second);
    // The first controller has already been replaced. If its destruction cleared the pointer
    // without checking that it was still the current one, the second would be lost.
    world().Destroy(first.Object());
    Frame();
    EXPECT_EQ(ConfigController::instance, &second);
    world().Destroy(second.Object());
    Frame();
    EXPECT_EQ(ConfigController::instance, nullptr);
}

TEST_F(ConfigControllerTest, WithoutControllerConfigIsAnEmptyRecord)
{
    // The pointer is static, so one left behind by an earlier test would make the checks below
    // meaningless.
    ASSERT_EQ(ConfigController::instance, nullptr);
    ConfigController::Config().adPeriod = 99;
    const auto& config = ConfigController::Config();
    EXPECT_EQ(config.adPeriod, 0) << "nothing written to the stand-in lingers";
    EXPECT_TRUE(config.admob.androidInterstitial.empty());
}

TEST_F(ConfigControllerTest, InterstitialWithoutAdFacilityNeitherStampsNorLogs)
{
    Make().config.adPeriod = 60;
    Vantorel::CUtils::ShowInterstitialAd();
    // This is the key under which the action "show_ads" keeps its stamp.
    EXPECT_FALSE(Vantorel::CPlayerPrefs::HasKey("show_ads_time")) << "stamped only when an ad was shown";
    EXPECT_TRUE(engine::PlatformLog().Lines().empty());
}

TEST_F(ConfigControllerTest, InstalledPackageIdHookReadsTheCurrentRecord)
{
    Make().config.androidPackageID = "com.example.first";
    EXPECT_EQ(Vantorel::Hooks().packageId(), "com.example.first");
    Make().config.androidPackageID = "com.example.second";
    EXPECT_EQ(Vantorel::Hooks().packageId(), "com.example.second") << "read at each call, never copied at install";
}

// The framework below the advertising layer must work without it.
class WithoutAdvertisingTest : public ::testing::Test, protected GameTestWorld {
protected:
    // The copy is made in the initializer list, before the body empties the hooks; the other way
    // round would save empty ones.
    WithoutAdvertisingTest() : saved(Vantorel::Hooks()) { Vantorel::Hooks() = {}; }
    // The hooks are global, so later tests in the same process would otherwise run without them.
    ~WithoutAdvertisingTest() override { Vantorel::Hooks() = saved; }

private:
    Vantorel::FrameworkHooks saved;
};

TEST_F(WithoutAdvertisingTest, NoInterstitialAndTheStoreLinkHasAnEmptyId)
{
    Vantorel::CUtils::ShowInterstitialAd();
    EXPECT_FALSE(Vantorel::CPlayerPrefs::HasKey("show_ads_time"));
    Vantorel::CUtils::OpenStore();
    // The link is opened even without a package id hook, and its id is then left blank.
    ASSERT_EQ(world().GetPlatform().OpenedUrls().size(), 1u);
    EXPECT_EQ(world().GetPlatform().OpenedUrls().back(), "https://play.google.com/store/apps/details?id=");
}

} // namespace
