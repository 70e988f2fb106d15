#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Platform.h"
#include "engine/core/Routine.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

using SceneFactory = std::function<void(World&)>;

// The engine: every object, the frame loop, time, scenes, input and the
// world-wide services. Headless and deterministic; a window backend only
// feeds it input and draws what it holds.
//
// One frame runs, in this order: the services' frame start, component
// starts, input, fixed steps (the
// components' FixedUpdate, then the services), updates, routines and delayed
// calls, the services' update (tweens, animators), late updates, and at the
// end the destruction of what was destroyed during the frame, the services'
// frame end (the preference store's flush), then a requested scene change.
class World final {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world most recently created and still alive.
    [[nodiscard]] static World* Current();

    // --- objects ---
    // A new empty object, active, under `parent` (nullptr: top level).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A copy of `original` and everything below it; the copy is active even
    // when the original (a template) is not. References among the copied
    // objects and components point into the copy.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // The same, placed at a world position and rotation.
    GameObject& Instantiate(const GameObject& original, Vec3 position, float rotation, GameObject* parent = nullptr);
    // Run `build`, which creates objects and components, as one step:
    // nothing it makes wakes before it returns, then everything wakes
    // top-down in creation order (at once, or with the scene being built).
    void BuildObjects(const std::function<void()>& build);
    // Destroy at the end of the frame; routines and delayed calls stop now.
    void Destroy(GameObject& object);
    // The same for one component; its object stays.
    void Destroy(Component& component);
    // Keep this object's top-level ancestor across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    // The first object with the name, in creation order.
    [[nodiscard]] GameObject* Find(std::string_view name, bool includeInactive = false) const;
    // Every live component of type T, in registration order.
    template <class T>
    [[nodiscard]] std::vector<T*> FindComponents(bool includeInactive = false) const;
    // The first of them, or nullptr.
    template <class T>
    [[nodiscard]] T* FindComponent(bool includeInactive = false) const;
    // Every object, in creation order, inactive ones included.
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }

    // --- time ---
    // Run one frame of the given length in seconds.
    void Frame(double deltaSeconds);
    // Run whole frames at the rate for (about) the span; returns the frames run.
    int Advance(double seconds, int framesPerSecond = 60);
    // Game time of the frame running or last run.
    [[nodiscard]] const Time& GetTime() const { return time; }

    // --- app events ---
    // Why the app is in the background: the device suspended it, or a page
    // the device shows over it (a full-screen ad) covers it.
    enum class Background : std::uint8_t { Suspended = 1, Covered = 2 };
    // Start or end one reason. The pause hooks run when the first reason
    // begins and the resume hooks when the last one ends; in between the
    // world runs no frames.
    void SetBackground(Background reason, bool on);
    // Whether any reason, or this one, holds now.
    [[nodiscard]] bool InBackground() const { return backgroundReasons != 0; }
    [[nodiscard]] bool InBackground(Background reason) const
    {
        return (backgroundReasons & static_cast<std::uint8_t>(reason)) != 0;
    }
    // Tell every live component and service that the app goes to the
    // background (true) or comes back (false); SetBackground calls it.
    void Pause(bool paused);
    // The app quits: every live component hears it, then the platform stops.
    void Quit();
    // Destroy every object, survivors included (the process is ending).
    void Shutdown();

    // --- scenes ---
    // Add (or replace) the scene built by `factory` under a build index.
    void RegisterScene(int buildIndex, std::string name, SceneFactory factory);
    // Replace the current scene at the end of this frame.
    void LoadScene(int buildIndex);
    // Replace the current scene now (start-up, tests).
    void LoadSceneNow(int buildIndex);
    // The loaded scene's build index (-1 before the first load) and name.
    [[nodiscard]] int ActiveSceneIndex() const { return activeScene; }
    [[nodiscard]] std::string ActiveSceneName() const;
    // Whether a scene is registered under the index.
    [[nodiscard]] bool HasScene(int buildIndex) const { return scenes.contains(buildIndex); }
    // Raised after a scene is built and woken, before its components start.
    [[nodiscard]] Event<int>& SceneLoaded() { return sceneLoaded; }

    // --- platform ---
    // The pointer and keys, the device, and the wall clock (never null).
    [[nodiscard]] Input& GetInput() { return input; }
    [[nodiscard]] Platform& GetPlatform() { return platform; }
    [[nodiscard]] const Platform& GetPlatform() const { return platform; }
    [[nodiscard]] Clock& GetClock() const { return *clock; }
    // Replace the wall clock; nullptr keeps the current one.
    void SetClock(std::unique_ptr<Clock> newClock);

    // --- services ---
    // The service of type T, made with T(World&) on first use.
    template <class T>
    T& Get();
    // The service of type T if there is one, else nullptr.
    template <class T>
    [[nodiscard]] T* TryGet() const;
    // Take a ready-made service of a type not installed yet.
    template <class T>
    T& Install(std::unique_ptr<T> service);

    // --- deferred work (Component forwards here) ---
    // Run a routine up to its first wait; it is dropped if its owner cannot run one.
    void StartRoutine(Component& owner, Routine routine);
    // Call fn after delay seconds, then every repeatRate seconds (< 0: once).
    void AddInvoke(Component& owner, std::function<void()> fn, float delay, float repeatRate);
    // Drop the owner's routines, or its delayed calls.
    void DropRoutines(const Component& owner);
    void DropInvokes(const Component& owner);
    // Whether the owner has a delayed call pending.
    [[nodiscard]] bool HasInvokes(const Component& owner) const;

