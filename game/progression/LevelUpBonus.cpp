/*
 * Works out what a new player level pays, fills the panel with it and pays it on the claim button.
 * ShowLevelUpBonus gets the reward from RewardOf and keeps level, type and value in the component;
 * ClaimClick pays from those kept values, so a show must come first. When the claim adds a place,
 * the home scene's runway and parking are brought up to date before the panel closes.
 */
#include "game/progression/LevelUpBonus.h"

#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/RunSlotManager.h"
#include "game/progression/Const.h"
#include "game/progression/FloatingNumbers.h"
#include "game/progression/GameTables.h"
#include "game/state/CurrencyController.h"
#include "game/state/Rules.h"
#include "game/state/Utils.h"
#include "game/state/prefs/CPlayerPrefs.h"
#include "framework/audio/Sound.h"
#include "framework/widgets/CExtension.h"
#include "framework/widgets/TrimNumberText.h"

#include "engine/core/GameObject.h"
#include "engine/format/Rounding.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Vantorel {

namespace {

constexpr float PAIR_X = 105.0f; // the two pictures alone, side by side, room for their captions
constexpr float WIDE_X = 200.0f; // the two pictures leaving the middle free

bool PaysRubies(BonusType type)
{
    // Park_Airline_Ruby pays rubies in addition to its place and slot, so ClaimClick may handle
    // both for one reward.
    return type == BonusType::Ruby || type == BonusType::Park_Airline_Ruby;
}

void SetShown(engine::GameObject* item, bool shown)
{
    if (item != nullptr) {
        item->SetActive(shown);
    }
}

void PlaceAt(engine::GameObject* item, float x)
{
    if (item != nullptr) {
        item->SetLocalPosition({x, 0.0f, 0.0f});
    }
}

void SetNumber(engine::Text* text, int number)
{
    if (text != nullptr) {
        CExtension::SetText(*text, std::to_string(number));
    }
}

// The format with its "{n}" replaced by the shortened number.
void SetAmount(engine::Text* text, const std::string& format, int number)
{
    constexpr std::string_view MARK = "{n}";
    if (text == nullptr) {
        return;
    }
    std::string shown = format;
    // Only the first mark is replaced; a format without one is shown as it stands, with no amount.
    if (const auto at = shown.find(MARK); at != std::string::npos) {
        shown.replace(at, MARK.size(), TrimNumberText::Trim(std::to_string(number)));
    }
    text->text = std::move(shown);
}

} // namespace

LevelUpBonus::Reward LevelUpBonus::RewardOf(int newLevel)
{
    // A level below 2 cannot be new; it reads the first row rather than
    // indexing before the table.
    const long long row = std::max(0LL, static_cast<long long>(newLevel) - 2);
    // The two arrays are parallel, row 0 being level 2: level 5 reads row 3 of both. They must
    // keep the same length, as only the first one's size is tested.
    if (row < static_cast<long long>(Const::LEVEL_BONUS.size())) {
        const auto i = static_cast<std::size_t>(row);
        return {Const::LEVEL_BONUS[i], Const::LEVEL_BONUS_VALUE[i]};
    }
    // Reached only by levels beyond the table. If 31 and 32 lie there, 2 rubies per odd level make
    // level 31 pay 62 rubies, and 100 coins per even level less 500 make level 32 pay 2700 coins.
    const PastTableRewards& past = GameTables::Levels().Get().pastTheTable;
    if (newLevel % 2 != 0) {
        return {BonusType::Ruby, engine::format::SaturatingToInt(past.rubiesPerOddLevel * newLevel)};
    }
    return {BonusType::Coin,
            engine::format::SaturatingToInt(newLevel * past.coinsPerEvenLevel - past.coinsLessOnEvenLevels)};
}

void LevelUpBonus::ShowLevelUpBonus(int newLevel)
{
    Sound::PlayEffect(Sound::Others::LevelUp, 1.0f);
    const Reward reward = RewardOf(newLevel);
    level = newLevel;
    type = reward.type;
    value = reward.value;
    // Both amounts are written whatever the type, so neither text keeps the number of an earlier
    // reward.
    SetAmount(coinTxt, coinFormat, value);
    SetAmount(rubyTxt, rubyFormat, value);
    SetNumber(levelTxt, newLevel);

    SetShown(parkItem, AddsPlace(type));
    SetShown(airlineItem, AddsPlace(type));
    SetShown(coinItem, type == BonusType::Coin);
    SetShown(rubyItem, PaysRubies(type));

    // Park_Airline shows no ruby picture, so the pair stands close, at -105 and 105. With rubies
    // it moves out to -200 and 200, leaving the middle to them.
    const float x = type == BonusType::Park_Airline ? PAIR_X : WIDE_X;
    PlaceAt(airlineItem, -x);
    PlaceAt(parkItem, x);
}

void LevelUpBonus::ClaimClick()
{
    // Always exactly one place and one slot; the amount is the ruby part only.
    const std::optional<Currency> currency = PaysRubies(type)            ? std::optional(Currency::Ruby)
                                             : type == BonusType::Coin ? std::optional(Currency::Coin)
                                                                       : std::nullopt;
    // A place is requested only when there is a home scene to show it. The branch below uses home
    // without a test and relies on addedPlace being set only after such a request.
    const LevelClaim claimed = ClaimLevel(level, AddsPlace(type) && home != nullptr, currency, value);
    if (claimed.addedPlace) {
        // The new slot is spawned first so that the position and state updates that follow include
        // it; the parking place below keeps the same order.
        if (home->slotManager != nullptr) {
            home->slotManager->SpawnASlot();
            home->slotManager->UpdatePosition();
            home->slotManager->UpdateState();
        }
        if (home->parkingManager != nullptr) {
            (void)home->parkingManager->SpawnNewPlace();
            home->parkingManager->UpdatePlacePosition();
        }
        home->MarkLayoutChanged();
    }
    CPlayerPrefs::RequestSave(); // paid exactly once, however the app ends next
    // For plain Park_Airline the currency is empty and no number rises. Otherwise the number
    // starts before CloseBonus, while the panel is still open around the text it rises from.
    if (currency) {
        FloatingNumbers::RiseOver(*currency == Currency::Ruby ? rubyTxt : coinTxt, value);
    }
    if (home != nullptr) {
        home->CloseBonus();
    }
}

void LevelUpBonus::DeclareFields(engine::FieldList& fields)
{
    fields.Field("parkItem", &LevelUpBonus::parkItem)
        .Field("airlineItem", &LevelUpBonus::airlineItem)
        .Field("coinItem", &LevelUpBonus::coinItem)
        .Field("rubyItem", &LevelUpBonus::rubyItem)
        .Field("levelTxt", &LevelUpBonus::levelTxt)
        .Field("coinTxt", &LevelUpBonus::coinTxt)
        .Field("rubyTxt", &LevelUpBonus::rubyTxt)
        .Field("coinFormat", &LevelUpBonus::coinFormat)
        .Field("rubyFormat", &LevelUpBonus::rubyFormat)
        .Operation("ClaimClick", &LevelUpBonus::ClaimClick);
}

} // namespace Vantorel
