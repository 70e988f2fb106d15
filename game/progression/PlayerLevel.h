#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}

namespace Vantorel {

// The player's level badge and experience bar on the home screen.
class PlayerLevel final : public engine::Behaviour<PlayerLevel> {
public:
    static constexpr float BAR_WIDTH = 155.0f;
    static constexpr float BAR_HEIGHT = 35.0f;

    engine::Text* levelTxt = nullptr;
    engine::Image* levelProgress = nullptr;

    // Shows the stored level and settles any surplus left from last time.
    void Start() override;
    // Adds experience; gains at most one level per call, the surplus stays.
    void UpdateProgress(int point);
    // Raises the stored level by one and asks the home screen for its reward.
    void LevelUp();

    void VisitRefs(engine::RefVisitor& visit) override;
};

} // namespace Vantorel