private:
    friend class GameObject;
    friend class Component;

    struct Deferred {
        Component* owner = nullptr;
        Routine::Handle routine;
        std::function<void()> fn;
        double start = 0.0;
        float delay = 0.0f;
        float repeatRate = -1.0f;
        std::uint64_t eligibleFrame = 0;
        bool dead = false;
    };
    struct Scene {
        std::string name;
        SceneFactory factory;
    };

    GameObject& NewObject(std::string name, GameObject* parent);
    void Register(Component& component);
    void Activate(Component& component);
    void Deactivate(Component& component);
    // Bring the component's place in the start and phase lists in line with its flags.
    void Refresh(Component& component);
    void RunStarts();
    void RunDeferred();
    void FlushDestroyed();
    // Run OnDestroy once, if Awake ran.
    static void CloseLife(Component& component);
    void RunDestroyHooks(GameObject& root, std::unordered_set<const GameObject*>& done);
    void BuildScene(int buildIndex);
    void FinishBuilding(std::size_t firstNewObject);
    GameObject& CopyTree(const GameObject& original, GameObject* parent, RefVisitor& map);
    void AfterResume(Deferred& entry);
    // Every end of a delayed call or routine goes through here, so that the
    // sweep after the next run knows there is something to free.
    void Kill(Deferred& entry)
    {
        entry.dead = true;
        deferredDied = true;
    }

    Time time;
    double fixedAccumulator = 0.0;
    Input input;
    Platform platform;
    std::unique_ptr<Clock> clock;

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> registry;
    std::vector<GameObject*> pendingObjects;
    std::vector<Component*> pendingComponents;
    std::vector<std::unique_ptr<Deferred>> deferred;
    bool deferredDied = false; // an entry of `deferred` is dead and waits to be swept
    std::uint64_t nextSerial = 0;
    // Active components whose Start is due, and started active ones by the
    // hooks they have: a frame visits nothing else.
    ComponentList starts;
    ComponentList fixedUpdates;
    ComponentList updates;
    ComponentList lateUpdates;
    int building = 0;

    std::map<int, Scene> scenes;
    int activeScene = -1;
    int requestedScene = -1;
    Event<int> sceneLoaded;

    std::vector<std::unique_ptr<Subsystem>> subsystems;
    // The services each frame hook calls, in order of installation: most
    // services have none of them, and a frame would otherwise make a few
    // dozen empty calls.
    enum FrameHook : std::uint8_t { BEGIN_FRAME, FIXED_STEP, UPDATE, LATE_UPDATE, FRAME_END, FRAME_HOOKS };
    std::vector<Subsystem*> hooked[FRAME_HOOKS];
    template <class T>
    static constexpr bool Overrides(FrameHook hook);
    template <class Call>
    void CallServices(FrameHook hook, Call&& call)
    {
        // By index: a service a hook installs is called in the same pass.
        for (std::size_t i = 0; i < hooked[hook].size(); ++i) {
            call(*hooked[hook][i]);
        }
    }
    // By a number per service type: looked up many times a frame, and
    // hashing a type hashes its name.
    std::vector<Subsystem*> subsystemIndex;
    static std::size_t NewSubsystemSlot();
    template <class T>
    static std::size_t SubsystemSlot()
    {
        static const std::size_t slot = NewSubsystemSlot();
        return slot;
    }
    bool shutDown = false;
    std::uint8_t backgroundReasons = 0;
};

