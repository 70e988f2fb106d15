#include "game/progression/OfflineEarning.h"

#include "game/field/HomeController.h"
#include "game/field/RunSlotManager.h"
#include "game/progression/AchievementsController.h"
#include "game/progression/FloatingNumbers.h"
#include "game/progression/SkyfleetAchievements.h"
#include "game/state/CurrencyController.h"
#include "game/state/Rules.h"

#include "advertising/ConfigController.h"
#include "framework/widgets/TrimNumberText.h"

#include "engine/format/Rounding.h"

#include <string>

namespace Vantorel {

namespace {


} // namespace

void OfflineEarning::DeclareFields(engine::FieldList& fields)
{
    fields.Field("valueTxt", &OfflineEarning::valueTxt).Operation("ClaimClick", &OfflineEarning::ClaimClick);
}

int OfflineEarning::Earning(int seconds, int perSecond, float ratePercent)
{
    // Years away at a high earning overflow 32 bits; 64 bits hold any pair of
    // ints. The share is worked out in floats, as every sum of money is:
    // 1661 s at 4050 a second is 672704 (672705 in doubles).
    const long long earned = static_cast<long long>(seconds) * perSecond;
    const float paid = static_cast<float>(earned) * ratePercent / 100.0f;
    if (!(paid > 0.0)) {
        return 0; // a clock set back, nothing flying, or a rate that is no number
    }
    return engine::format::SaturatingToInt(paid);
}

void OfflineEarning::ShowEarning(int time)
{
    const int perSecond = home != nullptr && home->slotManager != nullptr ? home->slotManager->EarningPerSec() : 0;
    value = Earning(time, perSecond, ConfigController::Config().offlineEarningRate);
    if (valueTxt != nullptr) {
        valueTxt->SetText(std::to_string(value));
    }
}

void OfflineEarning::ClaimClick()
{
    (void)Pay(Currency::Coin, static_cast<double>(value));
    FloatingNumbers::RiseOver(valueTxt, value);
    AchievementsController::Record(PlayEvent::OfflineClaim);
    if (home != nullptr) {
        home->CloseOffEarning();
    }
}

} // namespace Vantorel
