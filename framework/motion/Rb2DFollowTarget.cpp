/*
 * Moves its rigid body to the target's x and y at each fixed step, and does nothing while the
 * target or the body is missing.
 */
#include "framework/motion/Rb2DFollowTarget.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace Vantorel {

void Rb2DFollowTarget::Start()
{
    rb = GetComponent<engine::Rigidbody2D>();
}

void Rb2DFollowTarget::FixedUpdate()
{
    if (target != nullptr && rb != nullptr) {
        rb->MovePosition(target->Position().XY());
    }
}

void Rb2DFollowTarget::DeclareFields(engine::FieldList& fields)
{
    fields.Field("target", &Rb2DFollowTarget::target).Runtime("rb", &Rb2DFollowTarget::rb);
}

} // namespace Vantorel
