/*
 * Walks the waypoints one tween at a time: MoveToPointComplete picks the next index and starts a
 * move whose completion calls it again by name. Start fills the list if it is empty and makes the
 * first call, so currentIndex counts as already reached and the first move goes to the waypoint
 * after it.
 */
#include "framework/motion/MoveOnPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenArgs.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <string>

namespace Vantorel {

void MoveOnPath::SetWaypoints(std::vector<engine::Vec3> points)
{
    waypoints = std::move(points);
}

void MoveOnPath::Start()
{
    if (waypoints.empty()) {
        for (const auto* point : paths) {
            if (point != nullptr) {
                // Positions are copied once, so a path object that moves later does not change the
                // route. Empty entries are skipped, which shifts the indices after them.
                waypoints.push_back(point->Position());
            }
        }
    }
    MoveToPointComplete();
}

void MoveOnPath::MoveToPointComplete()
{
    const int count = static_cast<int>(waypoints.size());
    if (count < 2) {
        return;
    }
    const int last = count - 1;
    currentIndex = std::clamp(currentIndex, 0, last);
    switch (loopType) {
    case LoopType::none:
        // No further tween is started at the last waypoint, which ends the chain.
        if (currentIndex == last) {
            return;
        }
        ++currentIndex;
        break;
    case LoopType::loop:
        // With 3 waypoints the index runs 0, 1, 2, 0.
        currentIndex = (currentIndex + 1) % count;
        break;
    case LoopType::pingPong:
        // Only the sign counts, so the step is one waypoint whatever number was authored.
        plus = plus < 0 ? -1 : 1;
        // Turns round at either end: 3 waypoints are visited as 0, 1, 2, 1, 0.
        if ((plus == -1 && currentIndex == 0) || currentIndex == last) {
            plus = -plus;
        }
        currentIndex = std::clamp(currentIndex + plus, 0, last); // an authored -1 at the end must not leave the list
        break;
    }
    GetWorld().Get<engine::Tweens>().MoveTo(Object(), engine::TweenArgs()
                                                          .Set("position", waypoints[static_cast<std::size_t>(currentIndex)])
                                                          .Set("speed", speed)
                                                          .Set("easeType", easeType)
                                                          .Set("oncomplete", std::string("MoveToPointComplete")));
}

void MoveOnPath::DeclareFields(engine::FieldList& fields)
{
    fields.Field("paths", &MoveOnPath::paths)
        .Field("speed", &MoveOnPath::speed)
        .Enum("loopType", &MoveOnPath::loopType,
              {{"none", LoopType::none}, {"loop", LoopType::loop}, {"pingPong", LoopType::pingPong}})
        .Enum("easeType", &MoveOnPath::easeType, engine::EaseNames())
        .Field("currentIndex", &MoveOnPath::currentIndex)
        .Field("plus", &MoveOnPath::plus)
        .Field("waypoints", &MoveOnPath::waypoints)
        .Operation("MoveToPointComplete", &MoveOnPath::MoveToPointComplete);
}

} // namespace Vantorel
