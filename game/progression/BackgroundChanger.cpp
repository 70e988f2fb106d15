/*
 * Chooses a picture once, in Start, from the level number named by levelSource, and writes it to
 * whichever targets are set. A level that changes later does not alter the picture, because
 * nothing here runs again.
 */
#include "game/progression/BackgroundChanger.h"

#include "game/state/Utils.h"

#include "framework/scene/LevelController.h"

#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"

#include <cstddef>

namespace Vantorel {

void BackgroundChanger::DeclareFields(engine::FieldList& fields)
{
    fields.Field("image", &BackgroundChanger::image)
        .Field("spriteRenderer", &BackgroundChanger::spriteRenderer)
        .Sprite("sprites", &BackgroundChanger::sprites)
        .Field("levelIndexes", &BackgroundChanger::levelIndexes)
        .Enum("levelSource", &BackgroundChanger::levelSource,
              {{"CurrentLevel", LevelSource::CurrentLevel}, {"PlayerLevel", LevelSource::PlayerLevel}});
}

int BackgroundChanger::GetLevelIndex(int level) const
{
    // Testing before the decrement lets the unsigned index stop at 0 without wrapping. With first
    // levels 1, 5 and 10, level 7 fails against 10, reaches 5 and gives index 1.
    for (std::size_t i = levelIndexes.size(); i-- > 0;) {
        if (level >= levelIndexes[i]) {
            return static_cast<int>(i);
        }
    }
    // An empty table, or a level below all the entries, falls back to the first picture.
    return 0;
}

void BackgroundChanger::Start()
{
    const int level =
        levelSource == LevelSource::PlayerLevel ? Utils::GetPlayerLevel() : LevelController::GetCurrentLevel();
    const auto index = static_cast<std::size_t>(GetLevelIndex(level));
    // A table longer than the pictures (an authoring slip) keeps the picture as it is.
    if (index >= sprites.size()) {
        return;
    }
    if (image != nullptr) {
        image->sprite = sprites[index];
    }
    if (spriteRenderer != nullptr) {
        spriteRenderer->sprite = sprites[index];
    }
}

} // namespace Vantorel
