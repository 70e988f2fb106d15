#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

#include <vector>

namespace Vantorel {

// Walks a list of waypoints: once, round and round, or back and forth.
class MoveOnPath final : public engine::Behaviour<MoveOnPath> {
public:
    enum class LoopType { none = 0, loop = 1, pingPong = 2 };

    std::vector<engine::GameObject*> paths;
    float speed = 0.7f;
    LoopType loopType = LoopType::none;
    engine::Ease easeType = engine::Ease::Linear;
    int currentIndex = 0;
    int plus = 1;
    std::vector<engine::Vec3> waypoints; // from `paths` unless set

    // Replace the waypoints (before the start, to override `paths`).
    void SetWaypoints(std::vector<engine::Vec3> points);
    // Arrived: choose the next waypoint and move there. With fewer than two
    // waypoints there is nowhere to go.
    void MoveToPointComplete();

    void Start() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
