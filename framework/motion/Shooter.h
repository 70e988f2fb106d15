#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Vantorel {

class Projectile;

// Puts projectiles where it stands and sends them its way.
class Shooter final : public engine::Behaviour<Shooter> {
public:
    engine::GameObject* parentRegion = nullptr;
    float defaultSpeed = 0.0f;
    float speed = 0.0f; // from defaultSpeed when it starts
    engine::Vec3 direction;
    bool autoMoveProjectile = false;

    // Place the projectile here, under parentRegion, at scale 1, with this
    // shooter's speed and direction; it moves at once when autoMoveProjectile.
    void Shoot(Projectile& projectile);

    void Start() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
