/*
 * Stretches two lists of rectangles to the sizes the current UICamera reports, with one handler
 * serving both the start and later refits.
 */
#include "framework/screen/RefineCanvas.h"

#include "framework/screen/UICamera.h"

namespace Vantorel {

void RefineCanvas::Start()
{
    OnScreenSizeChanged();
    // The subscription reports only later fits, hence the direct call first. Capturing this works
    // because the subscription member ends with the component.
    subscriptions.ListenToFits([this] { OnScreenSizeChanged(); });
}

void RefineCanvas::OnScreenSizeChanged()
{
    const UICamera* ui = UICamera::instance;
    if (ui == nullptr) {
        return;
    }
    const engine::Vec2 design = ui->DesignSize();
    for (auto* rect : canvases) {
        // Empty list slots are skipped.
        if (rect != nullptr) {
            rect->SetSize(design);
        }
    }
    for (auto* rect : screensizeCanvases) {
        if (rect != nullptr) {
            rect->SetSize(ui->VisibleSize());
        }
    }
}

void RefineCanvas::DeclareFields(engine::FieldList& fields)
{
    fields.Field("canvases", &RefineCanvas::canvases)
        .Field("screensizeCanvases", &RefineCanvas::screensizeCanvases)
        .Operation("OnScreenSizeChanged", &RefineCanvas::OnScreenSizeChanged);
}

} // namespace Vantorel
