/*
 * Chains two tweens: Start sends the object to pointA, and arrival there calls
 * OnMoveToPointComplete, which starts the endless shuttle to pointB. Without pointA nothing starts
 * by itself.
 */
#include "framework/motion/MoveOnLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenArgs.h"
#include "engine/tween/Tweens.h"

namespace Vantorel {

namespace {
constexpr float SAME_POINT = 0.0000001f; // squared distance

engine::TweenArgs MoveArgs(engine::Vec3 to, float speed, engine::Ease ease)
{
    return engine::TweenArgs().Set("position", to).Set("speed", speed).Set("easeType", ease);
}
} // namespace

void MoveOnLine::Start()
{
    if (pointA == nullptr) {
        return;
    }
    const engine::Vec3 offset = Object().Position() - pointA->Position();
    // Already at pointA, so the first tween is left out and the shuttle begins at once.
    if (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z <= SAME_POINT) {
        OnMoveToPointComplete();
        return;
    }
    // The callback is given by name, so the text must match the operation declared in
    // DeclareFields.
    GetWorld().Get<engine::Tweens>().MoveTo(
        Object(), MoveArgs(pointA->Position(), speed, easetype).Set("oncomplete", std::string("OnMoveToPointComplete")));
}

void MoveOnLine::OnMoveToPointComplete()
{
    if (pointB == nullptr) {
        return;
    }
    // The shuttle runs between where the object is now and pointB, so pointA must be reached
    // first.
    GetWorld().Get<engine::Tweens>().MoveTo(
        Object(), MoveArgs(pointB->Position(), speed, easetype).Set("looptype", std::string("pingpong")));
}

void MoveOnLine::DeclareFields(engine::FieldList& fields)
{
    fields.Field("pointA", &MoveOnLine::pointA)
        .Field("pointB", &MoveOnLine::pointB)
        .Field("speed", &MoveOnLine::speed)
        .Enum("easetype", &MoveOnLine::easetype, engine::EaseNames())
        .Operation("OnMoveToPointComplete", &MoveOnLine::OnMoveToPointComplete);
}

} // namespace Vantorel
