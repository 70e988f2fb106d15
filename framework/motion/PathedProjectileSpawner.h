#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

class PathedProjectile;

// Fires a copy of its projectile template at the destination every fireRate seconds.
class PathedProjectileSpawner final : public engine::Behaviour<PathedProjectileSpawner> {
public:
    engine::GameObject* destination = nullptr;
    PathedProjectile* Projectile = nullptr; // the template
    float speed = 0.0f;
    float fireRate = 1.0f;
    float nextShotInSeconds = 0.0f;

    void Start() override;
    void Update() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
