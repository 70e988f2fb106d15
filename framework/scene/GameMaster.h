#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

// Marks the persistent root object: the first one registers and survives
// scene loads; any later copy destroys itself before its siblings wake.
// Must be the first component of the root object for that to hold.
class GameMaster final : public engine::Behaviour<GameMaster> {
public:
    static GameMaster* instance;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace Vantorel
