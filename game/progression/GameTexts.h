#pragma once

#include "engine/persist/DataFile.h"

#include <string>

namespace Vantorel {

// assets/data/texts.json: what the game tells the player when it refuses an
// action or holds a reward back.
struct GameTexts final {
    std::string notEnoughCoins;
    std::string notEnoughRubies;
    std::string notEnoughSpeedCoins;
    std::string noParkingSpace;
    std::string runwayFull;
    std::string planeFlying;
    std::string videoClosedEarly; // a rewarded video closed before its end
    std::string videoWait;        // the free rubies wait; "{time}" stands for the MM:SS left
};
SKYFLEET_JSON_RECORD(GameTexts, notEnoughCoins, notEnoughRubies, notEnoughSpeedCoins, noParkingSpace, runwayFull,
                     planeFlying, videoClosedEarly, videoWait)

// No text empty.
void CheckData(const GameTexts& texts, engine::DataCheck& check);

// assets/data/texts.json, read when first used.
[[nodiscard]] engine::DataFile<GameTexts>& GameTextsFile();

// The texts in use.
[[nodiscard]] inline const GameTexts& Texts()
{
    return GameTextsFile().Get();
}

} // namespace Vantorel
