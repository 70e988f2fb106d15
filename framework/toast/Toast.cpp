#include "framework/toast/Toast.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/timer/Timer.h"

namespace Vantorel {

Toast* Toast::instance = nullptr;
engine::Event<const std::string&> Toast::onShown;

namespace {

// A request older than this when the toast frees up is no longer relevant.
constexpr float STALE_SECONDS = 2.0f;
// Matches the length of the hide animation.
constexpr float HIDE_SECONDS = 0.75f;
// Room left around the text on the panel.
constexpr float BACKGROUND_PADDING = 30.0f;

void SetChildrenActive(const engine::GameObject& object, bool active)
{
    for (auto* child : object.Children()) {
        child->SetActive(active);
    }
}

engine::Text* MessageText(const engine::RectTransform* messageTransform)
{
    return messageTransform != nullptr ? messageTransform->GetComponent<engine::Text>() : nullptr;
}

} // namespace

void Toast::Awake()
{
    instance = this;
}

void Toast::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void Toast::ShowMessage(const std::string& msg, float duration)
{
    queue.push_back(AToast{msg, duration, static_cast<float>(GetWorld().GetTime().time)});
    ShowOldestToast();
}

void Toast::ShowOldestToast()
{
    while (!queue.empty() && !isShowing) {
        const AToast next = queue.front();
        queue.pop_front();
        const float now = static_cast<float>(GetWorld().GetTime().time);
        if (next.requestTime < now - STALE_SECONDS) {
            continue;
        }
        Show(next);
    }
}

void Toast::Show(const AToast& aToast)
{
    SetChildrenActive(Object(), true);
    SetMessage(aToast.msg);
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->SetBool("show", true);
    }
    Invoke([this] { Hide(); }, aToast.duration);
    isShowing = true;
    onShown.Invoke(aToast.msg);
}

void Toast::SetMessage(const std::string& msg)
{
    auto* text = MessageText(messageTransform);
    if (text == nullptr) {
        return;
    }
    text->text = msg;
    // Measured a frame later, once the engine has laid out the new text; the
    // text is looked up again then rather than held across the frame.
    Timer::Schedule(*this, 0.0f, [this] {
        const auto* laidOut = MessageText(messageTransform);
        if (laidOut == nullptr || backgroundTransform == nullptr) {
            return;
        }
        const float height = backgroundTransform->Size().y;
        backgroundTransform->SetSize({laidOut->PreferredWidth() + BACKGROUND_PADDING, height});
    });
}

void Toast::Hide()
{
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->SetBool("show", false);
    }
    Invoke([this] { CompleteHiding(); }, HIDE_SECONDS);
}

void Toast::CompleteHiding()
{
    SetChildrenActive(Object(), false);
    isShowing = false;
    ShowOldestToast();
}

void Toast::DeclareFields(engine::FieldList& fields)
{
    fields.Field("backgroundTransform", &Toast::backgroundTransform)
        .Field("messageTransform", &Toast::messageTransform)
        .Operation("Hide", &Toast::Hide)
        .Operation("CompleteHiding", &Toast::CompleteHiding);
}

} // namespace Vantorel
