/*
 * Picks a slot's sprite from the taken or the free list by the unlocked airline level. Nothing is
 * remembered here, so UpdateSprite must be called again after either the occupancy or the level
 * changes.
 */
#include "game/field/RunSlot.h"

#include "game/progression/Const.h"
#include "game/state/Utils.h"

#include "engine/core/GameObject.h"
#include "engine/ui/SpriteRenderer.h"

#include <cstddef>

namespace Vantorel {

void RunSlot::UpdateSprite(bool hasPlane)
{
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr) {
        return;
    }
    const auto& sprites = hasPlane ? full : empty;
    // A negative index would become a huge unsigned value and fail the bound check below as well.
    const auto index = static_cast<std::size_t>(Const::AirlineIndex(Utils::GetUnlockedAirlineLevel()));
    // A short authored array keeps the current look rather than reading past it.
    if (index < sprites.size()) {
        renderer->sprite = sprites[index];
    }
}

void RunSlot::DeclareFields(engine::FieldList& fields)
{
    fields.Sprite("empty", &RunSlot::empty).Sprite("full", &RunSlot::full);
}

} // namespace Vantorel
