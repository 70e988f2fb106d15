/*
 * Runs a dialog's life from Show through Close to DoClose, which destroys the object. isShowing
 * guards the path: Show sets it, Close and Hide clear it, and Close does nothing without it. The
 * callbacks tell the controller and other listeners when opening and closing start and when the
 * object is gone.
 */
#include "framework/dialog/Dialog.h"

#include "framework/CUtils.h"
#include "framework/dialog/DialogController.h"
#include "framework/timer/Timer.h"

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace Vantorel {

void Dialog::Awake()
{
    if (anim == nullptr) {
        anim = GetComponent<engine::Animator>();
    }
}

void Dialog::Start()
{
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        if (auto* main = engine::Camera::Main(GetWorld())) {
            canvas->camera = main;
        }
    }
}

void Dialog::Update()
{
    if (!enableEscape || !isShowing) {
        return;
    }
    auto& input = GetWorld().GetInput();
    const auto* controller = DialogController::instance;
    // Only the dialog on top answers, and one press closes one dialog.
    if (input.GetKeyDown(engine::Key::Escape) && (controller == nullptr || controller->IsOnTop(*this))) {
        input.UseKey(engine::Key::Escape);
        Close();
    }
}

void Dialog::OnDestroy()
{
    // After an ordinary close the controller has usually dropped this dialog already, and Forget
    // then finds nothing.
    if (DialogController::instance != nullptr) {
        DialogController::instance->Forget(*this);
    }
}

bool Dialog::IsIdle() const
{
    return anim != nullptr && anim->IsInState(IDLE_STATE);
}

void Dialog::Show()
{
    Object().SetActive(true);
    // Showing even while the animator is busy: otherwise nothing could close it.
    isShowing = true;
    if (anim == nullptr || IsIdle()) {
        if (anim != nullptr) {
            anim->SetTrigger("show");
        }
        onDialogOpened.Invoke(*this);
    }
    if (enableAd) {
        CUtils::ShowInterstitialAd();
        CUtils::ShowBannerAd();
    }
}

void Dialog::Close()
{
    if (!isShowing) {
        return;
    }
    // Cleared before anything else, so a second Close during the hide animation returns at the
    // check above.
    isShowing = false;
    // IsIdle is false without an animator, so anim can be used inside this branch.
    if (IsIdle() && !hidingAnimation.empty()) {
        anim->SetTrigger("hide");
        Timer::Schedule(*this, anim->ClipLength(hidingAnimation), [this] { DoClose(); });
    } else {
        DoClose();
    }
    // Without a hide animation DoClose has already run, so onDialogCompleteClosed comes before
    // this callback.
    onDialogClosed.Invoke(*this);
    CUtils::CloseBannerAd();
}

void Dialog::DoClose()
{
    // Keeps the completion callbacks from firing twice for one object.
    if (Object().IsDestroyed()) {
        return;
    }
    GetWorld().Destroy(Object());
    onDialogCompleteClosed.Invoke();
    OnDialogCompleteClosed();
}

void Dialog::Hide()
{
    // onDialogClosed is not raised, so the controller keeps the dialog on its stack and can show
    // it again.
    Object().SetActive(false);
    isShowing = false;
}

void Dialog::DeclareFields(engine::FieldList& fields)
{
    fields.Field("anim", &Dialog::anim)
        .Field("hidingAnimation", &Dialog::hidingAnimation)
        .Field("onDialogCompleteClosed", &Dialog::onDialogCompleteClosed);
    DeclareDialogTypeField(fields, "dialogType", &Dialog::dialogType);
    fields.Field("enableAd", &Dialog::enableAd)
        .Field("enableEscape", &Dialog::enableEscape)
        .Operation("Show", &Dialog::Show)
        .Operation("Close", &Dialog::Close);
}

} // namespace Vantorel
