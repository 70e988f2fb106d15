#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Vantorel {

// Moves along its direction once told to, and reports when it leaves the screen.
class Projectile final : public engine::Behaviour<Projectile> {
public:
    static constexpr int STAND = 0;
    static constexpr int MOVE = 1;
    // How far outside the design area counts as gone.
    static constexpr float SCREEN_PADDING = 0.5f;

    engine::GameObject* destination = nullptr; // kept for scenes; nothing reads it
    float speed = 0.0f;
    engine::Callbacks<Projectile&> onDestroy;
    engine::Vec3 direction;
    int state = STAND;

    // Start moving.
    void Move();
    // Tell the listeners it is done; they decide what becomes of it.
    void DoDestroy();

    void Update() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
