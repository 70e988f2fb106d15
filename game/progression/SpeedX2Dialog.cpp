/*
 * Sells boost time for rubies and shows how much is left. The price, the seconds bought and the
 * length of the full bar are read from the economy table, so the text, the button's look and the
 * purchase follow the same terms. ShowDialog writes the price once, while FixedUpdate keeps the
 * time and the button current.
 */
#include "game/progression/SpeedX2Dialog.h"

#include "game/progression/AchievementsController.h"
#include "game/progression/GameTables.h"
#include "game/progression/SkyfleetAchievements.h"
#include "game/state/CurrencyController.h"
#include "game/state/Rules.h"
#include "game/progression/Refusals.h"
#include "game/state/Utils.h"

#include "framework/audio/Sound.h"
#include "framework/toast/Toast.h"
#include "framework/widgets/CExtension.h"

#include "engine/format/Rounding.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Vantorel {

int SpeedX2Dialog::Cost() { return GameTables::Economy().Get().boost.rubies; }
int SpeedX2Dialog::BuyTime() { return GameTables::Economy().Get().boost.seconds; }
float SpeedX2Dialog::FullBarSeconds() { return GameTables::Economy().Get().boost.fullBarSeconds; }

void SpeedX2Dialog::DeclareFields(engine::FieldList& fields)
{
    fields.Field("timer", &SpeedX2Dialog::timer)
        .Field("progress", &SpeedX2Dialog::progress)
        .Field("price", &SpeedX2Dialog::price)
        .Field("buyLook", &SpeedX2Dialog::buyLook)
        .Operation("BuySpeedX2", &SpeedX2Dialog::BuySpeedX2);
}

std::string SpeedX2Dialog::PriceText()
{
    const int rubies = COST;
    const int seconds = BUY_TIME;
    const auto count = [](int n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    // Whole minutes are told as minutes, anything else as seconds: 120 gives "2 more minutes", 60
    // "1 more minute" and 90 "90 more seconds".
    const std::string time = seconds % 60 == 0 ? count(seconds / 60, "more minute", "more minutes")
                                               : count(seconds, "more second", "more seconds");
    return count(rubies, "ruby", "rubies") + " for " + time;
}

void SpeedX2Dialog::ShowDialog()
{
    if (price != nullptr) {
        price->text = PriceText();
    }
    UpdateTime();
}

void SpeedX2Dialog::FixedUpdate()
{
    UpdateTime();
    const int cost = COST;
    // The look is worked out again only when the watch reports a move, unlike the time, which is
    // redrawn at each step.
    if (watch.Moved(cost)) {
        CExtension::SetRefusedLook(buyLook, BoostRefusal(cost) != Refusal::None);
    }
}

void SpeedX2Dialog::UpdateTime()
{
    const float remaining = Utils::GetSpeedX2RemainingTime();
    if (timer != nullptr) {
        CExtension::SetTimeText(*timer, "", engine::format::TruncateToInt(remaining));
    }
    if (progress == nullptr) {
        return;
    }
    if (auto* rect = progress->GetComponent<engine::RectTransform>()) {
        const float full = CExtension::FullBarWidth(progress->Object());
        // The share is capped at 1, so time beyond the full bar does not stretch it. With a full
        // width of 400 and 240 full-bar seconds, 60 seconds left give 100. The height stays as it
        // is.
        rect->SetSize({full * std::min(1.0f, remaining / FULL_BAR_SECONDS), rect->Size().y});
    }
}

void SpeedX2Dialog::BuySpeedX2()
{
    // Played before the outcome is known, so a refused purchase sounds too.
    Sound::PlayEffect(Sound::Others::Buy, 1.0f);
    const BoostPurchase bought = BuyBoost(COST, BUY_TIME);
    if (!bought.Done()) {
        TellRefusal(bought.refusal);
        return;
    }
    // Reached only by a completed purchase, so refusals never count towards an achievement.
    AchievementsController::Record(PlayEvent::Boost);
    UpdateTime();
}

} // namespace Vantorel
