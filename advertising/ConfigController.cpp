#include "advertising/ConfigController.h"

namespace Vantorel {

ConfigController* ConfigController::instance = nullptr;

GameConfig& ConfigController::Config()
{
    if (instance != nullptr) {
        return instance->config;
    }
    // Without a controller (tools, tests) readers see zeros and empty ids
    // instead of crashing; reset so nothing written to it lingers.
    static GameConfig empty;
    empty = GameConfig{};
    return empty;
}

void ConfigController::Awake()
{
    instance = this;
}

void ConfigController::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

} // namespace Vantorel
