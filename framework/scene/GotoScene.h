#pragma once

#include "engine/core/Component.h"
#include "engine/core/Input.h"

#include <optional>

namespace Vantorel {

// Changes scene when asked, or on a key when no dialog is open.
// Subclasses derive engine::Behaviour<Derived, GotoScene>.
class GotoScene : public engine::Behaviour<GotoScene> {
public:
    int sceneIndex = 0;
    bool useScreenFader = false;
    bool useKeyCode = false;
    std::optional<engine::Key> keyCode; // empty: no key

    // Load sceneIndex, faded when useScreenFader.
    virtual void LoadScene();

    void Update() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
