/*
 * Converts between screen pixels and world points, and keeps a list of enabled cameras in which
 * the main one is found. Enabling appends to the list and disabling removes from it, so its order
 * is the order of enabling. Both conversions share one scale and flip y, since screen y grows
 * downward and world y upward.
 */
#include "engine/core/Camera.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// The enabled cameras, so that finding the main one (every drag frame, every
// raycast) does not walk every component.
class LiveCameras final : public Subsystem {
public:
    explicit LiveCameras(World&) {}
    std::vector<Camera*> cameras;
};
} // namespace

void Camera::OnEnable()
{
    GetWorld().Get<LiveCameras>().cameras.push_back(this);
}

void Camera::OnDisable()
{
    std::erase(GetWorld().Get<LiveCameras>().cameras, this);
}

namespace {
// A camera authored with no height would turn every point into inf or NaN.
float UsableSize(float orthographicSize)
{
    // NaN fails the comparison, so it ends at the minimum like zero, negative and infinite sizes.
    return orthographicSize > 1e-4f && std::isfinite(orthographicSize) ? orthographicSize : 1e-4f;
}
} // namespace

float Camera::PixelsPerUnit() const
{
    const auto& platform = GetWorld().GetPlatform();
    // A screen 1280 pixels high with size 6.4 gives 1280 / 12.8 = 100 pixels per unit.
    return static_cast<float>(platform.ScreenHeight()) / (2.0f * UsableSize(orthographicSize));
}

float Camera::HalfWidth() const
{
    const auto& platform = GetWorld().GetPlatform();
    return UsableSize(orthographicSize) * static_cast<float>(platform.ScreenWidth()) /
           static_cast<float>(platform.ScreenHeight());
}

Vec3 Camera::ScreenToWorld(Vec2 screen, float depth) const
{
    const auto& platform = GetWorld().GetPlatform();
    const float ppu = PixelsPerUnit();
    const Vec3 eye = Object().Position();
    // On a 720 by 1280 screen at 100 pixels per unit, pixel (460, 540) lies 1 unit right of and 1
    // unit above the eye.
    const float x = (screen.x - static_cast<float>(platform.ScreenWidth()) * 0.5f) / ppu;
    const float y = (static_cast<float>(platform.ScreenHeight()) * 0.5f - screen.y) / ppu;
    return {eye.x + x, eye.y + y, eye.z + depth};
}

Vec2 Camera::WorldToScreen(Vec3 world) const
{
    const auto& platform = GetWorld().GetPlatform();
    const float ppu = PixelsPerUnit();
    const Vec3 eye = Object().Position();
    // world.z plays no part, as an orthographic view does not shrink with distance.
    return {static_cast<float>(platform.ScreenWidth()) * 0.5f + (world.x - eye.x) * ppu,
            static_cast<float>(platform.ScreenHeight()) * 0.5f - (world.y - eye.y) * ppu};
}

Camera* Camera::Main(const World& world)
{
    const auto* live = world.TryGet<LiveCameras>();
    if (live == nullptr) {
        return nullptr;
    }
    // With several tagged cameras, the one enabled first wins.
    const auto it = std::find_if(live->cameras.begin(), live->cameras.end(),
                                 [](const Camera* c) { return c->Object().CompareTag("MainCamera"); });
    return it == live->cameras.end() ? nullptr : *it;
}

} // namespace engine
