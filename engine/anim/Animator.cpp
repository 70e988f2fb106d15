#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Graphic.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A clip ends a hair early so that 30 frames of 1/60 s end a 0.5 s clip
// despite the rounding of the summed frame times.
constexpr float TIME_EPSILON = 1e-5f;

using Property = AnimationTrack::Property;

// The graphics on the object and below it, inactive ones too, in the order
// GetComponentsInChildren gives them.
template <class Found>
void CollectGraphics(const GameObject& object, std::vector<Found>& into)
{
    for (const auto& c : object.Components()) {
        if (auto* graphic = GameObject::As<Graphic>(c.get())) {
            into.push_back({graphic});
        }
    }
    for (const GameObject* child : object.Children()) {
        CollectGraphics(*child, into);
    }
}

float Sample(const AnimationTrack& track, float t)
{
    const auto& keys = track.keys;
    if (keys.empty()) {
        return 0.0f;
    }
    if (!(t > keys.front().time)) {
        return keys.front().value; // NaN too: never a walk past the last key
    }
    if (t >= keys.back().time) {
        return keys.back().value;
    }
    // A track has a handful of keys: walking them from the front costs less
    // than a binary search. The last key's time is beyond t, so it stops there.
    auto upper = keys.begin() + 1;
    while (!(t < upper->time)) {
        ++upper;
    }
    const auto& b = *upper;
    const auto& a = *(upper - 1);
    const float span = b.time - a.time;
    return span > 0.0f ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
}

// Where in its clip a state is after `elapsed` seconds.
float ClipTime(const AnimatorState& state, double elapsed, LoopClock& clock)
{
    if (!(state.length > 0.0f)) {
        return 0.0f;
    }
    return static_cast<float>(state.loop ? clock.Wrap(elapsed, state.length) : std::min(elapsed, static_cast<double>(state.length)));
}

Vec3 Times(Vec3 a, float f) { return {a.x * f, a.y * f, a.z * f}; }

template <class T>
T Derived(T now, float factor)
{
    // The code set a new value while the track held this factor: undo the factor.
    return factor != 0.0f ? now * (1.0f / factor) : now;
}

} // namespace

void Animator::DeclareFields(FieldList& fields)
{
    fields.Resource<Animator, std::shared_ptr<const AnimatorController>>(
        "controller", &Animator::controller,
        [](const std::string& name, std::string& error) -> std::optional<std::shared_ptr<const AnimatorController>> {
            auto loaded = LoadAnimatorController(name);
            if (!loaded) {
                error = "no animator controller \"" + name + "\" in assets/animations";
                return std::nullopt;
            }
            return loaded;
        });
}

Animator::Animator(const Animator& other) : Behaviour<Animator>(other), controller(other.controller) {}

const AnimatorState* Animator::LookUpState() const
{
    Unsettle(); // another state or controller
    lookedUpIn = controller;
    currentState = controller ? controller->FindState(current) : nullptr;
    return currentState;
}

void Animator::Awake()
{
    resting = false;
    awaitingUpdate = true;
    enteredEarly = false;
    current.clear();
    lookedUpIn.reset();
    currentState = nullptr;
    if (controller) {
        Enter(controller->defaultState);
        Apply();
    }
}

void Animator::OnEnable()
{
    if (enabledBefore && controller) {
        Enter(controller->defaultState);
        Apply();
    }
    enabledBefore = true;
    resting = false;
    awaitingUpdate = true;
    enteredEarly = false;
}

void Animator::Play(std::string_view state)
{
    if (!controller || !IsActiveAndEnabled() || controller->FindState(state) == nullptr) {
        return;
    }
    Enter(std::string(state));
    Apply();
}

void Animator::SetTrigger(std::string_view trigger)
{
    Unsettle();
    if (std::find(triggers.begin(), triggers.end(), trigger) == triggers.end()) {
        triggers.emplace_back(trigger);
    }
    // An object switched on during this frame's updates has its first update
    // only next frame: without taking the trigger now it would be drawn once
    // in its resting pose before the state it was sent to (a dialog flashing
    // at full size before it grows in).
    if (!awaitingUpdate || !controller || !IsActiveAndEnabled() || State() == nullptr) {
        return;
    }
    for (const auto& t : controller->transitions) {
        if (t.trigger == trigger && (t.from.empty() || t.from == current)) {
            ResetTrigger(trigger);
            Enter(t.to);
            Apply();
            enteredEarly = true;
            return;
        }
    }
}

