#include "game/field/Plane.h"

#include "game/field/FlyPlane.h"
#include "game/field/GuideManager.h"
#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/field/RunSlotManager.h"
#include "game/progression/AchievementsController.h"
#include "game/progression/Const.h"
#include "game/progression/FloatingNumbers.h"
#include "game/progression/GameTables.h"
#include "game/progression/PlayerLevel.h"
#include "game/progression/Refusals.h"
#include "game/progression/SkyfleetAchievements.h"
#include "game/state/CurrencyController.h"
#include "game/state/Rules.h"
#include "game/state/Utils.h"
#include "framework/audio/Sound.h"
#include "framework/timer/Timer.h"

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/format/Rounding.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteRenderer.h"

#include <cmath>

namespace Vantorel {

namespace {

constexpr float DRAG_DEPTH = 10.0f;       // the grid's plane, seen from the camera
constexpr float GLIDE_SPEED_FACTOR = 3.0f;
constexpr float FLYING_ALPHA = 0.5f;

bool DialogShown(const HomeController* home)
{
    return home != nullptr && home->IsDialogShowed();
}

// What stands on the grid or flies has changed: it is saved at the end of the frame.
void LayoutChanged(HomeController* home)
{
    if (home != nullptr) {
        home->MarkLayoutChanged();
    }
}

RunSlotManager* Runway(const HomeController* home)
{
    return home != nullptr ? home->slotManager : nullptr;
}

// A tutorial step was done: hide the hands and look again later.
void TutorialStepDone(const HomeController* home, float lookAgainAfter)
{
    if (home == nullptr || home->guideManager == nullptr) {
        return;
    }
    GuideManager& guides = *home->guideManager;
    guides.HideGuides();
    guides.UpdateAfter(lookAgainAfter);
}

} // namespace

// --- input -------------------------------------------------------------------

void Plane::OnPointerDrag(const engine::PointerEvent& event)
{
    // A merging plane is invisible and about to go; it must not be picked up.
    if (DialogShown(home) || flying || IsMerging()) {
        return;
    }
    const engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (camera == nullptr) {
        return;
    }
    // The finger holds the plane: a swap glide still under way stops here.
    GetWorld().Get<engine::Tweens>().Kill(Object());
    Object().SetPosition(camera->ScreenToWorld(event.position, DRAG_DEPTH));
    SetSortingOrder(SORTING_ORDER_DRAGGED);
}

void Plane::OnPointerUp(const engine::PointerEvent& /*event*/)
{
    if (DialogShown(home) || IsMerging()) {
        return; // not even the sorting order is reset
    }
    Release();
    SetSortingOrder(SORTING_ORDER_PARKED);
}

void Plane::Release()
{
    if (flying) {
        // Call the copy back; a copy already on its way back ignores the tap.
        if (flyPlane != nullptr && !flyPlane->returning) {
            flyPlane->Return();
            if (RunSlotManager* runway = Runway(home)) {
                runway->StopAPlane(GetEarningPerSecond());
            }
        }
        return;
    }
    const engine::Vec3 here = Object().Position();
    ParkingPlace* target = home != nullptr && home->parkingManager != nullptr
                               ? home->parkingManager->GetNearestPlace(here)
                               : nullptr;

    DropSpot spot;
    spot.overOtherPlace = target != nullptr && target != parkingPlace;
    Plane* other = spot.overOtherPlace ? target->GetPlane() : nullptr;
    if (spot.overOtherPlace && !target->IsEmpty()) {
        // A reserved place is in the middle of a merge: as busy as a box.
        spot.holds = other == nullptr || target->IsReserved() || other->IsMerging() ? PlaceHolds::Busy
                     : other->flying                                                 ? PlaceHolds::FlyingPlane
                                                                                     : PlaceHolds::Plane;
        spot.otherLevel = other != nullptr ? other->level : 0;
    }
    spot.level = level;
    spot.highestLevel = home != nullptr ? static_cast<int>(home->planeTemplates.size()) : 0;
    RunSlotManager* runway = Runway(home);
    spot.nearRunway = runway != nullptr && engine::Distance(here, runway->Object().Position()) < REACH;
    spot.runwayFull = runway != nullptr && runway->IsFull();
    spot.nearBin = home != nullptr && home->deleteBin != nullptr && engine::Distance(here, home->deleteBin->Position()) < REACH;

    switch (const Drop drop = DecideDrop(spot); drop.kind) {
    case DropKind::Move:
        JumpTo(*target);
        parkingPlace = target;
        Object().SetParent(&target->Object());
        LayoutChanged(home);
        return;
    case DropKind::Merge:
        JumpTo(*target);
        Merge(*other, *target);
        return;
    case DropKind::Swap: {
        JumpTo(*target);
        ParkingPlace* former = parkingPlace;
        parkingPlace = target;
        Object().SetParent(&target->Object());
        if (former != nullptr) {
            other->MoveToPlace(former);
        }
        LayoutChanged(home);
        return;
    }
    case DropKind::TakeOff:
        StartFly();
        Sound::PlayEffect(Sound::Others::Start, 1.0f);
        return;
    case DropKind::Sell:
        DismantlePlane();
        return;
    case DropKind::PutBack:
        if (parkingPlace != nullptr) {
            JumpTo(*parkingPlace);
        }
        // Over another place the refusal is heard; over the full runway or nothing the plane just goes back.
        if (spot.overOtherPlace) {
            Sound::PlayEffect(Sound::Others::Unswap, 1.0f);
        }
        TellRefusal(drop.refusal);
        return;
    }
}

// --- merge -------------------------------------------------------------------

int Plane::MergeExperience(int mergedLevel)
{
    return Vantorel::MergeExperience(mergedLevel, GameTables::Economy().Get().mergePointBase);
}

void Plane::Merge(Plane& other, ParkingPlace& target)
{
    if (!Utils::IsGuideDone()) {
        Utils::SetMergedPlane();
        TutorialStepDone(home, 1.0f);
    }
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->Play("Merge");
    }
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) {
        renderer->SetEnabled(false);
    }
    GetWorld().Destroy(other.Object());
    LayoutChanged(home);

    // Until the merged plane exists, neither place may take a purchase,
    // a drop or a gift box.
    mergeTarget = &target;
    mergeSource = parkingPlace;
    target.Reserve(true);
    if (mergeSource != nullptr) {
        mergeSource->Reserve(true);
    }
    Timer::Schedule(*this, MERGE_DELAY, [this] { FinishMerge(); });

    AchievementsController::Record(PlayEvent::Merge);
    const MergeResult merged = MergePlanes(level, GameTables::Economy().Get().mergePointBase);
    if (merged.newBest) {
        AchievementsController::Record(PlayEvent::PlaneLevel, merged.mergedLevel);
        if (home != nullptr) {
            home->ShowMergeNewPlane(level - 1); // the panel plays its own sound
        }
    } else {
        Sound::PlayEffect(Sound::Others::Merge, 1.0f);
    }
    if (home != nullptr && home->playerLevel != nullptr) {
        home->playerLevel->UpdateProgress(merged.experience);
    }
}

