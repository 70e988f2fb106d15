#pragma once

#include "engine/core/Component.h"

namespace engine {

// Hides what of its object's children lies outside the object's own
// rectangle, when drawn and when touched: a bar's fill that grows past the
// bar, a picture that slides in from an edge. The object itself is drawn whole.
class RectMask final : public Behaviour<RectMask> {};

} // namespace engine
