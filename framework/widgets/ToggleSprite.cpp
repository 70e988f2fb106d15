/*
 * Polls the toggle in every late update and copies the matching sprite to the image, so it needs
 * no listener on the toggle. Awake fills whichever reference is still null from its own object.
 */
#include "framework/widgets/ToggleSprite.h"

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace Vantorel {

void ToggleSprite::Awake()
{
    if (toggle == nullptr) {
        toggle = GetComponent<engine::Toggle>();
    }
    if (image == nullptr) {
        image = GetComponent<engine::Image>();
    }
    Refresh();
}

void ToggleSprite::LateUpdate()
{
    Refresh();
}

void ToggleSprite::Refresh()
{
    // Either can still be null when the object lacks that component; the image, if there is one,
    // then keeps its sprite.
    if (toggle != nullptr && image != nullptr) {
        image->sprite = toggle->IsOn() ? onSprite : offSprite;
    }
}

void ToggleSprite::DeclareFields(engine::FieldList& fields)
{
    fields.Field("toggle", &ToggleSprite::toggle)
        .Field("image", &ToggleSprite::image)
        .Sprite("onSprite", &ToggleSprite::onSprite)
        .Sprite("offSprite", &ToggleSprite::offSprite)
        .Operation("Refresh", &ToggleSprite::Refresh);
}

} // namespace Vantorel
