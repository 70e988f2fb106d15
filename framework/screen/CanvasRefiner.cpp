/*
 * Start and each scene load run Refit, which sizes the rectangle at once and then listens for
 * later camera fits, so a fit that happened earlier is not missed.
 */
#include "framework/screen/CanvasRefiner.h"

#include "framework/screen/UICamera.h"

namespace Vantorel {

void CanvasRefiner::Start()
{
    Refit();
}

void CanvasRefiner::OnEnable()
{
    subscriptions.ListenToSceneLoads(GetWorld(), [this] { Refit(); });
}

void CanvasRefiner::OnDisable()
{
    subscriptions.StopSceneLoads();
}

void CanvasRefiner::Refit()
{
    // Must come before the sizing, which returns early while tr is null.
    tr = GetComponent<engine::RectTransform>();
    OnScreenSizeChanged();
    subscriptions.ListenToFits([this] { OnScreenSizeChanged(); });
}

void CanvasRefiner::OnScreenSizeChanged()
{
    const UICamera* ui = UICamera::instance;
    // Without a UICamera the rectangle keeps its present size until a later call.
    if (ui == nullptr || tr == nullptr) {
        return;
    }
    tr->SetSize(isFullScreen ? ui->VisibleSize() : ui->DesignSize());
}

void CanvasRefiner::DeclareFields(engine::FieldList& fields)
{
    fields.Field("isFullScreen", &CanvasRefiner::isFullScreen)
        .Runtime("tr", &CanvasRefiner::tr)
        .Operation("OnScreenSizeChanged", &CanvasRefiner::OnScreenSizeChanged);
}

} // namespace Vantorel
