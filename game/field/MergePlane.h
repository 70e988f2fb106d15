#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Image;
class Text;
}

namespace Vantorel {

class HomeController;

// The panel announcing a newly unlocked plane level.
class MergePlane final : public engine::Behaviour<MergePlane> {
public:
    // The home scene it serves, handed over by the home controller when it wakes.
    HomeController* home = nullptr;
    engine::Image* left = nullptr;
    engine::Image* right = nullptr;
    engine::Image* hide = nullptr;
    engine::Image* center = nullptr;
    std::vector<std::string> hideSprites; // by plane index
    std::vector<std::string> showSprites; // by plane index
    engine::Animator* anim = nullptr;
    engine::Text* nameTxt = nullptr;    // the new kind's name
    engine::Text* earningTxt = nullptr; // what a lap of it pays now, shortened

    // Show the two merged planes of fromIndex and the new one with its name
    // and lap pay (the panel is already visible); indexes without a sprite
    // leave that picture as it is, a kind beyond the data files its texts.
    void ShowMergePlane(int fromIndex);

    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
