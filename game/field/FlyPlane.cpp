/*
 * Moves the airborne copy of a plane with tweens that call back into it. FlyARound arms the finish
 * line and starts a lap, the end of that lap starts the next, and Return replaces the lap by a
 * flight home that ends in CompleteReturn. The trigger callback pays an armed lap once.
 */
#include "game/field/FlyPlane.h"

#include "game/field/GuideManager.h"
#include "game/field/HomeController.h"
#include "game/field/Plane.h"
#include "game/state/Utils.h"
#include "framework/audio/Sound.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"

#include <functional>
#include <utility>

namespace Vantorel {

namespace {

constexpr const char* ROAD_PATH = "Road";
constexpr const char* FINISH_TAG = "FinishGoal";

// Laps and the flight home share these settings. With speedBased on, the number given to the tween
// is a speed and not a duration, so a longer road takes longer.
engine::TweenSettings Flight(std::function<void()> onComplete)
{
    engine::TweenSettings settings;
    settings.ease = engine::Ease::Linear;
    settings.speedBased = true;
    settings.orientToPath = true;
    settings.onComplete = std::move(onComplete);
    return settings;
}

} // namespace

float FlyPlane::LapLength(const engine::World& world)
{
    const auto* tweens = world.TryGet<engine::Tweens>();
    const engine::PathPoints* road = tweens != nullptr ? tweens->FindPath(ROAD_PATH) : nullptr;
    return road != nullptr ? road->Length() : 0.0f;
}

void FlyPlane::FlyARound()
{
    // Arms the payment for this lap. OnTriggerEnter2D disarms it, so touching the line twice in
    // one lap pays once.
    getStart = true;
    if (plane == nullptr) {
        return;
    }
    // The boost is read per lap: a change shows from the next lap on.
    const float speed = plane->speed * (Utils::IsSpeedX2() ? 2.0f : 1.0f);
    (void)GetWorld().Get<engine::Tweens>().MovePath(Object(), ROAD_PATH, speed, Flight([this] { CompleteMoving(); }));
}

void FlyPlane::CompleteMoving()
{
    FlyARound();
}

void FlyPlane::Return()
{
    returning = true;
    Sound::PlayEffect(Sound::Others::Return, 1.0f);
    auto& tweens = GetWorld().Get<engine::Tweens>();
    // The lap has to stop first, or two tweens would move the same object. A copy without a plane
    // has nowhere to fly and finishes at once.
    tweens.Kill(Object());
    if (plane == nullptr) {
        CompleteReturn();
        return;
    }
    (void)tweens.MoveTo(Object(), plane->Object().Position(), RETURN_SPEED, Flight([this] { CompleteReturn(); }));
}

void FlyPlane::CompleteReturn()
{
    returning = false;
    if (plane != nullptr) {
        plane->OnCompleteReturn();
        plane = nullptr; // the copy goes at the end of the frame; it owes the plane nothing more
    }
    if (!Utils::IsGuideDone()) {
        Utils::SetReturnedPlane();
        const HomeController* home = plane != nullptr ? plane->home : nullptr;
        if (home != nullptr && home->guideManager != nullptr) {
            home->guideManager->HideGuides();
        }
    }
    GetWorld().Destroy(Object());
}

void FlyPlane::OnTriggerEnter2D(engine::Collider2D& other)
{
    // Deliberately blind to `returning`: an armed lap crossed on the way back pays.
    if (!getStart || !other.Object().CompareTag(FINISH_TAG)) {
        return;
    }
    getStart = false;
    if (plane != nullptr) {
        plane->FinishRound();
    }
}

void FlyPlane::OnDestroy()
{
    // Only a link to this very copy is cleared; if the plane already refers to another copy, that
    // link stays.
    if (plane != nullptr && plane->flyPlane == this) {
        plane->flyPlane = nullptr;
    }
}

void FlyPlane::DeclareFields(engine::FieldList& fields)
{
    fields.Runtime("plane", &FlyPlane::plane).Operation("Return", &FlyPlane::Return);
}

} // namespace Vantorel
