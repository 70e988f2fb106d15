#include "framework/widgets/ButtonShake.h"

#include "engine/anim/Animator.h"

#include <algorithm>

namespace Vantorel {

namespace {

// A rate of zero or less would shake every frame; it means "once".
constexpr float MIN_REPEAT_SECONDS = 0.05f;

} // namespace

void ButtonShake::Start()
{
    started = true;
    StartShaking();
}

void ButtonShake::OnEnable()
{
    // Before its start the start step does it; deactivation dropped the old calls.
    if (started) {
        StartShaking();
    }
}

void ButtonShake::StartShaking()
{
    if (!shakeOnStart) {
        return;
    }
    CancelInvoke(); // never two rhythms at once
    const float delay = std::max(inTimeSeconds, 0.0f);
    if (repeatRateSeconds < MIN_REPEAT_SECONDS) {
        Invoke([this] { DoShake(); }, delay);
    } else {
        InvokeRepeating([this] { DoShake(); }, delay, repeatRateSeconds);
    }
}

void ButtonShake::DoShake()
{
    if (anim != nullptr) {
        anim->SetTrigger("shake");
    }
}

void ButtonShake::DeclareFields(engine::FieldList& fields)
{
    fields.Field("anim", &ButtonShake::anim)
        .Field("shakeOnStart", &ButtonShake::shakeOnStart)
        .Field("repeatRateSeconds", &ButtonShake::repeatRateSeconds)
        .Field("inTimeSeconds", &ButtonShake::inTimeSeconds)
        .Operation("DoShake", &ButtonShake::DoShake);
}

} // namespace Vantorel
