/*
 * Compares the visible area with the design area and turns the difference into shown or hidden
 * bars of a set thickness. Refit does this at Start and on each scene load, then listens for
 * camera fits so the bars follow them.
 */
#include "framework/screen/Cover.h"

#include "engine/core/GameObject.h"
#include "framework/screen/UICamera.h"

namespace Vantorel {

namespace {

// Absorbs float rounding, which could otherwise show bars for a strip of no width.
constexpr float GAP_EPSILON = 0.0001f;
// Fixed bar lengths: side bars are long in portrait, top and bottom bars in landscape.
constexpr float BAR_LONG = 800.0f;
constexpr float BAR_SHORT = 400.0f;

void Show(engine::RectTransform* bar, bool shown)
{
    // A bar left unset is skipped, so a layout may use fewer than four.
    if (bar != nullptr) {
        bar->Object().SetActive(shown);
    }
}

// The length of a pair of bars along one axis: the gap while the bar is
// shorter than it, else a fixed length that surely covers the strip.
float BarLength(const engine::RectTransform* first, const engine::RectTransform* second, bool widthAxis,
                float gap, float fixedLength)
{
    // One bar stands for the pair, as both get the same length; with neither set the current
    // length is 0.
    const engine::RectTransform* probe = first != nullptr ? first : second;
    const float current = probe == nullptr ? 0.0f : (widthAxis ? probe->Size().x : probe->Size().y);
    // A gap of 120 gives 120 to a bar now 100 long, and fixedLength to one already 150 long.
    return current < gap ? gap : fixedLength;
}

void SetWidth(engine::RectTransform* bar, float width)
{
    if (bar != nullptr) {
        bar->SetSize({width, bar->Size().y});
    }
}

void SetHeight(engine::RectTransform* bar, float height)
{
    if (bar != nullptr) {
        bar->SetSize({bar->Size().x, height});
    }
}

} // namespace

void Cover::Start()
{
    Refit();
}

void Cover::OnEnable()
{
    subscriptions.ListenToSceneLoads(GetWorld(), [this] { Refit(); });
}

void Cover::OnDisable()
{
    subscriptions.StopSceneLoads();
}

void Cover::Refit()
{
    UpdateCover();
    subscriptions.ListenToFits([this] { UpdateCover(); });
}

void Cover::UpdateCover()
{
    const UICamera* ui = UICamera::instance;
    if (ui == nullptr) {
        return;
    }
    const engine::Vec2 visible = ui->VisibleSize();
    const engine::Vec2 design = ui->DesignSize();
    // The extra space is split evenly between both sides: 960 visible against 720 design gives gx
    // = 120, while equal heights give gy = 0, so only left and right show.
    const float gx = (visible.x - design.x) * 0.5f;
    const float gy = (visible.y - design.y) * 0.5f;

    Show(left, gx > GAP_EPSILON);
    Show(right, gx > GAP_EPSILON);
    Show(above, gy > GAP_EPSILON);
    Show(below, gy > GAP_EPSILON);

    const float barWidth = BarLength(left, right, true, gx, ui->landscape ? BAR_SHORT : BAR_LONG);
    SetWidth(left, barWidth);
    SetWidth(right, barWidth);
    const float barHeight = BarLength(above, below, false, gy, ui->landscape ? BAR_LONG : BAR_SHORT);
    SetHeight(above, barHeight);
    SetHeight(below, barHeight);
}

void Cover::DeclareFields(engine::FieldList& fields)
{
    fields.Field("left", &Cover::left)
        .Field("right", &Cover::right)
        .Field("above", &Cover::above)
        .Field("below", &Cover::below)
        .Operation("UpdateCover", &Cover::UpdateCover);
}

} // namespace Vantorel
