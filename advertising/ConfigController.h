#pragma once

#include "advertising/GameConfig.h"

#include "engine/core/Component.h"

#include <string>

namespace Vantorel {

// Holds the game configuration record for everyone to read.
class ConfigController final : public engine::Behaviour<ConfigController> {
public:
    GameConfig config;
    // The latest controller created, or nullptr.
    static ConfigController* instance;

    // The record of the current instance (an empty record when there is none).
    [[nodiscard]] static GameConfig& Config();
    // The record's preference key; the record is never stored, so nothing reads it.
    [[nodiscard]] static std::string KeyPref() { return "game_config"; }

    // Becomes the instance, replacing any earlier one.
    void Awake() override;
    // Clears instance when it is this one.
    void OnDestroy() override;
    // "config": the data file the record is read from ("config" is assets/data/config.json).
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
