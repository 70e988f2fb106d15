/*
 * Relays the 2D trigger and collision callbacks of its object to four listener lists, so that
 * other code can react without a behaviour of its own there. Each override passes the other
 * collider straight on; no contact is filtered or remembered.
 */
#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"

namespace engine {
// Declaring the name is enough, as the collider is only passed by reference.
class Collider2D;
}

namespace Vantorel {

// Passes its object's 2D contacts on to whoever listens.
class CollisionTrigger final : public engine::Behaviour<CollisionTrigger> {
public:
    engine::Callbacks<engine::Collider2D&> onTriggerEnter;
    engine::Callbacks<engine::Collider2D&> onTriggerExit;
    engine::Callbacks<engine::Collider2D&> onCollisionEnter;
    engine::Callbacks<engine::Collider2D&> onCollisionExit;

    // Listeners run inside the engine's callback, before it returns.
    void OnTriggerEnter2D(engine::Collider2D& other) override { onTriggerEnter.Invoke(other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { onTriggerExit.Invoke(other); }
    void OnCollisionEnter2D(engine::Collider2D& other) override { onCollisionEnter.Invoke(other); }
    void OnCollisionExit2D(engine::Collider2D& other) override { onCollisionExit.Invoke(other); }
    static void DeclareFields(engine::FieldList& fields)
    {
        fields.Field("onTriggerEnter", &CollisionTrigger::onTriggerEnter)
            .Field("onTriggerExit", &CollisionTrigger::onTriggerExit)
            .Field("onCollisionEnter", &CollisionTrigger::onCollisionEnter)
            .Field("onCollisionExit", &CollisionTrigger::onCollisionExit);
    }
};

} // namespace Vantorel
