/*
 * Turns a tap on paged content into a page number and hands it to the SnapScrollRect, which clamps
 * it.
 */
#include "framework/lists/ScrollViewContent.h"

#include "framework/lists/SnapScrollRect.h"

#include "engine/core/Input.h"
#include "engine/format/Rounding.h"
#include "engine/ui/RectTransform.h"

namespace Vantorel {

void ScrollViewContent::DeclareFields(engine::FieldList& fields)
{
    fields.Field("snapScroll", &ScrollViewContent::snapScroll).Field("numItems", &ScrollViewContent::numItems);
}

void ScrollViewContent::OnPointerClick(const engine::PointerEvent& event)
{
    const auto* rect = GetComponent<engine::RectTransform>();
    engine::Vec2 local;
    if (snapScroll == nullptr || rect == nullptr || !rect->ScreenPointToLocal(event.position, local)) {
        return;
    }
    // No items or no width gives no number: page 0, as MoveToPage clamps it.
    const float itemWidth = rect->Size().x / static_cast<float>(numItems);
    // With a width of 900 and 3 items each is 300 wide, so a tap at x 650 gives 2.17, cut to page
    // 2.
    snapScroll->MoveToPage(engine::format::TruncateToInt(local.x / itemWidth));
}

} // namespace Vantorel
