#pragma once

#include "engine/core/Camera.h"
#include "engine/core/Component.h"

namespace Vantorel {

// Gives its camera the zoom of another camera every frame.
class CopyCamera final : public engine::Behaviour<CopyCamera> {
public:
    engine::Camera* target = nullptr;
    bool copySize = false;
    engine::Camera* cam = nullptr; // its own camera, found when it starts

    void Start() override;
    void Update() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
