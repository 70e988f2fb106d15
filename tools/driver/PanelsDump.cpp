/*
 * Reads the state of several home screen panels into four JSON sections for the game's dump.
 * DumpPanels hands the same home controller to one builder per section, and each builder follows
 * the pointers from there down to the panel it needs. A link that is null on the way gives zero,
 * false or an empty text instead of a missing key, so a section has the same keys with or without
 * a home scene.
 */
#include "tools/driver/PanelsDump.h"

#include "game/field/HomeController.h"
#include "game/field/RunSlotManager.h"
#include "game/progression/CareerDialog.h"
#include "game/progression/ExchangeSpeedDialog.h"
#include "game/progression/OfflineEarning.h"
#include "game/progression/PlaneGallery.h"
#include "game/progression/SpeedButton.h"
#include "game/progression/SpeedX2Dialog.h"
#include "game/progression/StatsInfo.h"
#include "game/state/Utils.h"

#include "framework/widgets/TabBehaviour.h"
#include "framework/widgets/TrimNumberText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace skyfleet {

namespace {

using Json = nlohmann::ordered_json;
using Vantorel::HomeController;

// A missing text and an empty one both come out as "".
std::string TextOf(const engine::Text* text)
{
    return text != nullptr ? text->text : "";
}

// Asks the whole hierarchy, so a panel under an inactive parent counts as hidden even when its own
// object is switched on.
bool Shown(const engine::Component* panel)
{
    return panel != nullptr && panel->Object().ActiveInHierarchy();
}

Json Boost(const HomeController* home)
{
    const Vantorel::SpeedX2Dialog* dialog = home != nullptr ? home->speedX2Dialog : nullptr;
    const Vantorel::SpeedButton* button =
        home != nullptr && home->slotManager != nullptr ? home->slotManager->speedBtn : nullptr;
    // The bar's width is read from its rectangle, so the search goes through dialog, progress and
    // then the RectTransform; a gap at any step reports a width of 0.
    const engine::RectTransform* bar =
        dialog != nullptr && dialog->progress != nullptr ? dialog->progress->GetComponent<engine::RectTransform>() : nullptr;
    // The first two values come from Utils and need no home scene; the other three are what the
    // dialog and the button hold.
    return Json{{"running", Vantorel::Utils::IsSpeedX2()},
                {"remaining", Vantorel::Utils::GetSpeedX2RemainingTime()},
                {"dialogTimer", dialog != nullptr ? TextOf(dialog->timer) : ""},
                {"barWidth", bar != nullptr ? bar->Size().x : 0.0f},
                {"buttonText", button != nullptr ? TextOf(button->speedTimeTxt) : ""}};
}

Json Exchange(const HomeController* home)
{
    const Vantorel::ExchangeSpeedDialog* dialog = home != nullptr ? home->exchangeDialog : nullptr;
    return Json{{"amount", dialog != nullptr ? dialog->amount : 0.0f},
                {"valueText", dialog != nullptr ? TextOf(dialog->valueTxt) : ""}};
}

Json Offline(const HomeController* home)
{
    const Vantorel::OfflineEarning* panel = home != nullptr ? home->offEarning : nullptr;
    // `value` and `text` are read whether or not the panel is shown, so `shown` must be checked
    // before taking them as visible.
    return Json{{"shown", Shown(panel)},
                {"value", panel != nullptr ? panel->value : 0},
                {"text", panel != nullptr && panel->valueTxt != nullptr ? panel->valueTxt->GetText() : ""}};
}

Json Career(const HomeController* home)
{
    const Vantorel::CareerDialog* career = home != nullptr ? home->career : nullptr;
    const Vantorel::StatsInfo* stats = career != nullptr ? career->statsInfo : nullptr;
    const Vantorel::PlaneGallery* gallery =
        career != nullptr ? career->Object().GetComponentInChildren<Vantorel::PlaneGallery>(true) : nullptr;
    // A 0 in `tab` or `page` can mean the first index or a missing widget, since both fall back to
    // the same number.
    return Json{{"open", Shown(career)},
                {"tab", career != nullptr && career->tab != nullptr ? career->tab->GetCurrentTabIndex() : 0},
                {"levelText", stats != nullptr ? TextOf(stats->levelTxt) : ""},
                {"earningText", stats != nullptr ? TextOf(stats->earningPerSecondTxt) : ""},
                {"totalText", stats != nullptr ? TextOf(stats->totalEarningTxt) : ""},
                {"plane", stats != nullptr ? stats->ShownPlaneLevel() : 0},
                {"page", gallery != nullptr ? gallery->CurrentPage() : 0}};
}

} // namespace

// Assigning by key replaces a section that `dump` already has under that name; its other keys stay
// untouched.
void DumpPanels(Json& dump, const HomeController* home)
{
    dump["boost"] = Boost(home);
    dump["exchange"] = Exchange(home);
    dump["offline"] = Offline(home);
    dump["career"] = Career(home);
}

} // namespace skyfleet
