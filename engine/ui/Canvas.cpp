/*
 * Converts between canvas pixels and screen pixels, through a camera or, without one, by offset
 * from the screen's centre, and keeps the canvas entered in the world's UiSystem from Awake to
 * OnDestroy. Both conversions choose the camera the same way and undo each other's steps, so
 * change them together.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Camera* Canvas::RenderCamera() const
{
    return camera != nullptr ? camera : Camera::Main(GetWorld());
}

void Canvas::Awake()
{
    GetWorld().Get<UiSystem>().Track(*this);
}

void Canvas::OnDestroy()
{
    if (auto* ui = GetWorld().TryGet<UiSystem>()) {
        ui->Untrack(*this);
    }
}

// Without a camera one canvas pixel is one screen pixel around the screen's centre.
Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const
{
    if (const Camera* cam = RenderCamera()) {
        const Vec3 eye = cam->Object().Position();
        // A canvas x of 250 lies 2.5 world units right of the eye.
        return cam->WorldToScreen({eye.x + canvasPoint.x / 100.0f, eye.y + canvasPoint.y / 100.0f, eye.z});
    }
    const auto& platform = GetWorld().GetPlatform();
    // On an 800 by 600 screen, (100, 50) becomes (500, 250): y is subtracted because screen y runs
    // down.
    return {static_cast<float>(platform.ScreenWidth()) * 0.5f + canvasPoint.x,
            static_cast<float>(platform.ScreenHeight()) * 0.5f - canvasPoint.y};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPoint) const
{
    if (const Camera* cam = RenderCamera()) {
        const Vec3 eye = cam->Object().Position();
        const Vec3 world = cam->ScreenToWorld(screenPoint, 0.0f);
        return {(world.x - eye.x) * 100.0f, (world.y - eye.y) * 100.0f};
    }
    const auto& platform = GetWorld().GetPlatform();
    return {screenPoint.x - static_cast<float>(platform.ScreenWidth()) * 0.5f,
            static_cast<float>(platform.ScreenHeight()) * 0.5f - screenPoint.y};
}

} // namespace engine
