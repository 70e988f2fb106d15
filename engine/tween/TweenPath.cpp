/*
 * Registers a named path with the world's Tweens on Awake, its points transformed by the object as
 * it stands then, and removes it on destruction if the name still holds equal points.
 */
#include "engine/tween/TweenPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace engine {

void TweenPath::Awake()
{
    if (pathName.empty()) {
        return;
    }
    PathPoints path;
    path.points.reserve(localPoints.size());
    for (const Vec3& p : localPoints) {
        path.points.push_back(Object().TransformPoint(p));
    }
    // Copied before the path is moved away below, for OnDestroy to compare with.
    registered = path.points;
    GetWorld().Get<Tweens>().RegisterPath(pathName, std::move(path));
}

void TweenPath::OnDestroy()
{
    auto* tweens = GetWorld().TryGet<Tweens>();
    if (tweens == nullptr || pathName.empty()) {
        return;
    }
    // Another path may have taken the name since; leave that one alone.
    const PathPoints* current = tweens->FindPath(pathName);
    if (current != nullptr && current->points == registered) {
        tweens->UnregisterPath(pathName);
    }
}

} // namespace engine
