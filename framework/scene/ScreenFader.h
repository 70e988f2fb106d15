#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"

#include <functional>

namespace Vantorel {

// Covers the screen before a scene change and uncovers the new scene. Sits
// on the persistent root object so it hears the new scene load.
class ScreenFader final : public engine::Behaviour<ScreenFader> {
public:
    using Action = std::function<void()>;

    // Time given to each fade animation.
    static constexpr float DURATION = 0.37f;
    static constexpr const char* FADE_OUT = "fade_out";
    static constexpr const char* FADE_IN = "fade_in";
    static constexpr const char* STATE_OUT = "ScreenFader_Out";

    static ScreenFader* instance;

    engine::Animator* animator = nullptr; // found on the same object when unset
    engine::Image* image = nullptr;       // full-screen; also blocks touches while on

    // Cover the screen; onComplete (when set) runs once it is covered.
    void FadeOut(Action onComplete);
    // Uncover the screen; the image goes off, then onComplete (when set) runs.
    void FadeIn(Action onComplete);
    // Cover the screen, then load the scene with that build index.
    void GotoScene(int sceneIndex);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    void OnSceneLoaded();

    engine::Subscription sceneLoaded;
};

} // namespace Vantorel
