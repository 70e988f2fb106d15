#pragma once

#include "framework/audio/Music.h"

#include "engine/core/Component.h"

#include <string>

namespace engine {
class GameObject;
}

namespace Vantorel {

// The base of every scene controller: it creates the persistent root object
// once per run, switches the preference facade to its cipher, counts the
// entries into its scene, flushes the store and starts the scene's music.
class BaseController : public engine::Component {
public:
    engine::GameObject* gameMaster = nullptr; // template of the persistent root object
    std::string sceneName;
    Music::Type music = Music::Type::None;
    int numofEnterScene = 0;

    // Create the root object once per run, turn on the cipher, count this entry.
    void Awake() override;
    // Flush the store, then ask for the scene's music.
    void Start() override;
    // Log and flush; on resume also ask for an interstitial half a second later.
    void OnApplicationPause(bool paused) override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
