/*
 * Gives the rest of the game one place to read its configuration. The record is filled through the
 * "config" field, Awake publishes the controller, and Config hands out a reference to its record,
 * or to a blank one when no controller is current.
 */
#include "advertising/ConfigController.h"

#include "engine/persist/DataFile.h"

#include <optional>
#include <string>
#include <utility>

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
    // These calls share one static record, so this also blanks a reference kept from an earlier
    // call.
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

void ConfigController::DeclareFields(engine::FieldList& fields)
{
    fields.Resource<ConfigController, GameConfig>(
        "config", &ConfigController::config, [](const std::string& name, std::string& error) -> std::optional<GameConfig> {
            // "config" becomes data/config.json; a separator or ".." is refused so that the name
            // cannot lead out of the data folder.
            if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) {
                error = "a data file is named by a plain file name";
                return std::nullopt;
            }
            auto read = engine::ReadAssetData<GameConfig>("data/" + name + ".json");
            if (!read.value) {
                error = read.error.Message();
            }
            return std::move(read.value);
        });
}

} // namespace Vantorel
