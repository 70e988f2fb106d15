/*
 * Hands a projectile this shooter's pose, speed and direction, then launches it if asked. Start
 * fills speed, which Shoot reads, so a shot fired before Start leaves with whatever speed then
 * holds, 0 by default.
 */
#include "framework/motion/Shooter.h"

#include "framework/motion/Projectile.h"

#include "engine/core/GameObject.h"

namespace Vantorel {

void Shooter::Start()
{
    speed = defaultSpeed;
}

void Shooter::Shoot(Projectile& projectile)
{
    engine::GameObject& shot = projectile.Object();
    shot.SetPosition(Object().Position());
    shot.SetRotation(Object().Rotation());
    shot.SetParent(parentRegion);
    shot.SetLocalScale(1.0f);
    projectile.speed = speed;
    projectile.direction = direction;
    // Move comes last, once speed and direction are set.
    if (autoMoveProjectile) {
        projectile.Move();
    }
}

void Shooter::DeclareFields(engine::FieldList& fields)
{
    fields.Field("parentRegion", &Shooter::parentRegion)
        .Field("defaultSpeed", &Shooter::defaultSpeed)
        .Field("direction", &Shooter::direction)
        .Field("autoMoveProjectile", &Shooter::autoMoveProjectile);
}

} // namespace Vantorel
