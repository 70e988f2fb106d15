/*
 * Fills one gallery page from a plane kind, writing only to the widgets that are set.
 */
#include "game/progression/PlaneGalleryPage.h"

#include "game/field/Plane.h"

#include "framework/widgets/CExtension.h"

#include "engine/format/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vantorel {

namespace {

void Show(engine::Text* text, const std::string& value)
{
    if (text != nullptr) {
        CExtension::SetText(*text, value);
    }
}

} // namespace

void PlaneGalleryPage::DeclareFields(engine::FieldList& fields)
{
    fields.Field("picture", &PlaneGalleryPage::picture)
        .Field("levelTxt", &PlaneGalleryPage::levelTxt)
        .Field("earningTxt", &PlaneGalleryPage::earningTxt)
        .Field("speedTxt", &PlaneGalleryPage::speedTxt);
}

void PlaneGalleryPage::Show(const Plane& kind, bool reached, const std::string& sprite)
{
    // The sprite is set whatever reached says, so the caller has to pass the hidden picture itself
    // for a kind not reached.
    if (picture != nullptr) {
        picture->sprite = sprite;
    }
    // The qualifier is needed because the member Show hides the free helper of the same name. The
    // level is written even for a kind not reached.
    Vantorel::Show(levelTxt, "Level " + std::to_string(kind.level));
    Vantorel::Show(earningTxt, reached ? std::to_string(kind.LapPay()) : UNKNOWN);
    Vantorel::Show(speedTxt, reached ? engine::format::FormatOneDecimal(kind.LapsPerMinute()) + " laps/min" : UNKNOWN);
}

} // namespace Vantorel
