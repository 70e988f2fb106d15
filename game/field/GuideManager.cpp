/*
 * Picks the tutorial hand to show from the progress kept in Utils. UpdateAfter starts a routine
 * that waits, polls until the home dialogs are closed and then tests the steps in order. The
 * progress is read after the waiting, so routines that overlap judge by the state at the moment
 * they wake, not by the state at their start.
 */
#include "game/field/GuideManager.h"

#include "game/field/HomeController.h"
#include "game/state/Utils.h"

#include "engine/core/GameObject.h"

#include <initializer_list>

namespace Vantorel {

namespace {

constexpr float DIALOG_RETRY_SECONDS = 0.5f;

void SetShown(std::initializer_list<engine::GameObject*> hands, bool shown)
{
    for (engine::GameObject* hand : hands) {
        if (hand != nullptr) {
            hand->SetActive(shown);
        }
    }
}

bool DialogOpen(const HomeController* home)
{
    return home != nullptr && home->IsDialogShowed();
}

} // namespace

void GuideManager::UpdateAfter(float time)
{
    StartRoutine(IEUpdateGuide(time));
}

engine::Routine GuideManager::IEUpdateGuide(float time)
{
    co_await engine::WaitSeconds(time);
    while (DialogOpen(home)) {
        co_await engine::WaitSeconds(DIALOG_RETRY_SECONDS);
    }
    // The hand of the first step not yet done.
    if (Utils::GetBuyedPlane() <= 1) {
        // With 0 or 1 counted presses the buy hand stays; the second press moves on to the merge
        // step.
        SetShown({buyGuide}, true);
    } else if (!Utils::GetMergedPlane()) {
        SetShown({buyGuide}, false);
        SetShown({mergeGuide}, true);
    } else if (!Utils::GetRunnedPlane()) {
        SetShown({buyGuide, mergeGuide}, false);
        SetShown({startGuide}, true);
    } else if (!Utils::GetReturnedPlane()) {
        // Each later step hides the hands before it, so one left up by an earlier pass goes away.
        SetShown({buyGuide, mergeGuide, startGuide}, false);
        SetShown({returnGuide}, true);
    } else {
        HideGuides();
    }
}

void GuideManager::HideGuides()
{
    SetShown({buyGuide, mergeGuide, startGuide, returnGuide}, false);
}

void GuideManager::DeclareFields(engine::FieldList& fields)
{
    fields.Field("buyGuide", &GuideManager::buyGuide)
        .Field("mergeGuide", &GuideManager::mergeGuide)
        .Field("startGuide", &GuideManager::startGuide)
        .Field("returnGuide", &GuideManager::returnGuide)
        .Operation("HideGuides", &GuideManager::HideGuides);
}

} // namespace Vantorel
