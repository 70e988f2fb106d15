#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}

namespace Vantorel {

class HomeController;

// The player's level badge and experience bar on the home screen.
class PlayerLevel final : public engine::Behaviour<PlayerLevel> {
public:
    // The home scene it serves, handed over by the home controller when it wakes.
    HomeController* home = nullptr;
    engine::Text* levelTxt = nullptr;
    // The bar's fill; it is full at the width of the bar it sits in.
    engine::Image* levelProgress = nullptr;

    // Shows the stored level, offers again every reward still waiting for
    // its claim, and settles any surplus left from last time.
    void Start() override;
    // Adds experience; gains at most one level per call, the surplus stays.
    // With no points (the start-up call) only a readable threshold levels up.
    void UpdateProgress(int point);
    // Raises the stored level by one, keeps its reward as waiting and asks
    // the home screen to offer it.
    void LevelUp();

    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
