/*
 * Keeps a scroll view on evenly spaced pages. The page buttons, a tap and the end of a drag lead
 * to ChoosePage, which sets index and target, then either jumps or sets lerp so that Update glides
 * there over the following frames. A drag clears lerp, and its release picks a page by position
 * alone when slow, or by position and direction when fast. InitPoints must have built points
 * before a page can be chosen; Awake does so when screens is not 0.
 */
#include "framework/lists/SnapScrollRect.h"

#include "framework/audio/Sound.h"
#include "framework/timer/Timer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Vantorel {

namespace {

// A glide this close to its page, in normalised units, ends there: the
// float steps of the lerp cannot always reach the engine's near-equality.
constexpr float GLIDE_REST = 1e-5f;

} // namespace

void SnapScrollRect::DeclareFields(engine::FieldList& fields)
{
    // The page positions are not listed, as Awake rebuilds them from screens.
    fields.Field("screens", &SnapScrollRect::screens)
        .Field("speed", &SnapScrollRect::speed)
        .Field("indicators", &SnapScrollRect::indicators)
        .Field("tabName", &SnapScrollRect::tabName)
        .Field("tabNamePrefix", &SnapScrollRect::tabNamePrefix)
        .Field("onPageChanged", &SnapScrollRect::onPageChanged)
        .Field("scaleItem.enabled", &SnapScrollRect::scaleItem, &ScaleItem::enabled)
        .Field("scaleItem.scaleNormal", &SnapScrollRect::scaleItem, &ScaleItem::scaleNormal)
        .Field("scaleItem.scaleTo", &SnapScrollRect::scaleItem, &ScaleItem::scaleTo)
        .Field("scaleItem.time", &SnapScrollRect::scaleItem, &ScaleItem::time)
        .Runtime("scroll", &SnapScrollRect::scroll)
        .Operation("NextPage", &SnapScrollRect::NextPage)
        .Operation("PreviousPage", &SnapScrollRect::PreviousPage);
}

void SnapScrollRect::Awake()
{
    scroll = GetComponent<engine::ScrollRect>();
    if (scroll != nullptr) {
        began = scroll->dragBegan.Subscribe([this](const engine::PointerEvent& e) { OnBeginDrag(e); });
        moved = scroll->dragMoved.Subscribe([this](const engine::PointerEvent& e) { OnDrag(e); });
        ended = scroll->dragEnded.Subscribe([this](const engine::PointerEvent& e) { OnEndDrag(e); });
    }
    if (screens != 0) {
        InitPoints(screens);
    }
}

void SnapScrollRect::InitPoints(int n)
{
    // The clamped count is written back, so a negative screens becomes 0 here as well.
    screens = std::max(n, 0);
    // A single page stays at position 0; the step below would divide by zero for it.
    points.assign(static_cast<std::size_t>(screens), 0.0f);
    if (screens > 1) {
        // Five pages give a step of 0.25 and positions 0, 0.25, 0.5, 0.75 and 1.
        stepSize = 1.0f / static_cast<float>(screens - 1);
        for (int i = 0; i < screens; ++i) {
            points[static_cast<std::size_t>(i)] = static_cast<float>(i) * stepSize;
        }
    }
}

int SnapScrollRect::Pages() const
{
    // Both are public and can be changed apart; the smaller count keeps every chosen index inside
    // points.
    return std::min(screens, static_cast<int>(points.size()));
}

bool SnapScrollRect::ReadPosition(float& position) const
{
    if (scroll == nullptr || (!scroll->horizontal && !scroll->vertical)) {
        return false;
    }
    position = scroll->horizontal ? scroll->HorizontalNormalizedPosition() : scroll->VerticalNormalizedPosition();
    return true;
}

void SnapScrollRect::WritePosition(float position)
{
    if (scroll == nullptr) {
        return;
    }
    if (scroll->horizontal) {
        scroll->SetHorizontalNormalizedPosition(position);
    } else {
        scroll->SetVerticalNormalizedPosition(position);
    }
}

void SnapScrollRect::Update()
{
    float position = 0.0f;
    // A true result from ReadPosition also means scroll is not null, which the lines below rely
    // on.
    if (!lerp || !ReadPosition(position)) {
        return;
    }
    // Each frame covers the share t of what is left, so the glide slows as it nears the page.
    // Speed 10, elasticity 0.1 and a 0.02 s frame give t = 0.02. The cap at 1 stops a long frame
    // from overshooting.
    const float t = std::min(static_cast<float>(speed) * scroll->elasticity * GetWorld().GetTime().deltaTime, 1.0f);
    const float next = engine::Lerp(position, target, t);
    // The glide owns the content: no inertia of the drag carries it off.
    scroll->StopMovement();
    if (engine::Approximately(next, target) || std::abs(next - target) < GLIDE_REST) {
        // Writing the target itself removes the last small error, so the content rests exactly on
        // the page.
        WritePosition(target);
        lerp = false;
        return;
    }
    WritePosition(next);
}

void SnapScrollRect::ChoosePage(int pageIndex, bool jump)
{
    const int pages = Pages();
    if (pages == 0) {
        return;
    }
    // Needs at least one page, hence the return above: with none the upper bound would be -1.
    index = std::clamp(pageIndex, 0, pages - 1);
    target = points[static_cast<std::size_t>(index)];
    if (jump) {
        lerp = false;
        WritePosition(target);
    } else {
        lerp = true;
        if (scroll != nullptr) {
            scroll->StopMovement();
        }
    }
    UpdateIndicator();
    // Listeners hear of the page when it is chosen, before a glide arrives, and again when the
    // same page is chosen twice. The index and the indicators are already up to date by then.
    onPageChanged.Invoke(index);
    if (scaleItem.enabled) {
        ScaleEffect(index, jump);
    }
}

