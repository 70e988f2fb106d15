/*
 * Turns a refused action into words for the player: TellRefusal looks the text up through
 * RefusalText and hands it to the toast, and stays silent when there is no text or no toast.
 */
#include "game/progression/Refusals.h"

#include "game/progression/GameTexts.h"

#include "framework/toast/Toast.h"

namespace Vantorel {

namespace {
constexpr float TOAST_SECONDS = 2.0f;
} // namespace

const std::string* RefusalText(Refusal refusal)
{
    const GameTexts& texts = Texts();
    switch (refusal) {
    case Refusal::NotEnoughCoins:
        return &texts.notEnoughCoins;
    case Refusal::NotEnoughSpeedCoins:
        return &texts.notEnoughSpeedCoins;
    case Refusal::NotEnoughRubies:
        return &texts.notEnoughRubies;
    case Refusal::NoParkingSpace:
        return &texts.noParkingSpace;
    case Refusal::RunwayFull:
        return &texts.runwayFull;
    case Refusal::PlaneFlying:
        return &texts.planeFlying;
    // Named one by one instead of under a default, so a compiler that checks switches can point
    // out a newly added refusal.
    case Refusal::None:
    case Refusal::UnknownPlane:
    case Refusal::NotForSale:
    case Refusal::PlaceBusy:
        return nullptr;
    }
    // Reached only by a value outside the cases above.
    return nullptr;
}

void TellRefusal(Refusal refusal)
{
    const std::string* text = RefusalText(refusal);
    if (text != nullptr && Toast::instance != nullptr) {
        Toast::instance->ShowMessage(*text, TOAST_SECONDS);
    }
}

} // namespace Vantorel
