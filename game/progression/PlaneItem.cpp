#include "game/progression/PlaneItem.h"

#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/progression/Const.h"
#include "game/progression/ShopDialog.h"
#include "game/state/CurrencyController.h"
#include "game/state/Utils.h"

#include "framework/widgets/CExtension.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace Vantorel {

namespace {


} // namespace

void PlaneItem::DeclareFields(engine::FieldList& fields)
{
    fields.Field("currency", &PlaneItem::currency)
        .Field("plane", &PlaneItem::plane)
        .Field("price", &PlaneItem::price)
        .Sprite("activePlane", &PlaneItem::activePlane)
        .Sprite("inactivePlane", &PlaneItem::inactivePlane)
        .Sprite("greenBtn", &PlaneItem::greenBtn)
        .Sprite("lockBtn", &PlaneItem::lockBtn)
        .Sprite("coinSprite", &PlaneItem::coinSprite)
        .Sprite("rubySprite", &PlaneItem::rubySprite)
        .Field("buyBtn", &PlaneItem::buyBtn)
        .Runtime("buttonLook", &PlaneItem::buttonLook)
        .Operation("OnBuyClick", &PlaneItem::OnBuyClick);
}

// Reordering the rows, or placing another object before them under the same parent, changes which
// plane each one sells.
int PlaneItem::PlaneIndex() const
{
    return Object().SiblingIndex();
}

void PlaneItem::UpdatePlaneItem(bool visible)
{
    const bool inRubies = PlaneIndex() >= Const::RUBY_PLANE_INDEX;
    const HomeController* home = HomeController::instance;
    const bool placeFree = home != nullptr && home->parkingManager != nullptr && home->parkingManager->GetEmptyPlace() != nullptr;
    UpdatePlaneItem(visible, CurrencyController::GetBalance(inRubies ? Vantorel::Currency::Ruby : Vantorel::Currency::Coin),
                    placeFree);
}

void PlaneItem::UpdatePlaneItem(bool visible, double balance, bool placeFree)
{
    const int index = PlaneIndex();
    const bool inRubies = index >= Const::RUBY_PLANE_INDEX;
    // Shown as the purchase will charge it: a damaged negative price is free, never a credit.
    const std::int64_t cost = std::max<std::int64_t>(0, inRubies ? Utils::GetPriceRuby(index) : Utils::GetPrice(index));
    // The two refusals a row's purchase can meet, in the rule's order.
    const bool refused = visible && (static_cast<double>(cost) > balance || !placeFree);
    // The shop refreshes every fixed step; a row as it was shown stays as it is.
    if (shown && visible == available && cost == shownCost && refused == shownRefused) {
        return;
    }
    shown = true;
    shownCost = cost;
    shownRefused = refused;
    available = visible;
    shownCurrency = !visible ? Currency::None : inRubies ? Currency::Ruby : Currency::Coin;

    if (plane != nullptr) {
        plane->sprite = visible ? activePlane : inactivePlane;
    }
    if (currency != nullptr) {
        currency->Object().SetActive(visible);
        currency->sprite = inRubies ? rubySprite : coinSprite;
    }
    if (price != nullptr) {
        CExtension::SetText(*price, visible ? std::to_string(cost) : std::string());
    }
    if (buyBtn != nullptr) {
        // An available row the player cannot buy now keeps its green look,
        // dimmed, and stays pressable to say why.
        buyBtn->interactable = visible;
        if (auto* look = ButtonLook()) {
            look->sprite = visible ? greenBtn : lockBtn;
            CExtension::SetRefusedLook(look, refused);
        }
    }
}

// Needs buyBtn to be set, which the refresh checks before calling. The remembered picture is used
// again only while it is still among the button's components.
engine::Image* PlaneItem::ButtonLook()
{
    // Still on the button? Compared by address only: it may have gone.
    const auto& parts = buyBtn->Object().Components();
    const bool kept = buttonLook != nullptr &&
                      std::any_of(parts.begin(), parts.end(), [this](const auto& part) { return part.get() == buttonLook; });
    if (!kept) {
        // When this finds no picture the remembered pointer stays null, so the next refresh
        // searches again.
        buttonLook = buyBtn->GetComponent<engine::Image>();
    }
    return buttonLook;
}

void PlaneItem::OnBuyClick()
{
    // A row that belongs to no shop ignores the press.
    if (ShopDialog* shop = ShopDialog::Of(Object())) {
        shop->BuyPlaneClick(PlaneIndex());
    }
}

} // namespace Vantorel
