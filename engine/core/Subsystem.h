#pragma once

namespace engine {

class GameObject;

// A world-wide service with hooks into the frame loop (physics, tweens, UI
// input, the preference store). One instance of each type per world.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // First thing of every frame the app runs, before time moves on: the
    // place to hand over what arrived from outside the frame loop.
    virtual void BeginFrame(double /*deltaSeconds*/) {}
    // After the components' fixed update, once per fixed step.
    virtual void FixedStep() {}
    // After the components' update and the routines.
    virtual void Update() {}
    // After the components' late update.
    virtual void LateUpdate() {}
    // An object is about to be freed (its components' destroy hooks have run).
    virtual void ObjectDestroyed(GameObject& /*object*/) {}
    // A scene has been built and woken.
    virtual void SceneLoaded(int /*buildIndex*/) {}
    // The frame's work is done (what it destroyed is gone; a requested scene
    // change comes after this).
    virtual void FrameEnd() {}
    // Every component has heard that the app pauses (true) or resumes (false).
    virtual void AppPaused(bool /*paused*/) {}
    // Every component has heard that the app quits.
    virtual void AppQuit() {}
};

} // namespace engine
