/*
 * Shows a notification object, waits, and then clears the animator's "show" bool. Hiding takes two
 * steps: OnAlertComplete only changes the animator, and the object stays active until
 * OnHideNotification is called separately.
 */
#include "framework/toast/NotificationAlert.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace Vantorel {

void NotificationAlert::Start()
{
    // The lookup may still find nothing, so the later methods check anim again.
    if (anim == nullptr) {
        anim = GetComponent<engine::Animator>();
    }
    if (notificationObj != nullptr) {
        notificationObj->SetActive(IsNotificationAlertVisible());
    }
}

bool NotificationAlert::IsNotificationAlertVisible()
{
    return false;
}

void NotificationAlert::OnAlertNotification()
{
    // The object is switched on first, so an animator placed on it is no longer held inactive by
    // it when the bool is set.
    if (notificationObj != nullptr) {
        notificationObj->SetActive(true);
    }
    if (anim != nullptr) {
        anim->SetBool("show", true);
    }
    Invoke([this] { OnAlertComplete(); }, showAnimationTime);
}

void NotificationAlert::OnAlertComplete()
{
    // The animator may have been switched off during the delay, for example by OnHideNotification
    // when it sits on notificationObj.
    if (anim != nullptr && anim->IsActiveAndEnabled()) {
        anim->SetBool("show", false);
    }
}

void NotificationAlert::OnHideNotification()
{
    if (notificationObj != nullptr) {
        notificationObj->SetActive(false);
    }
}

void NotificationAlert::DeclareFields(engine::FieldList& fields)
{
    fields.Field("notificationObj", &NotificationAlert::notificationObj)
        .Field("anim", &NotificationAlert::anim)
        .Enum("alertType", &NotificationAlert::alertType, {{"taskComplete", Type::taskComplete}})
        .Field("showAnimationTime", &NotificationAlert::showAnimationTime)
        .Operation("OnAlertNotification", &NotificationAlert::OnAlertNotification)
        .Operation("OnAlertComplete", &NotificationAlert::OnAlertComplete)
        .Operation("OnHideNotification", &NotificationAlert::OnHideNotification);
}

} // namespace Vantorel