void Animator::ResetTrigger(std::string_view trigger)
{
    Unsettle();
    std::erase(triggers, trigger);
}

void Animator::SetBool(std::string_view name, bool value)
{
    Unsettle();
    for (auto& [key, stored] : bools) {
        if (key == name) {
            stored = value;
            return;
        }
    }
    bools.emplace_back(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const
{
    for (const auto& [key, stored] : bools) {
        if (key == name) {
            return stored;
        }
    }
    return false;
}

float Animator::ClipLength(std::string_view state) const
{
    const AnimatorState* s = controller ? controller->FindState(state) : nullptr;
    return s != nullptr ? s->length : 0.0f;
}

void Animator::Step()
{
    if (!controller) {
        return;
    }
    const AnimatorState* state = State();
    if (state == nullptr) {
        Enter(controller->defaultState); // the controller came after waking, or changed
        state = State();
    }
    awaitingUpdate = false;
    // A state entered before this first update starts its clock here, as
    // one entered by this update would.
    clock = &GetWorld().GetTime(); // before any rest, which reads it
    if (enteredEarly) {
        enteredEarly = false;
    } else {
        stateTime += clock->deltaTime;
    }
    Apply(state);
    // Checked here rather than in a call of its own: most animators rest with
    // their transitions settled and their clip ended, and then these are all.
    // Neither the tracks nor a transition not taken change the state.
    if (!transitionsSettled && TakeTransition()) {
        return;
    }
    if (state != nullptr && !state->loop && !clipEnded && !(stateTime + TIME_EPSILON < state->length)) {
        EndClip(*state);
        return;
    }
    resting = transitionsSettled && state != nullptr && state->tracks.empty() && (state->loop || clipEnded);
}

void Animator::Enter(const std::string& state)
{
    resting = false;
    Restore();
    current = controller && controller->FindState(state) != nullptr ? state : std::string();
    lookedUpIn.reset();
    currentState = nullptr;
    stateTime = 0.0;
    clipEnded = false;
    const GameObject& object = Object();
    baseScale = object.LocalScale();
    basePosition = object.LocalPosition();
    baseRotation = object.LocalRotation();
    baseAlphas.clear();
    for (FoundGraphic& found : graphics) {
        found.pose = NO_POSE;
    }
    wroteScale = wrotePosition = wroteRotation = wroteAlpha = false;
    scaleFactor = alphaFactor = 1.0f;
    offset = {};
    rotationOffset = 0.0f;
}

void Animator::FindGraphics()
{
    // Walking the subtree and asking every component whether it is a graphic
    // was most of what a fading dialog cost each frame.
    const GameObject& object = Object();
    if (graphicsFound && graphicsVersion == object.TreeVersion()) {
        return;
    }
    graphics.clear();
    CollectGraphics(object, graphics);
    graphicsVersion = object.TreeVersion();
    graphicsFound = true;
}

std::vector<Animator::GraphicPose>::iterator Animator::FindPose(const Graphic* graphic)
{
    return std::find_if(baseAlphas.begin(), baseAlphas.end(), [graphic](const GraphicPose& p) { return p.graphic == graphic; });
}

// Inline in its two callers: it runs on every frame a state animates.
inline void Animator::Follow()
{
    const GameObject& object = Object();
    if (wroteScale && !(object.LocalScale() == writtenScale)) {
        baseScale = Derived(object.LocalScale(), scaleFactor);
    }
    if (wrotePosition && !(object.LocalPosition() == writtenPosition)) {
        basePosition = object.LocalPosition() - Vec3(offset);
    }
    if (wroteRotation && object.LocalRotation() != writtenRotation) {
        baseRotation = object.LocalRotation() - rotationOffset;
    }
}

void Animator::Restore()
{
    Follow();
    GameObject& object = Object();
    if (wroteScale) {
        object.SetLocalScale(baseScale);
    }
    if (wrotePosition) {
        object.SetLocalPosition(basePosition);
    }
    if (wroteRotation) {
        object.SetLocalRotation(baseRotation);
    }
    if (wroteAlpha) {
        FindGraphics();
        for (const FoundGraphic& found : graphics) {
            Graphic* g = found.graphic;
            const auto it = found.pose != NO_POSE ? baseAlphas.begin() + static_cast<std::ptrdiff_t>(found.pose) : FindPose(g);
            if (it != baseAlphas.end()) {
                g->color.a = g->color.a != it->written ? Derived(g->color.a, alphaFactor) : it->base;
            }
        }
    }
    wroteScale = wrotePosition = wroteRotation = wroteAlpha = false;
}

void Animator::Apply(const AnimatorState* state)
{
    // Most animators rest in a state without tracks: a check, not a call.
    if (state != nullptr && !state->tracks.empty()) {
        ApplyTracks(*state);
    }
}

void Animator::ApplyTracks(const AnimatorState& state)
{
    const float t = ClipTime(state, stateTime, loopClock);
    float scale = 1.0f;
    float alpha = 1.0f;
    Vec2 shift;
    float turn = 0.0f;
    bool hasScale = false;
    bool hasAlpha = false;
    bool hasShift = false;
    bool hasTurn = false;
    for (const auto& track : state.tracks) {
        const float v = Sample(track, t);
        switch (track.property) {
        case Property::Scale:
            scale *= v;
            hasScale = true;
            break;
        case Property::Alpha:
            alpha *= v;
            hasAlpha = true;
            break;
        case Property::OffsetX:
            shift.x += v;
            hasShift = true;
            break;
        case Property::OffsetY:
            shift.y += v;
            hasShift = true;
            break;
        case Property::Rotation:
            turn += v;
            hasTurn = true;
            break;
        }
    }
    Follow();
    GameObject& object = Object();
    if (hasScale) {
        writtenScale = Times(baseScale, scale);
        object.SetLocalScale(writtenScale);
        scaleFactor = scale;
        wroteScale = true;
    }
    if (hasShift) {
        writtenPosition = basePosition + Vec3(shift);
        object.SetLocalPosition(writtenPosition);
        offset = shift;
        wrotePosition = true;
    }
    if (hasTurn) {
        writtenRotation = baseRotation + turn;
        object.SetLocalRotation(writtenRotation);
        rotationOffset = turn;
        wroteRotation = true;
    }
    if (hasAlpha) {
        FindGraphics();
        for (FoundGraphic& found : graphics) {
            Graphic* g = found.graphic;
            if (found.pose == NO_POSE) {
                // Looked up once per state and gathering; a graphic met again keeps its pose.
                const auto it = FindPose(g);
                found.pose = static_cast<std::size_t>(it - baseAlphas.begin());
                if (it == baseAlphas.end()) {
                    baseAlphas.push_back({g, g->color.a, g->color.a});
                }
            }
            GraphicPose& pose = baseAlphas[found.pose];
            if (g->color.a != pose.written) {
                pose.base = Derived(g->color.a, alphaFactor);
            }
            pose.written = std::clamp(pose.base * alpha, 0.0f, 1.0f);
            g->color.a = pose.written;
        }
        alphaFactor = alpha;
        wroteAlpha = true;
    }
}

bool Animator::TakeTransition()
{
    for (const auto& t : controller->transitions) {
        if (!t.trigger.empty() && triggers.empty()) {
            continue; // ruled out before any name is compared
        }
        if (!t.from.empty() && t.from != current) {
            continue;
        }
        if (!t.trigger.empty()) {
            const auto it = std::find(triggers.begin(), triggers.end(), t.trigger);
            if (it == triggers.end()) {
                continue;
            }
            triggers.erase(it);
        } else if (GetBool(t.boolName) != t.boolValue || current == t.to) {
            continue;
        }
        Enter(t.to);
        Apply();
        return true;
    }
    transitionsSettled = true;
    return false;
}

void Animator::EndClip(const AnimatorState& state)
{
    clipEnded = true;
    const AnimatorState::EndAction action = state.endAction;
    if (!state.next.empty()) {
        const std::string next = state.next;
        Enter(next);
        Apply();
    }
    if (action == AnimatorState::EndAction::DestroyObject) {
        GetWorld().Destroy(Object());
    } else if (action == AnimatorState::EndAction::DeactivateObject) {
        Object().SetActive(false);
    }
}

} // namespace engine
