#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace Vantorel {

// The ruby dialog's own part: it says how many rubies one rewarded video
// pays. Its watch button and countdown are a RewardedVideoGroup, the payment
// a RewardedVideoCallBack; the home controller shows and hides it.
class RubyShopDialog final : public engine::Behaviour<RubyShopDialog> {
public:
    engine::Text* rewardValueText = nullptr;

    // Writes rewardedVideoAmount into rewardValueText.
    void Start() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
