#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}

namespace Vantorel {

struct Achievement;

// One row of the career's achievements tab: what to do, how far it is, what
// it pays, a Collect button once the goal is reached and a mark once the
// reward is collected.
class AchievementItem final : public engine::Behaviour<AchievementItem> {
public:
    engine::Text* description = nullptr;
    engine::Text* progressTxt = nullptr; // "3 / 10"
    engine::Image* progressBar = nullptr; // filled from the left as the steps are
    engine::Text* rewardTxt = nullptr;
    engine::Image* rewardIcon = nullptr;
    std::string coinSprite;
    std::string rubySprite;
    engine::Button* collectBtn = nullptr;       // shown once unlocked, until collected
    engine::GameObject* collectedMark = nullptr; // shown once collected

    // Name of the collect button, followed by the achievement's id.
    static constexpr const char* COLLECT_BUTTON = "Collect_";

    // Show this achievement; the collect button is named for it.
    void Show(const Achievement& achievement);
    // The achievement shown.
    [[nodiscard]] const std::string& Id() const { return id; }
    // The collect button: the tab this row belongs to collects its reward.
    void OnCollectClick();

    static void DeclareFields(engine::FieldList& fields);

private:
    std::string id;
};

} // namespace Vantorel
