#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
class GameObject;
}

namespace Vantorel {

// Pops up a notification object with its animator's "show" bool and lets it
// hide itself after showAnimationTime. Scene bindings drive it; a derived
// alert decides whether it is visible when the scene starts:
//   class QuestAlert final : public engine::Behaviour<QuestAlert, NotificationAlert> { ... };
class NotificationAlert : public engine::Behaviour<NotificationAlert> {
public:
    enum class Type { taskComplete = 0 };

    engine::GameObject* notificationObj = nullptr;
    // Taken from the same object when not set.
    engine::Animator* anim = nullptr;
    Type alertType = Type::taskComplete;
    float showAnimationTime = 5.0f;

    // Show the object and schedule OnAlertComplete after showAnimationTime.
    void OnAlertNotification();
    // Start the hide animation when the animator can play it.
    void OnAlertComplete();
    // Hide the object (bound to the end of the hide animation).
    void OnHideNotification();
    // Whether the alert is visible when the scene starts; the base says no.
    [[nodiscard]] virtual bool IsNotificationAlertVisible();

    void Start() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
