#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/LoopClock.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Graphic;

// A per-object state machine authored as data. It starts in the
// controller's default state when its object wakes, applies the current
// state's tracks every frame, and follows trigger, bool and end-of-clip
// transitions. Tracks are relative to the pose the object had when the state
// was entered; leaving a state restores that pose for what it animated.
// When code moves, scales or fades the object while a state animates it, the
// new value becomes the pose the tracks are relative to.
// Triggers and bools set while the object is inactive are kept; Play is
// ignored then. Each activation after the first restarts the default state.
// An animator given its controller after it woke starts the default state on
// its first update.
class Animator final : public Behaviour<Animator> {
public:
    Animator() = default;
    // A copy keeps the controller only: it starts afresh in the default state.
    Animator(const Animator& other);

    std::shared_ptr<const AnimatorController> controller;

    // Jump to a state and play it from its start (unknown names are ignored).
    void Play(std::string_view state);
    // Set a trigger; it stays set until a transition consumes it or it is reset.
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    // Set or read a bool parameter (false until set).
    void SetBool(std::string_view name, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    // The current state's name on layer 0.
    [[nodiscard]] const std::string& CurrentStateName() const { return current; }
    [[nodiscard]] bool IsInState(std::string_view state) const { return current == state; }
    // Seconds spent in the current state.
    [[nodiscard]] float StateTime() const { return static_cast<float>(stateTime); }
    // The clip length of a state (0 for unknown states).
    [[nodiscard]] float ClipLength(std::string_view state) const;

    void Awake() override;
    void OnEnable() override;
    // Most animators rest (a state without tracks, its clip over or looping,
    // no transition able to fire): then a frame only counts the state's
    // time, and that much sits inline in the frame loop.
    void Update() override
    {
        if (resting && lookedUpIn == controller) {
            stateTime += clock->deltaTime;
            return;
        }
        Step();
    }
    // "controller": the name of a controller in assets/animations.
    static void DeclareFields(FieldList& fields);

private:
    struct GraphicPose {
        const Graphic* graphic = nullptr; // compared, never followed: it may be gone
        float base = 1.0f;
        float written = 1.0f;
    };
    static constexpr std::size_t NO_POSE = static_cast<std::size_t>(-1);
    struct FoundGraphic {
        Graphic* graphic = nullptr;
        std::size_t pose = NO_POSE; // its entry in baseAlphas, once looked up
    };

    // The whole of an update, for an animator not resting.
    void Step();
    void Enter(const std::string& state);
    // Something a transition tests has changed.
    void Unsettle() const
    {
        transitionsSettled = false;
        resting = false;
    }
    void Apply() { Apply(State()); }
    // `state` is the current one (State()).
    void Apply(const AnimatorState* state);
    // Take the first transition whose condition holds; whether one was taken.
    bool TakeTransition();
    void EndClip(const AnimatorState& state);
    void Follow();
    void Restore();
    // The graphics on the object and below it, gathered again only when that subtree changed.
    void FindGraphics();
    [[nodiscard]] std::vector<GraphicPose>::iterator FindPose(const Graphic* graphic);
    // The current state, looked up once per state entered (or controller
    // put in its place), not every frame.
    [[nodiscard]] const AnimatorState* State() const { return lookedUpIn == controller ? currentState : LookUpState(); }
    const AnimatorState* LookUpState() const;
    void ApplyTracks(const AnimatorState& state);

    // What a resting update reads comes first, beside the controller: one
    // cache line for each of the many animators at rest.
    // The state named current in the controller it was looked up in, kept
    // alive so that a controller put in its place is noticed.
    mutable std::shared_ptr<const AnimatorController> lookedUpIn;
    double stateTime = 0.0; // double: a looping state may run for days
    // The world's clock, taken by every update that is not a rest (an
    // object never changes worlds): a rest reads it without two loads on the way.
    const Time* clock = nullptr;
    // An update would only add to stateTime until the state is entered anew,
    // the transitions are unsettled, the animator wakes or is switched on, or
    // another controller is put in place (seen by lookedUpIn; a controller
    // itself never changes).
    mutable bool resting = false;
    mutable const AnimatorState* currentState = nullptr;
    std::string current;
    LoopClock loopClock;
    std::vector<std::string> triggers;
    std::vector<std::pair<std::string, bool>> bools;
    // The pose the current state's tracks are relative to.
    Vec3 baseScale{1, 1, 1};
    Vec3 basePosition;
    float baseRotation = 0.0f;
    std::vector<GraphicPose> baseAlphas; // every graphic the state has faded
    std::vector<FoundGraphic> graphics;
    std::uint64_t graphicsVersion = 0; // the object's tree version they were gathered at
    bool graphicsFound = false;
    // What the current state last wrote, to notice code changing it meanwhile.
    Vec3 writtenScale;
    Vec3 writtenPosition;
    float writtenRotation = 0.0f;
    float scaleFactor = 1.0f;
    Vec2 offset;
    float rotationOffset = 0.0f;
    float alphaFactor = 1.0f;
    bool wroteScale = false;
    bool wrotePosition = false;
    bool wroteRotation = false;
    bool wroteAlpha = false;
    bool enabledBefore = false;
    bool clipEnded = false;
    bool awaitingUpdate = true; // woken or switched on, not updated since
    bool enteredEarly = false;  // a trigger was taken before the first update
    // No transition held when they were last gone through, and nothing they
    // test (the state, the controller, a trigger or a bool) has changed since.
    mutable bool transitionsSettled = false;
};

} // namespace engine
