/*
 * Turns the shop dialog's plane and airline rows into one JSON object and stores it under "shop".
 * DumpShop goes from the home controller to the dialog and on to its rows, reading what each row's
 * widgets hold at that moment. A missing link on that path gives a closed shop, tab 0 or empty row
 * lists, so the section keeps the same four keys.
 */
#include "tools/driver/ShopDump.h"

#include "game/field/HomeController.h"
#include "game/progression/AirlineItem.h"
#include "game/progression/PlaneItem.h"
#include "game/progression/ShopDialog.h"

#include "framework/widgets/TabBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace skyfleet {

namespace {

using Json = nlohmann::ordered_json;
using Vantorel::AirlineItem;
using Vantorel::PlaneItem;

std::string TextOf(const engine::Text* text)
{
    return text != nullptr ? text->text : "";
}

// The button takes a press once it is in view (rows scrolled away still count).
bool Pressable(const engine::Button* button)
{
    return button != nullptr && button->interactable && button->IsActiveAndEnabled();
}

// None leaves the switch and becomes an empty string, so a row without a currency still has the
// key.
const char* CurrencyName(PlaneItem::Currency currency)
{
    switch (currency) {
    case PlaneItem::Currency::Coin:
        return "coin";
    case PlaneItem::Currency::Ruby:
        return "ruby";
    case PlaneItem::Currency::None:
        break;
    }
    return "";
}

} // namespace

void DumpShop(Json& dump, const Vantorel::HomeController* home)
{
    const Vantorel::ShopDialog* shop = home != nullptr ? home->shop : nullptr;
    Json planes = Json::array();
    Json airlines = Json::array();
    if (shop != nullptr) {
        for (const PlaneItem* row : shop->planeItems) {
            // Null rows are skipped, so a position in the array matches the dialog's list only
            // when no row before it is null.
            if (row != nullptr) {
                planes.push_back(Json{{"available", row->Available()},
                                      {"price", TextOf(row->price)},
                                      {"currency", CurrencyName(row->ShownCurrency())},
                                      {"pressable", Pressable(row->buyBtn)}});
            }
        }
        for (const AirlineItem* row : shop->airlineItems) {
            if (row != nullptr) {
                // The state is written as the enumerator's number, so reordering that enum changes
                // the dump.
                airlines.push_back(Json{{"state", static_cast<int>(row->Shown())},
                                        {"price", TextOf(row->price)},
                                        {"pressable", Pressable(row->buyBtn)}});
            }
        }
    }
    const bool open = shop != nullptr && shop->Object().ActiveInHierarchy();
    const int tab = shop != nullptr && shop->tab != nullptr ? shop->tab->GetCurrentTabIndex() : 0;
    dump["shop"] = Json{{"open", open}, {"tab", tab}, {"planeRows", planes}, {"airlineRows", airlines}};
}

} // namespace skyfleet
