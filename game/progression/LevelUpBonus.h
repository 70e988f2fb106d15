#pragma once

#include "game/progression/BonusType.h"

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}

namespace Vantorel {

class HomeController;

// The panel that shows and pays the reward of a new player level.
class LevelUpBonus final : public engine::Behaviour<LevelUpBonus> {
public:
    // The home scene it serves, handed over by the home controller when it wakes.
    HomeController* home = nullptr;
    struct Reward final {
        BonusType type = BonusType::Coin;
        int value = 0;
        friend bool operator==(const Reward&, const Reward&) = default;
    };

    engine::GameObject* parkItem = nullptr;
    engine::GameObject* airlineItem = nullptr;
    engine::GameObject* coinItem = nullptr;
    engine::GameObject* rubyItem = nullptr;
    engine::Text* levelTxt = nullptr;
    engine::Text* coinTxt = nullptr;
    engine::Text* rubyTxt = nullptr;
    // How the amounts read; "{n}" stands for the amount, shortened.
    std::string coinFormat = "{n}";
    std::string rubyFormat = "{n}";
    int value = 0;
    BonusType type = BonusType::Coin;
    // The new level being shown (0 before the first).
    int level = 0;

    // The reward of a new level: the fixed table up to 21, then the rule
    // (even: coins, odd: rubies); amounts saturate instead of overflowing.
    [[nodiscard]] static Reward RewardOf(int newLevel);

    // Fills the panel for newLevel (the panel is already visible).
    void ShowLevelUpBonus(int newLevel);
    // Pays the shown reward, ends its wait in the store in the same flush,
    // and closes the panel.
    void ClaimClick();

    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
