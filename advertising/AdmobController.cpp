/*
 * Runs the banner, interstitial and rewarded video from first request to reload. Start asks for
 * all three; a request fetches the world's ads facility, makes or takes the ad object, subscribes
 * the handlers and then loads with what CreateAdRequest builds. The banner and interstitial belong
 * to this object, while the rewarded video is borrowed from the facility and reused. Closing an
 * interstitial or a video asks for the next one. Without a facility the ad pointers stay null, and
 * the show and hide methods check for that.
 */
#include "advertising/AdmobController.h"

#include "advertising/AdsFacility.h"
#include "advertising/ConfigController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/format/NumberFormat.h"

#include <string_view>

namespace Vantorel {

AdmobController* AdmobController::instance = nullptr;

namespace {

// Unit ids are authored by hand; a stray space or line break must not reach the network.
std::string Trimmed(const std::string& text)
{
    constexpr std::string_view SPACE = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(SPACE);
    // An empty or all-blank id ends here; otherwise first would be npos and substr would throw.
    if (first == std::string::npos) {
        return {};
    }
    // The last index is inclusive, hence the + 1: in " ab\n" first is 1 and the last kept index is
    // 2, so two characters are taken, giving "ab".
    return text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

} // namespace

void AdmobController::DeclareFields(engine::FieldList& fields)
{
    // The names are registered separately from the method pointers, so renaming a method in C++
    // leaves its registered name unchanged.
    fields.Operation("ShowBanner", &AdmobController::ShowBanner)
        .Operation("HideBanner", &AdmobController::HideBanner)
        .Operation("ShowRewardBasedVideo", &AdmobController::ShowRewardBasedVideo);
}

void AdmobController::Awake()
{
    // A later controller takes over the pointer; the earlier one keeps its own ads and
    // subscriptions.
    instance = this;
}

void AdmobController::Start()
{
    RequestBanner();
    RequestInterstitial();
    // Must come before RequestRewardBasedVideo, which does nothing while rewardBasedVideo is null.
    InitRewardedVideo();
    RequestRewardBasedVideo();
}

void AdmobController::OnDestroy()
{
    // Only the current holder clears the pointer: if a newer controller has taken over, destroying
    // this one must leave the newer one reachable.
    if (instance == this) {
        instance = nullptr;
    }
}

AdsFacility* AdmobController::Facility() const
{
    return AdsFacility::Of(GetWorld());
}

void AdmobController::RequestBanner()
{
    AdsFacility* ads = Facility();
    // Returns before anything is touched, so a banner already held stays, with its subscriptions.
    if (ads == nullptr) {
        return;
    }
    // The previous banner's subscriptions go first, while that banner still exists; the assignment
    // below then destroys it.
    bannerEvents.clear();
    bannerView = ads->MakeBanner(Trimmed(ConfigController::Config().admob.androidBanner), AdSize::SmartBanner,
                                 AdPosition::Bottom);
    bannerEvents.push_back(bannerView->onAdLoaded.Subscribe([this] { HandleAdLoaded(); }));
    bannerEvents.push_back(
        bannerView->onAdFailedToLoad.Subscribe([this](const std::string& message) { HandleAdFailedToLoad(message); }));
    bannerEvents.push_back(bannerView->onAdOpening.Subscribe([this] { HandleAdOpened(); }));
    bannerEvents.push_back(bannerView->onAdClosed.Subscribe([this] { HandleAdClosed(); }));
    bannerEvents.push_back(bannerView->onAdLeavingApplication.Subscribe([this] { HandleAdLeftApplication(); }));
    // Loading comes last so that the handlers are in place before an outcome can arrive.
    bannerView->LoadAd(CreateAdRequest());
}

// Takes the same steps as RequestBanner, but runs again after a close and when the show hook finds
// nothing loaded. The new object starts unloaded, so IsLoaded stays false until its own load
// succeeds.
void AdmobController::RequestInterstitial()
{
    AdsFacility* ads = Facility();
    if (ads == nullptr) {
        return;
    }
    interstitialEvents.clear();
    interstitial = ads->MakeInterstitial(Trimmed(ConfigController::Config().admob.androidInterstitial));
    interstitialEvents.push_back(interstitial->onAdLoaded.Subscribe([this] { HandleInterstitialLoaded(); }));
    interstitialEvents.push_back(interstitial->onAdFailedToLoad.Subscribe(
        [this](const std::string& message) { HandleInterstitialFailedToLoad(message); }));
    interstitialEvents.push_back(interstitial->onAdOpening.Subscribe([this] { HandleInterstitialOpened(); }));
    interstitialEvents.push_back(interstitial->onAdClosed.Subscribe([this] { HandleInterstitialClosed(); }));
    interstitialEvents.push_back(
        interstitial->onAdLeavingApplication.Subscribe([this] { HandleInterstitialLeftApplication(); }));
    interstitial->LoadAd(CreateAdRequest());
}

void AdmobController::InitRewardedVideo()
{
    AdsFacility* ads = Facility();
    // The second test makes this a one-time step: the video object is shared and not replaced, so
    // subscribing again would run each handler twice per event.
    if (ads == nullptr || rewardBasedVideo != nullptr) {
        return;
    }
    // The facility owns this object; the controller only points to it and must not delete it.
    rewardBasedVideo = &ads->RewardedVideo();
    auto& video = *rewardBasedVideo;
    videoEvents.push_back(video.onAdLoaded.Subscribe([this] { HandleRewardBasedVideoLoaded(); }));
    videoEvents.push_back(video.onAdFailedToLoad.Subscribe(
        [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); }));
    videoEvents.push_back(video.onAdOpening.Subscribe([this] { HandleRewardBasedVideoOpened(); }));
    videoEvents.push_back(video.onAdStarted.Subscribe([this] { HandleRewardBasedVideoStarted(); }));
    videoEvents.push_back(
        video.onAdRewarded.Subscribe([this](const AdReward& reward) { HandleRewardBasedVideoRewarded(reward); }));
    videoEvents.push_back(video.onAdClosed.Subscribe([this] { HandleRewardBasedVideoClosed(); }));
    videoEvents.push_back(video.onAdLeavingApplication.Subscribe([this] { HandleRewardBasedVideoLeftApplication(); }));
}

void AdmobController::RequestRewardBasedVideo()
{
    if (rewardBasedVideo != nullptr) {
        // Unlike the other two ads, the unit id goes with the load and not with the making of the
        // object, so it is read from the configuration again each time.
        rewardBasedVideo->LoadAd(CreateAdRequest(), Trimmed(ConfigController::Config().admob.androidRewarded));
    }
}

AdRequest AdmobController::CreateAdRequest() const
{
    AdRequest::Builder builder;
    builder.AddTestDevice(AdRequest::TEST_DEVICE_SIMULATOR);
    // An empty id is left out, so the request carries one or two test devices.
    if (const AdsFacility* ads = Facility(); ads != nullptr && !ads->TestDeviceId().empty()) {
        builder.AddTestDevice(ads->TestDeviceId());
    }
    // Passing false still sets the optional, which differs from leaving it unset, where the
    // network's default would apply.
    return builder.AddKeyword("game").TagForChildDirectedTreatment(false).AddExtra("color_bg", "9B30FF").Build();
}

bool AdmobController::ShowInterstitial()
{
    // The result tells the caller whether an ad was used up; false covers both no ad held and one
    // that has not loaded.
    if (interstitial != nullptr && interstitial->IsLoaded()) {
        interstitial->Show();
        return true;
    }
    return false;
}

// Works on the ad passed in, not the held one, and gives no sign of whether it was shown.
void AdmobController::ShowInterstitial(InterstitialAd* ad)
{
    if (ad != nullptr && ad->IsLoaded()) {
        ad->Show();
    }
}

void AdmobController::ShowBanner()
{
    if (bannerView != nullptr) {
        bannerView->Show();
    }
}

void AdmobController::HideBanner()
{
    if (bannerView != nullptr) {
        bannerView->Hide();
    }
}

void AdmobController::ShowRewardBasedVideo()
{
    if (rewardBasedVideo != nullptr && rewardBasedVideo->IsLoaded()) {
        rewardBasedVideo->Show();
    } else {
        engine::LogLine("Reward based video ad is not ready yet");
    }
}

// --- banner -------------------------------------------------------------------

void AdmobController::HandleAdLoaded()
{
    engine::LogLine("HandleAdLoaded event received.");
}

void AdmobController::HandleAdFailedToLoad(const std::string& message)
{
    engine::LogLine("HandleFailedToReceiveAd event received with message: " + message);
}

void AdmobController::HandleAdOpened()
{
    engine::LogLine("HandleAdOpened event received");
}

void AdmobController::HandleAdClosed()
{
    engine::LogLine("HandleAdClosed event received");
}

void AdmobController::HandleAdLeftApplication()
{
    engine::LogLine("HandleAdLeftApplication event received");
}

// --- interstitial -------------------------------------------------------------

void AdmobController::HandleInterstitialLoaded()
{
    engine::LogLine("HandleInterstitialLoaded event received.");
}

// Makes no new request itself; the next due trigger through ShowInterstitialWhenDue does that.
void AdmobController::HandleInterstitialFailedToLoad(const std::string& message)
{
    engine::LogLine("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdmobController::HandleInterstitialOpened()
{
    engine::LogLine("HandleInterstitialOpened event received");
}

void AdmobController::HandleInterstitialClosed()
{
    engine::LogLine("HandleInterstitialClosed event received");
    // An interstitial is shown once, so the next one is requested now to have time to load before
    // it is due.
    RequestInterstitial();
}

void AdmobController::HandleInterstitialLeftApplication()
{
    engine::LogLine("HandleInterstitialLeftApplication event received");
}

// --- rewarded video -----------------------------------------------------------

void AdmobController::HandleRewardBasedVideoLoaded()
{
    engine::LogLine("HandleRewardBasedVideoLoaded event received");
}

void AdmobController::HandleRewardBasedVideoFailedToLoad(const std::string& message)
{
    engine::LogLine("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdmobController::HandleRewardBasedVideoOpened()
{
    engine::LogLine("HandleRewardBasedVideoOpened event received");
}

void AdmobController::HandleRewardBasedVideoStarted()
{
    engine::LogLine("HandleRewardBasedVideoStarted event received");
}

void AdmobController::HandleRewardBasedVideoRewarded(const AdReward& reward)
{
    engine::LogLine("HandleRewardBasedVideoRewarded event received for " + engine::format::FormatGeneral(reward.amount, 15) +
                    " " + reward.type);
}

void AdmobController::HandleRewardBasedVideoClosed()
{
    // Loads the same shared object again, so the subscriptions made in InitRewardedVideo carry on.
    RequestRewardBasedVideo();
    engine::LogLine("HandleRewardBasedVideoClosed event received");
}

void AdmobController::HandleRewardBasedVideoLeftApplication()
{
    engine::LogLine("HandleRewardBasedVideoLeftApplication event received");
}

} // namespace Vantorel
