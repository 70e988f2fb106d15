#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

class SnapScrollRect;

// On a paged view's content: a tap jumps to the page of the tapped item.
// The content is expected to have its pivot at its left edge.
class ScrollViewContent final : public engine::Behaviour<ScrollViewContent> {
public:
    SnapScrollRect* snapScroll = nullptr;
    int numItems = 1;

    // The tapped item's page, from where along the content the tap landed.
    void OnPointerClick(const engine::PointerEvent& event) override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
