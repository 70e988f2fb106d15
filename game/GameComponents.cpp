/*
 * Hands the engine's type table one entry for each component class listed here, pairing the class
 * with the text name it is registered under. The work is one chained expression: the table passed
 * in by the caller receives the entries, and nothing is kept in this unit. Each class is used as a
 * template argument, so its header has to be included above, from the field, progression or state
 * folder.
 */
#include "game/GameComponents.h"

#include "game/field/FlyPlane.h"
#include "game/field/GiftBox.h"
#include "game/field/GuideManager.h"
#include "game/field/HomeController.h"
#include "game/field/MergePlane.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/field/Plane.h"
#include "game/field/RubyShopDialog.h"
#include "game/field/RunSlot.h"
#include "game/field/RubyShopDialog.h"
#include "game/field/RunSlotManager.h"
#include "game/progression/AchievementItem.h"
#include "game/progression/AchievementsController.h"
#include "game/progression/AchievementsTab.h"
#include "game/progression/FloatingNumbers.h"
#include "game/progression/GoalsBadge.h"
#include "game/progression/AirlineItem.h"
#include "game/progression/BackgroundChanger.h"
#include "game/progression/BuyButtonLook.h"
#include "game/progression/CareerDialog.h"
#include "game/progression/ExchangeSpeedDialog.h"
#include "game/progression/LevelUpBonus.h"
#include "game/progression/LevelUpRateOffer.h"
#include "game/progression/OfflineEarning.h"
#include "game/progression/PlaneGallery.h"
#include "game/progression/PlaneGalleryPage.h"
#include "game/progression/PlaneItem.h"
#include "game/progression/PlayerLevel.h"
#include "game/progression/RewardedVideoButton.h"
#include "game/progression/RewardedVideoCallBack.h"
#include "game/progression/RewardedVideoGroup.h"
#include "game/progression/ShopDialog.h"
#include "game/progression/SpeedButton.h"
#include "game/progression/SpeedX2Dialog.h"
#include "game/progression/StatsInfo.h"
#include "game/state/CurrencyBallance.h"

#include "engine/core/ComponentTypes.h"

namespace Vantorel {

// A new component needs two edits here: its header among the includes and its own Add in the
// chain. The table stays with the caller and is only filled through the reference.
void AddGameComponents(engine::ComponentTypes& types)
{
    // Each Add is called on the result of the one before, so the semicolon belongs after the last
    // entry. The name is a separate string that the compiler does not check against the class:
    // "CurrencyBallance" and "RewardedVideoCallBack" have to keep exactly this spelling for scene
    // files that use them, even if a class is renamed.
    types.Add<AchievementItem>("AchievementItem")
        .Add<AchievementsController>("AchievementsController")
        .Add<AchievementsTab>("AchievementsTab")
        .Add<AirlineItem>("AirlineItem")
        .Add<BackgroundChanger>("BackgroundChanger")
        .Add<BuyButtonLook>("BuyButtonLook")
        .Add<CareerDialog>("CareerDialog")
        .Add<CurrencyBallance>("CurrencyBallance")
        .Add<ExchangeSpeedDialog>("ExchangeSpeedDialog")
        .Add<FlyPlane>("FlyPlane")
        .Add<FloatingNumbers>("FloatingNumbers")
        .Add<GiftBox>("GiftBox")
        .Add<GoalsBadge>("GoalsBadge")
        .Add<GuideManager>("GuideManager")
        .Add<HomeController>("HomeController")
        .Add<LevelUpBonus>("LevelUpBonus")
        .Add<LevelUpRateOffer>("LevelUpRateOffer")
        .Add<MergePlane>("MergePlane")
        .Add<OfflineEarning>("OfflineEarning")
        .Add<ParkingManager>("ParkingManager")
        .Add<ParkingPlace>("ParkingPlace")
        .Add<Plane>("Plane")
        .Add<PlaneGallery>("PlaneGallery")
        .Add<PlaneGalleryPage>("PlaneGalleryPage")
        .Add<PlaneItem>("PlaneItem")
        .Add<PlayerLevel>("PlayerLevel")
        .Add<RewardedVideoButton>("RewardedVideoButton")
        .Add<RewardedVideoCallBack>("RewardedVideoCallBack")
        .Add<RewardedVideoGroup>("RewardedVideoGroup")
        .Add<RubyShopDialog>("RubyShopDialog")
        .Add<RunSlot>("RunSlot")
        .Add<RunSlotManager>("RunSlotManager")
        .Add<ShopDialog>("ShopDialog")
        .Add<SpeedButton>("SpeedButton")
        .Add<SpeedX2Dialog>("SpeedX2Dialog")
        .Add<StatsInfo>("StatsInfo");
}

} // namespace Vantorel