void Plane::FinishMerge()
{
    ParkingPlace* target = mergeTarget;
    ReleaseReservations();
    if (home != nullptr && target != nullptr) {
        // Plane index `level` is the next level up.
        (void)home->SpawnAPlane(level, target, true);
    }
    GetWorld().Destroy(Object());
}

void Plane::ReleaseReservations()
{
    if (mergeTarget != nullptr) {
        mergeTarget->Reserve(false);
    }
    if (mergeSource != nullptr) {
        mergeSource->Reserve(false);
    }
    mergeTarget = nullptr;
    mergeSource = nullptr;
}

// --- moves and flights -------------------------------------------------------

void Plane::MoveToPlace(ParkingPlace* newPlace)
{
    if (newPlace == nullptr) {
        return;
    }
    parkingPlace = newPlace;
    Object().SetParent(&newPlace->Object());
    engine::TweenSettings glide;
    glide.ease = engine::Ease::Linear;
    glide.speedBased = true;
    auto& tweens = GetWorld().Get<engine::Tweens>();
    tweens.Kill(Object());
    (void)tweens.MoveTo(Object(), newPlace->Object().Position(), speed * GLIDE_SPEED_FACTOR, glide);
}

void Plane::StartFly()
{
    // Without a copy to fly there is nothing to count on the runway.
    if (flyPlaneTemplate == nullptr) {
        return;
    }
    if (!Utils::IsGuideDone()) {
        Utils::SetRunnedPlane();
        TutorialStepDone(home, 3.0f);
    }
    flying = true;
    LayoutChanged(home);
    flyPlane = SpawnAPlane();
    RunSlotManager* runway = Runway(home);
    if (flyPlane != nullptr) {
        if (runway != nullptr) {
            flyPlane->Object().SetPosition(runway->Object().Position());
        }
        flyPlane->FlyARound();
    }
    if (parkingPlace != nullptr) {
        JumpTo(*parkingPlace);
    }
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) {
        renderer->color = {1.0f, 1.0f, 1.0f, FLYING_ALPHA};
    }
    if (runway != nullptr) {
        runway->RunAPlane(GetEarningPerSecond());
    }
}

