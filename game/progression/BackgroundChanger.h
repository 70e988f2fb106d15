#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class SpriteRenderer;
}

namespace Vantorel {

// Picks a background picture by a level number when it starts: the last
// picture whose first level the number has reached.
class BackgroundChanger final : public engine::Behaviour<BackgroundChanger> {
public:
    // Which level number picks the picture.
    enum class LevelSource {
        CurrentLevel, // the framework's "current_level"
        PlayerLevel,  // the player's level ("player_level")
    };

    // The picture goes to whichever of the two is set (a UI image or a world sprite).
    engine::Image* image = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    std::vector<std::string> sprites;
    std::vector<int> levelIndexes; // first level of each picture, ascending
    LevelSource levelSource = LevelSource::CurrentLevel;

    // The picture for a level: from the last entry back, the first whose
    // first level the level has reached; 0 when none.
    [[nodiscard]] int GetLevelIndex(int level) const;

    // Shows the picture of the level number.
    void Start() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
