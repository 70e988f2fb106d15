/*
 * Moves the object while its state is MOVE and calls the onDestroy listeners while it is off
 * screen, whether moving or not.
 */
#include "framework/motion/Projectile.h"

#include "framework/CUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Vantorel {

void Projectile::Move()
{
    state = MOVE;
}

void Projectile::DoDestroy()
{
    if (!onDestroy.Empty()) {
        onDestroy.Invoke(*this);
    }
}

void Projectile::Update()
{
    if (state == MOVE) {
        // The direction is not normalised, so its length scales the speed: (2, 0, 0) at speed 3
        // covers 6 units a second.
        Object().SetPosition(Object().Position() + direction * (GetWorld().GetTime().deltaTime * speed));
    }
    if (CUtils::IsOutOfScreen(Object().Position(), SCREEN_PADDING)) {
        DoDestroy();
    }
}

void Projectile::DeclareFields(engine::FieldList& fields)
{
    fields.Field("destination", &Projectile::destination)
        .Field("speed", &Projectile::speed)
        .Field("direction", &Projectile::direction)
        .Field("state", &Projectile::state)
        .Operation("Move", &Projectile::Move)
        .Operation("DoDestroy", &Projectile::DoDestroy);
}

} // namespace Vantorel
