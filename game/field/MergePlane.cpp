/*
 * Fills the new-plane announcement from two neighbouring indexes: the merged kind's for both side
 * pictures, and the next one for the other two pictures, the name and the lap pay. Pictures come
 * from the sprite lists, the name from the plane data and the pay from the home controller's
 * template, so one source can fall short without blocking the others.
 */
#include "game/field/MergePlane.h"

#include "game/field/HomeController.h"
#include "game/field/Plane.h"
#include "game/field/PlaneKinds.h"

#include "framework/audio/Sound.h"
#include "framework/widgets/TrimNumberText.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <string>

namespace Vantorel {

namespace {

// Show sprites[index] when both the picture and the entry exist.
void ShowSprite(engine::Image* image, const std::vector<std::string>& sprites, long long index)
{
    // The test runs on the signed value, because a negative index cast to size_t would become a
    // huge subscript.
    if (image == nullptr || index < 0 || index >= static_cast<long long>(sprites.size())) {
        return;
    }
    image->sprite = sprites[static_cast<std::size_t>(index)];
}

} // namespace

void MergePlane::ShowMergePlane(int fromIndex)
{
    Sound::PlayEffect(Sound::Others::MergeNew, 1.0f);
    // Widened before the additions below, so from + 1 cannot overflow. With fromIndex 2, left and
    // right show sprite 2, while hide, center and the texts use entry 3.
    const long long from = fromIndex;
    ShowSprite(left, showSprites, from);
    ShowSprite(right, showSprites, from);
    ShowSprite(hide, hideSprites, from + 1);
    ShowSprite(center, showSprites, from + 1);
    const auto& kinds = PlaneKindsFile().Get().planes;
    if (from + 1 >= 0 && from + 1 < static_cast<long long>(kinds.size())) {
        const auto index = static_cast<std::size_t>(from + 1);
        if (nameTxt != nullptr) {
            nameTxt->text = kinds[index].name;
        }
        // The template list can be shorter than the kinds or hold a null; the name then still
        // changes and the pay text stays.
        const Plane* kind = home != nullptr && index < home->planeTemplates.size() ? home->planeTemplates[index] : nullptr;
        if (earningTxt != nullptr && kind != nullptr) {
            earningTxt->text = TrimNumberText::Trim(std::to_string(kind->LapPay())) + " coins per lap";
        }
    }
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
        .Field("anim", &MergePlane::anim)
        .Field("nameTxt", &MergePlane::nameTxt)
        .Field("earningTxt", &MergePlane::earningTxt);
}

} // namespace Vantorel
