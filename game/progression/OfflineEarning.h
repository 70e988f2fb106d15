#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

class HomeController;

class TrimNumberText;

// The welcome-back panel: what the flying planes earned while the game was
// away, paid in coins when the player claims it.
class OfflineEarning final : public engine::Behaviour<OfflineEarning> {
public:
    // The home scene it serves, handed over by the home controller when it wakes.
    HomeController* home = nullptr;
    TrimNumberText* valueTxt = nullptr;
    int value = 0; // the amount last shown; paid on claim

    // The coins `seconds` away pay at `perSecond` and a rate in percent:
    // seconds × perSecond in 64 bits, then × rate ÷ 100 in double, truncated;
    // never negative, the int maximum at most.
    [[nodiscard]] static int Earning(int seconds, int perSecond, float ratePercent);

    // Computes and shows the coins earned while away for `time` seconds.
    void ShowEarning(int time);
    // The claim button: pays `value` coins and closes the panel.
    void ClaimClick();

    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
