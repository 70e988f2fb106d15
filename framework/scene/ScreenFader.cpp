/*
 * Drives a scene change through a timer and an event: GotoScene starts FadeOut, whose timer loads
 * the scene, and the scene-loaded event then starts FadeIn. Scene loads are heard only between
 * OnEnable and OnDisable.
 */
#include "framework/scene/ScreenFader.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "framework/CUtils.h"
#include "framework/timer/Timer.h"

#include <utility>

namespace Vantorel {

ScreenFader* ScreenFader::instance = nullptr;

void ScreenFader::Awake()
{
    instance = this;
    if (animator == nullptr) {
        animator = GetComponent<engine::Animator>();
    }
    if (image == nullptr) {
        image = GetComponent<engine::Image>();
    }
}

void ScreenFader::OnEnable()
{
    // The handler captures this, so OnDisable must drop the subscription before the object goes.
    sceneLoaded = GetWorld().SceneLoaded().Subscribe([this](int) { OnSceneLoaded(); });
}

void ScreenFader::OnDisable()
{
    sceneLoaded.Reset();
}

void ScreenFader::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void ScreenFader::FadeOut(Action onComplete)
{
    if (animator != nullptr) {
        animator->SetTrigger(FADE_OUT);
    }
    // On from the start of the fade, so touches are blocked while the cover is still coming.
    if (image != nullptr) {
        image->SetEnabled(true);
    }
    Timer::Schedule(*this, DURATION, [onComplete = std::move(onComplete)] {
        if (onComplete) {
            onComplete();
        }
    });
}

void ScreenFader::FadeIn(Action onComplete)
{
    if (animator != nullptr) {
        animator->SetTrigger(FADE_IN);
    }
    // The image is authored on the fader's own object, so it outlives this task.
    Timer::Schedule(*this, DURATION, [this, onComplete = std::move(onComplete)] {
        if (image != nullptr) {
            image->SetEnabled(false);
        }
        if (onComplete) {
            onComplete();
        }
    });
}

void ScreenFader::GotoScene(int sceneIndex)
{
    // Passing false stops LoadScene from returning to this fader and fading without end.
    FadeOut([sceneIndex] { CUtils::LoadScene(sceneIndex, false); });
}

void ScreenFader::OnSceneLoaded()
{
    // A scene loaded without a fade finds the animator in another state and needs no uncovering.
    if (animator != nullptr && animator->CurrentStateName() == STATE_OUT) {
        FadeIn({});
    }
}

void ScreenFader::DeclareFields(engine::FieldList& fields)
{
    fields.Field("animator", &ScreenFader::animator).Field("image", &ScreenFader::image);
}

} // namespace Vantorel
