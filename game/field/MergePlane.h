#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Image;
}

namespace Vantorel {

// The panel announcing a newly unlocked plane level.
class MergePlane final : public engine::Behaviour<MergePlane> {
public:
    engine::Image* left = nullptr;
    engine::Image* right = nullptr;
    engine::Image* hide = nullptr;
    engine::Image* center = nullptr;
    std::vector<std::string> hideSprites; // by plane index
    std::vector<std::string> showSprites; // by plane index
    engine::Animator* anim = nullptr;

    // Show the two merged planes of fromIndex and the new one (the panel is
    // already visible); indexes without a sprite leave that picture as it is.
    void ShowMergePlane(int fromIndex);

    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
