/*
 * Points the canvas at the main camera at Start and again after each scene load, since a canvas
 * that outlives its scene would otherwise keep the old scene's camera.
 */
#include "framework/screen/DDOLCameraUI.h"

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace Vantorel {

void DDOLCameraUI::Start()
{
    Bind();
}

void DDOLCameraUI::OnEnable()
{
    subscriptions.ListenToSceneLoads(GetWorld(), [this] { Bind(); });
}

void DDOLCameraUI::OnDisable()
{
    subscriptions.StopSceneLoads();
}

void DDOLCameraUI::Bind()
{
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        canvas->camera = engine::Camera::Main(GetWorld());
    }
}

} // namespace Vantorel