template <class T>
std::vector<T*> World::FindComponents(bool includeInactive) const
{
    std::vector<T*> found;
    for (auto* c : registry) {
        if (c == nullptr || c->destroyed) {
            continue;
        }
        if (!includeInactive && !c->Object().ActiveInHierarchy()) {
            continue;
        }
        if (auto* typed = GameObject::As<T>(c)) {
            found.push_back(typed);
        }
    }
    return found;
}

template <class T>
T* World::FindComponent(bool includeInactive) const
{
    for (auto* c : registry) {
        if (c == nullptr || c->destroyed || (!includeInactive && !c->Object().ActiveInHierarchy())) {
            continue;
        }
        if (auto* typed = GameObject::As<T>(c)) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
T& World::Get()
{
    if (auto* existing = TryGet<T>()) {
        return *existing;
    }
    return Install(std::make_unique<T>(*this));
}

template <class T>
T* World::TryGet() const
{
    const std::size_t slot = SubsystemSlot<T>();
    return slot < subsystemIndex.size() ? static_cast<T*>(subsystemIndex[slot]) : nullptr;
}

// Known for a final type only: another may be a base of what is installed.
template <class T>
constexpr bool World::Overrides(FrameHook hook)
{
    if constexpr (!std::is_final_v<T>) {
        return true;
    } else {
        switch (hook) {
        case BEGIN_FRAME:
            return !std::is_same_v<decltype(&T::BeginFrame), void (Subsystem::*)(double)>;
        case FIXED_STEP:
            return !std::is_same_v<decltype(&T::FixedStep), void (Subsystem::*)()>;
        case UPDATE:
            return !std::is_same_v<decltype(&T::Update), void (Subsystem::*)()>;
        case LATE_UPDATE:
            return !std::is_same_v<decltype(&T::LateUpdate), void (Subsystem::*)()>;
        case FRAME_END:
        case FRAME_HOOKS:
            break;
        }
        return !std::is_same_v<decltype(&T::FrameEnd), void (Subsystem::*)()>;
    }
}

template <class T>
T& World::Install(std::unique_ptr<T> service)
{
    T& ref = *service;
    const std::size_t slot = SubsystemSlot<T>();
    if (slot >= subsystemIndex.size()) {
        subsystemIndex.resize(slot + 1, nullptr);
    }
    subsystemIndex[slot] = service.get();
    for (int hook = 0; hook < FRAME_HOOKS; ++hook) {
        if (Overrides<T>(static_cast<FrameHook>(hook))) {
            hooked[hook].push_back(service.get());
        }
    }
    subsystems.push_back(std::move(service));
    return ref;
}

} // namespace engine