void SnapScrollRect::MoveToPage(int pageIndex)
{
    ChoosePage(pageIndex, false);
}

void SnapScrollRect::SetPage(int pageIndex)
{
    ChoosePage(pageIndex, true);
}

void SnapScrollRect::NextPage()
{
    // There is no wrap-around: on the last page the same page is chosen again, and the sound still
    // plays.
    MoveToPage(index >= Pages() - 1 ? index : index + 1);
    Sound::PlayButtonSound();
}

void SnapScrollRect::PreviousPage()
{
    MoveToPage(index <= 0 ? index : index - 1);
    Sound::PlayButtonSound();
}

void SnapScrollRect::UpdateIndicator()
{
    for (std::size_t i = 0; i < indicators.size(); ++i) {
        if (indicators[i] != nullptr) {
            indicators[i]->SetActive(static_cast<int>(i) == index);
        }
    }
    if (tabName != nullptr) {
        // Pages count from 0 but are shown from 1, so index 0 puts 1 after the prefix.
        tabName->text = tabNamePrefix + std::to_string(index + 1);
    }
}

void SnapScrollRect::ScaleEffect(int pageIndex, bool immediate)
{
    if (scroll == nullptr || scroll->content == nullptr) {
        return;
    }
    auto& tweens = GetWorld().Get<engine::Tweens>();
    const auto& children = scroll->content->Object().Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Child i of the content is taken as the item of page i, so the order of the children
        // matters.
        const float s = static_cast<int>(i) == pageIndex ? scaleItem.scaleTo : scaleItem.scaleNormal;
        const engine::Vec3 wanted{s, s, s};
        if (immediate) {
            // A scale tween still running could change the size again after it is set here.
            tweens.Kill(*children[i]);
            children[i]->SetLocalScale(wanted);
        } else {
            (void)tweens.ScaleTo(*children[i], wanted, scaleItem.time);
        }
    }
}

int SnapScrollRect::FindNearest_SlowSwipe(float f, const std::vector<float>& array) const
{
    int nearest = 0;
    // Starting at infinity lets the first entry win its comparison, whatever its distance.
    float distance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < array.size(); ++i) {
        const float d = std::abs(array[i] - f);
        if (d < distance) { // a later page must be strictly nearer
            distance = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

int SnapScrollRect::FindNearest_FastSwipe(float f, const std::vector<float>& array) const
{
    const int count = static_cast<int>(array.size());
    if (count < 2) {
        return 0; // the only page, or none
    }
    const int step = direction >= 0 ? 1 : -1;
    // A fifth of the gap between pages, the same for all pages as they are evenly spaced. With
    // five pages it is 0.05.
    const float near = (array[1] - array[0]) * 0.2f;
    const int fallback = step > 0 ? count - 1 : 0;
    // The search starts at the current page and goes only the way of the swipe. From page 1 of
    // five, going up, position 0.28 is within 0.05 of 0.25 and stays on page 1, while 0.32 goes on
    // to page 2 at 0.5.
    for (int i = index; i >= 0 && i < count; i += step) {
        const float point = array[static_cast<std::size_t>(i)];
        if (std::abs(i - index) <= 1 && std::abs(point - f) < near) {
            return i; // the current page, or a neighbour the content nearly reached
        }
        if ((step > 0 && point - f > 0.0f) || (step < 0 && point - f < 0.0f)) {
            return i; // the first page ahead of the position
        }
    }
    // The position lies beyond the outermost page on that side, so that page is taken.
    return fallback;
}

void SnapScrollRect::OnBeginDrag(const engine::PointerEvent& /*event*/)
{
    beginDragTimer = GetWorld().GetTime().time;
}

void SnapScrollRect::OnDrag(const engine::PointerEvent& /*event*/)
{
    lerp = false; // the finger owns the content
}

void SnapScrollRect::OnEndDrag(const engine::PointerEvent& /*event*/)
{
    const double held = GetWorld().GetTime().time - beginDragTimer;
    if (held > FAST_SWIPE_SECONDS) {
        float position = 0.0f;
        if (ReadPosition(position)) {
            // index is only a proposal here; MoveToPage clamps it and starts the glide. If the
            // position can't be read, the drag returns to the current page.
            index = FindNearest_SlowSwipe(position, points);
        }
        MoveToPage(index);
        return;
    }
    // The page lies the way the content was flung, on the axis it scrolls on.
    const bool sideways = scroll == nullptr || scroll->horizontal;
    const float flung = scroll == nullptr ? 0.0f : (sideways ? scroll->velocity.x : scroll->velocity.y);
    // Content moving in the positive direction brings earlier pages into view, so the page number
    // goes down. No movement counts as forward.
    direction = flung > 0.0f ? -1 : 1;
    // The direction is fixed before the wait, since the velocity may change during it. The
    // position and index are read afterwards, so the choice starts from where the content has got
    // to and from a page chosen meanwhile.
    Timer::Schedule(*this, FAST_SWIPE_SETTLE, [this] {
        float position = 0.0f;
        if (ReadPosition(position)) {
            index = FindNearest_FastSwipe(position, points);
        }
        MoveToPage(index);
    });
}

} // namespace Vantorel
