#pragma once

#include "advertising/GameConfig.h"

#include "engine/core/Component.h"

#include <string>

namespace Vantorel {

// Holds the game configuration record for everyone to read.
class ConfigController final : public engine::Behaviour<ConfigController> {
public:
    GameConfig config;
    static ConfigController* instance;

    // The record of the current instance (an empty record when there is none).
    [[nodiscard]] static GameConfig& Config();
    [[nodiscard]] static std::string KeyPref() { return "game_config"; }

    void Awake() override;
    void OnDestroy() override;
};

} // namespace Vantorel
