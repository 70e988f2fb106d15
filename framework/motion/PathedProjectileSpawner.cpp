/*
 * Counts down each frame and, at zero, copies the template at its own position and rotation, then
 * gives the copy its destination and speed.
 */
#include "framework/motion/PathedProjectileSpawner.h"

#include "framework/motion/PathedProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Vantorel {

void PathedProjectileSpawner::Start()
{
    // The first shot comes after a full interval, not at once.
    nextShotInSeconds = fireRate;
}

void PathedProjectileSpawner::Update()
{
    nextShotInSeconds -= GetWorld().GetTime().deltaTime;
    if (nextShotInSeconds > 0.0f) {
        return;
    }
    // The countdown restarts in full, so a long frame fires one shot at most. It restarts without
    // a template too.
    nextShotInSeconds = fireRate;
    if (Projectile == nullptr) {
        return;
    }
    auto& shot = GetWorld().Instantiate(Projectile->Object(), Object().Position(), Object().Rotation());
    if (auto* flying = shot.GetComponent<PathedProjectile>()) {
        flying->Initalize(destination, speed);
    }
}

void PathedProjectileSpawner::DeclareFields(engine::FieldList& fields)
{
    fields.Field("destination", &PathedProjectileSpawner::destination)
        .Field("Projectile", &PathedProjectileSpawner::Projectile)
        .Field("speed", &PathedProjectileSpawner::speed)
        .Field("fireRate", &PathedProjectileSpawner::fireRate);
}

} // namespace Vantorel