void Plane::StartFlyInSecond(float time)
{
    takeOffPending = true;
    Timer::Schedule(*this, time, [this] {
        takeOffPending = false;
        // Meanwhile the player may have merged it, or the runway filled up
        // (a damaged layout can hold more flying planes than slots).
        const RunSlotManager* runway = Runway(home);
        if (flying || IsMerging() || (runway != nullptr && runway->IsFull())) {
            return;
        }
        StartFly();
    });
}

FlyPlane* Plane::SpawnAPlane()
{
    if (flyPlaneTemplate == nullptr) {
        return nullptr;
    }
    engine::GameObject& copy = GetWorld().Instantiate(flyPlaneTemplate->Object(), engine::Vec3{}, 0.0f, nullptr);
    copy.SetLocalScale(1.0f);
    auto* copyPlane = copy.GetComponent<FlyPlane>();
    if (copyPlane != nullptr) {
        copyPlane->plane = this;
    }
    return copyPlane;
}

void Plane::OnCompleteReturn()
{
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) {
        renderer->color = engine::Color::White();
    }
    flying = false;
    flyPlane = nullptr; // the copy removes itself now
    LayoutChanged(home);
}

// --- money -------------------------------------------------------------------

void Plane::FinishRound()
{
    Sound::PlayEffect(Sound::Others::Goal, 1.0f);
    const int pay = LapPay();
    (void)Pay(Currency::Coin, static_cast<double>(pay));
    if (FloatingNumbers::instance != nullptr) {
        FloatingNumbers::instance->ShowAtWorld(flyPlane != nullptr ? flyPlane->Object().Position() : Object().Position(), pay);
    }
    AchievementsController::Record(PlayEvent::Lap);
    if (RunSlotManager* runway = Runway(home)) {
        runway->ShowGoalAnimation();
    }
}

int Plane::LapPay() const
{
    // The boost makes laps faster; it never changes what one lap pays.
    const float pay = static_cast<float>(earnings) * Const::AirlineMultiplier(Utils::GetUnlockedAirlineLevel());
    return engine::format::TruncateToInt(pay);
}

int Plane::GetEarningPerSecond() const
{
    const float lap = FlyPlane::LapLength(GetWorld());
    return lap > 0.0f ? engine::format::RoundHalfEven(static_cast<float>(earnings) * speed / lap) : 0;
}

float Plane::LapsPerMinute() const
{
    const float lap = FlyPlane::LapLength(GetWorld());
    return lap > 0.0f ? speed * 60.0f / lap : 0.0f;
}

void Plane::DismantlePlane()
{
    Sound::PlayEffect(Sound::Others::Goal, 1.0f);
    (void)SellPlane(level, GameTables::Economy().Get().sellRefund);
    if (home != nullptr && home->deleteBin != nullptr) {
        home->ShowCoinEffect(home->deleteBin->Position());
    }
    GetWorld().Destroy(Object());
    LayoutChanged(home);
}

// --- helpers and lifecycle ---------------------------------------------------

void Plane::JumpTo(const ParkingPlace& place)
{
    GetWorld().Get<engine::Tweens>().Kill(Object());
    Object().SetPosition(place.Object().Position());
}

void Plane::SetSortingOrder(int order)
{
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) {
        renderer->sortingOrder = order;
    }
}

void Plane::OnDisable()
{
    // The merge task dies with the plane's activity: free both places and
    // let the plane be seen again rather than leave an invisible ghost.
    if (!IsMerging()) {
        return;
    }
    ReleaseReservations();
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) {
        renderer->SetEnabled(true);
    }
    if (parkingPlace != nullptr) {
        JumpTo(*parkingPlace);
    }
}

void Plane::OnDestroy()
{
    ReleaseReservations();
    if (flyPlane != nullptr) {
        // A copy with no plane to pay has no reason to keep flying.
        flyPlane->plane = nullptr;
        GetWorld().Destroy(flyPlane->Object());
        flyPlane = nullptr;
    }
}

void Plane::DeclareFields(engine::FieldList& fields)
{
    fields.Field("level", &Plane::level)
        .Field("earnings", &Plane::earnings)
        .Field("speed", &Plane::speed)
        .Field("flyPlaneTemplate", &Plane::flyPlaneTemplate)
        .Runtime("parkingPlace", &Plane::parkingPlace)
        .Runtime("flyPlane", &Plane::flyPlane)
        .Runtime("mergeTarget", &Plane::mergeTarget)
        .Runtime("mergeSource", &Plane::mergeSource)
        .Operation("StartFly", &Plane::StartFly);
}

} // namespace Vantorel
