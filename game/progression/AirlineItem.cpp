/*
 * Draws one airline row for a given state and passes a press of its button on to the shop around
 * it. The level sold follows from the row's place among its siblings, so reordering them changes
 * what each row sells. The one-argument refresh only reads the speed-coin balance; the other does
 * the drawing and checks each widget pointer first, so a row may lack some of them.
 */
#include "game/progression/AirlineItem.h"

#include "game/progression/Const.h"
#include "game/progression/ShopDialog.h"
#include "game/state/CurrencyController.h"

#include "framework/widgets/CExtension.h"

#include "engine/core/GameObject.h"
#include "engine/format/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace Vantorel {

namespace {

const std::string OWNED = "OWNED";

} // namespace

void AirlineItem::DeclareFields(engine::FieldList& fields)
{
    fields.Field("currency", &AirlineItem::currency)
        .Field("price", &AirlineItem::price)
        .Sprite("buttonSprites", &AirlineItem::buttonSprites)
        .Field("buyBtn", &AirlineItem::buyBtn)
        .Field("levelText", &AirlineItem::levelText)
        .Field("gainText", &AirlineItem::gainText)
        .Runtime("buttonLook", &AirlineItem::buttonLook)
        .Operation("OnBuyClick", &AirlineItem::OnBuyClick);
}

int AirlineItem::Row() const
{
    return Object().SiblingIndex();
}

void AirlineItem::UpdateAirlineItem(State type)
{
    UpdateAirlineItem(type, CurrencyController::GetBalance(Currency::Speed));
}

void AirlineItem::UpdateAirlineItem(State type, double speedCoins)
{
    const int level = Level();
    // Row 0 sells level 2 and takes the first price; row 3 sells level 5 and takes the fourth.
    const int cost = Const::AirlineLevelPrice(level);
    shown = type;
    if (levelText != nullptr) {
        std::string text = "Airline level " + std::to_string(level);
        // Compared first, so that an unchanged text is not assigned again at every refresh.
        if (levelText->text != text) {
            levelText->text = std::move(text);
        }
    }
    if (gainText != nullptr) {
        std::string text = "×" + engine::format::FormatGeneral(Const::AirlineMultiplier(level)) + " coins per lap";
        if (gainText->text != text) {
            gainText->text = std::move(text);
        }
    }
    if (price != nullptr) {
        // A locked row gets an empty price text, which also clears what an earlier state left
        // there.
        CExtension::SetText(*price, type == State::Owned ? OWNED : type == State::Buyable ? std::to_string(cost) : std::string());
    }
    if (currency != nullptr) {
        currency->Object().SetActive(type == State::Buyable);
    }
    if (buyBtn != nullptr) {
        // The next level stays pressable without the speed coins, dimmed, to say why.
        buyBtn->interactable = type == State::Buyable;
        const auto look = static_cast<std::size_t>(type);
        auto* image = ButtonLook();
        // A state without a sprite in the list keeps the picture already on the button.
        if (image != nullptr && look < buttonSprites.size()) {
            image->sprite = buttonSprites[look];
        }
        // A balance equal to the price is enough: at a cost of 500, a balance of 499 dims the
        // button and 500 does not.
        CExtension::SetRefusedLook(image, type == State::Buyable && speedCoins < static_cast<double>(cost));
    }
}

// Needs buyBtn to be set; UpdateAirlineItem calls it only after that check.
engine::Image* AirlineItem::ButtonLook()
{
    // Still on the button? Compared by address only: it may have gone.
    const auto& parts = buyBtn->Object().Components();
    const bool kept = buttonLook != nullptr &&
                      std::any_of(parts.begin(), parts.end(), [this](const auto& part) { return part.get() == buttonLook; });
    // Looked up again when nothing is cached or the cached image has left the button; the result
    // may be null, and then the next call searches again.
    if (!kept) {
        buttonLook = buyBtn->GetComponent<engine::Image>();
    }
    return buttonLook;
}

void AirlineItem::OnBuyClick()
{
    // A row outside any shop ignores the press.
    if (ShopDialog* shop = ShopDialog::Of(Object())) {
        shop->BuyAirline(Level());
    }
}

} // namespace Vantorel
