/*
 * Fills the merge panel's pictures for one merge and starts its animation. The index passed in
 * picks the sprite for both sides, and the next index picks the sprites of the result. Each
 * picture is set on its own, so a missing image or a short list does not hold up the others.
 */
#include "game/field/MergePlane.h"

#include "framework/audio/Sound.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"

#include <cstddef>

namespace Vantorel {

namespace {

// Show sprites[index] when both the picture and the entry exist.
void ShowSprite(engine::Image* image, const std::vector<std::string>& sprites, long long index)
{
    if (image == nullptr || index < 0 || index >= static_cast<long long>(sprites.size())) {
        return;
    }
    image->sprite = sprites[static_cast<std::size_t>(index)];
}

} // namespace

void MergePlane::ShowMergePlane(int fromIndex)
{
    Sound::PlayEffect(Sound::Others::MergeNew, 1.0f);
    // Widened first so that adding 1 cannot overflow at the largest int. With fromIndex 2, left
    // and right take showSprites[2], while hide and center take entry 3 of their lists.
    const long long from = fromIndex;
    ShowSprite(left, showSprites, from);
    ShowSprite(right, showSprites, from);
    ShowSprite(hide, hideSprites, from + 1);
    ShowSprite(center, showSprites, from + 1);
    if (anim != nullptr) {
        anim->Play("MergePlane");
    }
}

void MergePlane::DeclareFields(engine::FieldList& fields)
{
    fields.Field("left", &MergePlane::left)
        .Field("right", &MergePlane::right)
        .Field("hide", &MergePlane::hide)
        .Field("center", &MergePlane::center)
        .Sprite("hideSprites", &MergePlane::hideSprites)
        .Sprite("showSprites", &MergePlane::showSprites)
        .Field("anim", &MergePlane::anim);
}

} // namespace Vantorel
