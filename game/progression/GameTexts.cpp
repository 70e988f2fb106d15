/*
 * Holds the single shared instance of the player texts and the rule they must pass. GameTextsFile
 * builds it on the first call and hands later callers the same object.
 */
#include "game/progression/GameTexts.h"

#include <utility>

namespace Vantorel {

void CheckData(const GameTexts& texts, engine::DataCheck& check)
{
    // Kept by hand: a text added to GameTexts goes unchecked until it gets a row here.
    const std::pair<const char*, const std::string*> fields[] = {
        {"/notEnoughCoins", &texts.notEnoughCoins},
        {"/notEnoughRubies", &texts.notEnoughRubies},
        {"/notEnoughSpeedCoins", &texts.notEnoughSpeedCoins},
        {"/noParkingSpace", &texts.noParkingSpace},
        {"/runwayFull", &texts.runwayFull},
        {"/planeFlying", &texts.planeFlying},
        {"/videoClosedEarly", &texts.videoClosedEarly},
        {"/videoWait", &texts.videoWait},
    };
    for (const auto& [pointer, text] : fields) {
        check.Require(!text->empty(), pointer, "must not be empty");
    }
}

engine::DataFile<GameTexts>& GameTextsFile()
{
    static engine::DataFile<GameTexts> file("data/texts.json");
    return file;
}

} // namespace Vantorel
