#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}

namespace Vantorel {

// The career button's badge: shown with the number of achievements ready to
// collect while there is any, hidden otherwise.
class GoalsBadge final : public engine::Behaviour<GoalsBadge> {
public:
    engine::GameObject* badge = nullptr;
    engine::Text* countTxt = nullptr;

    // The number ready to collect now (0 without the scene's achievements).
    [[nodiscard]] static int Ready();

    // Follows the achievements every fixed step: a lap may reach a goal.
    void FixedUpdate() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    int shown = -1;
};

} // namespace Vantorel
