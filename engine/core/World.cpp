/*
 * Runs a game world: it owns the objects and their components, drives them frame by frame, and
 * builds and clears scenes. Changes to a component's state go through Refresh, which keeps the
 * start and per-phase lists in step with its live, started and destroyed flags. Destruction has
 * two stages: Destroy marks and queues at once, while FlushDestroyed later runs the hooks and
 * frees the memory, so pointers stay usable for the rest of the frame. Creation is staged too:
 * while the building counter is above zero new objects wait, and FinishBuilding wakes them
 * together. Routines and delayed calls share one deferred list, which is swept once per frame.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_set>

namespace engine {

namespace {
// The world constructed last. Destroying it leaves nullptr here, even if an earlier world is still
// alive; destroying an earlier one changes nothing.
World* currentWorld = nullptr;

// Waits are met a hair early so that 30 frames of 1/60 s meet a 0.5 s wait
// despite the rounding of the summed frame times.
constexpr double TIME_EPSILON = 1e-6;
} // namespace

World::World() : clock(std::make_unique<SystemClock>())
{
    currentWorld = this;
}

World::~World()
{
    // Comes before the services go, because the flush inside still calls their ObjectDestroyed.
    Shutdown();
    // Services go in reverse order of creation: later ones may use earlier ones.
    for (auto& services : hooked) {
        services.clear();
    }
    while (!subsystems.empty()) {
        subsystems.pop_back();
    }
    subsystemIndex.clear();
    if (currentWorld == this) {
        currentWorld = nullptr;
    }
}

// The counter is shared by all worlds in the process, so a number handed out once is not handed
// out again for another world.
std::size_t World::NewSubsystemSlot()
{
    static std::size_t count = 0;
    return count++;
}

World* World::Current()
{
    return currentWorld;
}

void World::SetClock(std::unique_ptr<Clock> newClock)
{
    // A null clock is ignored, since Frame calls the clock without checking it.
    if (newClock) {
        clock = std::move(newClock);
    }
}

// --- objects ---------------------------------------------------------------

GameObject& World::NewObject(std::string name, GameObject* parent)
{
    // Each object has its own heap allocation, so references to it survive when this vector grows.
    objects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *objects.back();
    // Does not work out whether the object is active; the caller has to refresh that or leave it
    // to FinishBuilding.
    object.pendingActivation = building > 0;
    object.parent = parent;
    if (parent != nullptr) {
        parent->children.push_back(&object);
        parent->TreeChanged();
    }
    return object;
}

GameObject& World::CreateObject(std::string name, GameObject* parent)
{
    GameObject& object = NewObject(std::move(name), parent);
    object.RefreshActiveInHierarchy();
    return object;
}

// Copies the object, its components and its children recursively, and notes each original with its
// copy in the map. References inside the cloned components are left as they are; Instantiate
// redirects them once the map is complete.
GameObject& World::CopyTree(const GameObject& original, GameObject* parent, RefVisitor& map)
{
    GameObject& copy = NewObject(original.name, parent);
    // Set even outside a build, so whoever calls this must see to it that FinishBuilding runs over
    // the copies.
    copy.pendingActivation = true;
    copy.tag = original.tag;
    copy.activeSelf = original.activeSelf;
    copy.localPosition = original.localPosition;
    copy.localRotation = original.localRotation;
    copy.localScale = original.localScale;
    copy.Moved();
    map.objects[&original] = &copy;
    for (const auto& component : original.components) {
        auto clone = component->Clone();
        clone->owner = &copy;
        map.components[component.get()] = clone.get();
        Component& ref = *clone;
        copy.components.push_back(std::move(clone));
        copy.TreeChanged();
        Register(ref);
    }
    for (const auto* child : original.children) {
        CopyTree(*child, &copy, map);
    }
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, GameObject* parent)
{
    const std::size_t first = objects.size();
    RefVisitor map;
    // Built apart and hung under the parent only when complete: the parent
    // may lie inside the original, whose children the copy walks.
    GameObject& copy = CopyTree(original, nullptr, map);
    // The root of the copy is switched on even when the original is off, so an inactive template
    // yields an active object. Children keep their own setting.
    copy.activeSelf = true;
    if (parent != nullptr) {
        copy.parent = parent;
        parent->children.push_back(&copy);
        parent->TreeChanged();
        // The copy was placed without a parent before, so its position has to be brought up to
        // date under the new one.
        copy.Moved();
    }
    // Runs after the whole tree is copied, because a component may refer to an object or component
    // that is copied later than itself.
    for (std::size_t i = first; i < objects.size(); ++i) {
        for (const auto& component : objects[i]->components) {
            component->Fields().VisitRefs(*component, map);
        }
    }
    // Inside an outer build the waking is left to that build, whose range of new objects includes
    // these.
    if (building == 0) {
        FinishBuilding(first);
    }
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, Vec3 position, float rotation, GameObject* parent)
{
    // Place the copy before it wakes, so its first hooks see where it is.
    const std::size_t first = objects.size();
    // Raising the counter keeps the inner Instantiate from waking the copy before its position and
    // rotation are set.
    ++building;
    GameObject& copy = Instantiate(original, parent);
    --building;
    copy.SetPosition(position);
    copy.SetRotation(rotation);
    if (building == 0) {
        FinishBuilding(first);
    }
    return copy;
}

// Builds may nest: only the outermost one brings the counter back to zero, and its start index
// covers what the inner ones created.
void World::BuildObjects(const std::function<void()>& build)
{
    const std::size_t first = objects.size();
    ++building;
    build();
    --building;
    if (building == 0) {
        FinishBuilding(first);
    }
}

// Wakes the objects from the given index on. The pending flags are all cleared before the first
// object wakes, so a parent that wakes its children finds none of them still held back.
void World::FinishBuilding(std::size_t firstNewObject)
{
    const std::size_t end = objects.size();
    for (std::size_t i = firstNewObject; i < end; ++i) {
        objects[i]->pendingActivation = false;
    }
    // Objects are woken top-down in creation order; a woken parent has
    // already woken its children, which then return at once.
    std::vector<GameObject*> fresh;
    // Waking runs hooks that may create objects and so reallocate the objects vector; a separate
    // list of pointers is not disturbed by that.
    fresh.reserve(end - firstNewObject);
    for (std::size_t i = firstNewObject; i < end; ++i) {
        fresh.push_back(objects[i].get());
    }
    for (auto* object : fresh) {
        object->RefreshActiveInHierarchy();
    }
}

void World::Register(Component& component)
{
    // The serial is the key under which the frame lists add and remove this component, so it must
    // be set before the first Refresh.
    component.serial = ++nextSerial;
    component.frameHooks = &component.FrameHooks();
    registry.push_back(&component);
}

// Must be called after any change to live, started or destroyed. It compares the wanted membership
// with the recorded one, so repeated calls do nothing. For example, a component with start and
// update hooks enters the start list on going live; once started is set, the next call takes it
// out and adds it to the updates. Disabled and enabled again, it rejoins the updates without a
// second start.
void World::Refresh(Component& c)
{
    const FrameHookCalls& hooks = *c.frameHooks;
    // A type with no frame hook is never started: nothing would tell.
    const bool anyHook = hooks.start || hooks.update || hooks.fixedUpdate || hooks.lateUpdate;
    const bool due = c.live && !c.started && !c.destroyed && anyHook;
    if (due != c.inStartList) {
        c.inStartList = due;
        if (due) {
            starts.Add(c, c.serial);
        } else {
            starts.Remove(c.serial);
        }
    }
    const bool runs = c.live && c.started && !c.destroyed;
    if (runs == c.inPhaseLists) {
        return;
    }
    c.inPhaseLists = runs;
    const std::pair<ComponentList::Runner, ComponentList*> phases[] = {
        {hooks.fixedUpdate, &fixedUpdates}, {hooks.update, &updates}, {hooks.lateUpdate, &lateUpdates}};
    for (const auto& [runner, list] : phases) {
        if (runner == nullptr) {
            continue;
        } else if (runs) {
            list->Add(c, c.serial, runner);
        } else {
            list->Remove(c.serial);
        }
    }
}

// Awake runs once per component, even for a disabled one. The second test reads every flag afresh
// because Awake may have disabled or destroyed the component, or already made it live.
void World::Activate(Component& component)
{
    if (component.destroyed) {
        return;
    }
    if (!component.awoken) {
        component.awoken = true;
        component.Awake();
    }
    if (component.enabled && !component.live && !component.destroyed && component.owner->ActiveInHierarchy()) {
        // Set before OnEnable, so a nested call from the hook does not enable the component twice.
        component.live = true;
        Refresh(component);
        component.OnEnable();
    }
}

void World::Deactivate(Component& component)
{
    // Dropped even when the component is not live, since AddInvoke accepts calls for inactive
    // owners.
    DropRoutines(component);
    DropInvokes(component);
    if (component.live) {
        component.live = false;
        Refresh(component);
        component.OnDisable();
    }
}

// Marks the whole subtree and stops its frame hooks, routines and delayed calls at once, but
// queues just the root. The live flags stay set so that FlushDestroyed knows who is still owed
// OnDisable.
void World::Destroy(GameObject& object)
{
    if (object.destroyed) {
        return;
    }
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* current = stack.back();
        stack.pop_back();
        current->destroyed = true;
        for (const auto& component : current->components) {
            component->destroyed = true;
            Refresh(*component);
            DropRoutines(*component);
            DropInvokes(*component);
        }
        stack.insert(stack.end(), current->children.begin(), current->children.end());
    }
    pendingObjects.push_back(&object);
}

void World::Destroy(Component& component)
{
    if (component.destroyed) {
        return;
    }
    component.destroyed = true;
    Refresh(component);
    DropRoutines(component);
    DropInvokes(component);
    // The early return above keeps a component from being queued twice; FlushDestroyed relies on
    // that, because it reads each queued pointer while freeing the ones before it.
    pendingComponents.push_back(&component);
}

void World::DontDestroyOnLoad(GameObject& object)
{
    // The mark goes on the root because BuildScene looks at roots alone when it clears the old
    // scene.
    GameObject* root = &object;
    while (root->parent != nullptr) {
        root = root->parent;
    }
    root->survivesSceneLoad = true;
}

GameObject* World::Find(std::string_view name, bool includeInactive) const
{
    // With several objects of the same name the one created first wins, as the list keeps creation
    // order.
    for (const auto& object : objects) {
        if (object->name == name && !object->destroyed && (includeInactive || object->activeInHierarchy)) {
            return object.get();
        }
    }
    return nullptr;
}

void World::CloseLife(Component& component)
{
    // Cleared first: a component whose OnDestroy destroys its own object
    // must not hear OnDestroy again with that object.
    if (component.awoken) {
        component.awoken = false;
        component.OnDestroy();
    }
}

// Sends OnDisable to the whole subtree before the first OnDestroy, so no object here is torn down
// while another still counts as live. Objects already in the done set are skipped, but their
// children are still visited; this covers a child destroyed earlier in the same frame as its
// parent.
void World::RunDestroyHooks(GameObject& root, std::unordered_set<const GameObject*>& done)
{
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        if (done.insert(object).second) {
            subtree.push_back(object);
        }
        stack.insert(stack.end(), object->children.begin(), object->children.end());
    }
    for (auto* object : subtree) {
        // Counted by index because a hook may add components to the object while the loop runs.
        for (std::size_t i = 0; i < object->components.size(); ++i) {
            Component& c = *object->components[i];
            if (c.live) {
                c.live = false;
                Refresh(c);
                c.OnDisable();
            }
        }
    }
    for (auto* object : subtree) {
        for (std::size_t i = 0; i < object->components.size(); ++i) {
            CloseLife(*object->components[i]);
        }
    }
}

void World::FlushDestroyed()
{
    if (pendingObjects.empty() && pendingComponents.empty()) {
        return;
    }
    // First every destroy hook, while everything is still allocated; hooks
    // may destroy more, which joins this pass.
    std::unordered_set<const GameObject*> doomedObjects;
    std::size_t nextObject = 0;
    std::size_t nextComponent = 0;
    // Hooks can append to either queue, so both are read by index and the outer loop repeats until
    // neither has grown.
    while (nextObject < pendingObjects.size() || nextComponent < pendingComponents.size()) {
        for (; nextComponent < pendingComponents.size(); ++nextComponent) {
            Component* c = pendingComponents[nextComponent];
            if (c->owner->destroyed) {
                continue; // goes with its object
            }
            if (c->live) {
                c->live = false;
                Refresh(*c);
                c->OnDisable();
            }
            CloseLife(*c);
        }
        for (; nextObject < pendingObjects.size(); ++nextObject) {
            RunDestroyHooks(*pendingObjects[nextObject], doomedObjects);
        }
    }

    // Then let go of them, with one sweep over each list.
    std::unordered_set<const Component*> doomedComponents;
    for (auto* c : pendingComponents) {
        if (!c->owner->destroyed) {
            doomedComponents.insert(c);
        }
    }
    // Services and input hear of each object while it and its components are still allocated, so
    // they can look at it as they let go of it.
    for (const auto* object : doomedObjects) {
        auto* mutableObject = const_cast<GameObject*>(object);
        for (auto& subsystem : subsystems) {
            subsystem->ObjectDestroyed(*mutableObject);
        }
        input.ObjectDestroyed(*object);
        for (const auto& c : object->components) {
            doomedComponents.insert(c.get());
        }
    }
    auto doomed = [&doomedComponents](const Component* c) { return doomedComponents.contains(c); };
    // The registry holds plain pointers, so it is cleaned before the components are freed.
    std::erase_if(registry, doomed);
    for (auto* c : pendingComponents) {
        if (!c->owner->destroyed) {
            GameObject& owner = *c->owner; // c goes with the erase
            std::erase_if(owner.components, [c](const std::unique_ptr<Component>& own) { return own.get() == c; });
            owner.TreeChanged();
        }
    }
    for (auto* root : pendingObjects) {
        // Only a surviving parent needs its child list repaired; a doomed one goes in the same
        // sweep.
        if (root->parent != nullptr && !doomedObjects.contains(root->parent)) {
            std::erase(root->parent->children, root);
            root->parent->TreeChanged();
            root->parent = nullptr;
            root->Moved();
        }
    }
    pendingObjects.clear();
    pendingComponents.clear();
    std::erase_if(objects, [&doomedObjects](const std::unique_ptr<GameObject>& o) { return doomedObjects.contains(o.get()); });
}

// --- frame loop ------------------------------------------------------------

void World::RunStarts()
{
    // Components a Start adds or wakes start in this pass too.
    starts.ForEach([this](Component& c) {
        // Set before the hook runs, so the component has left the start list and joined its phase
        // lists by then. If its start hook disables it, Refresh takes it out of them again.
        c.started = true;
        Refresh(c);
        if (c.frameHooks->start != nullptr) {
            c.frameHooks->start(c);
        }
    });
}

// Runs one frame in fixed order: service frame start, starts, input, fixed steps, starts again,
// updates, deferred work, late updates, freeing, and last a requested scene change.
void World::Frame(double deltaSeconds)
{
    // Written as a negated comparison so that NaN is caught along with negative values. The frame
    // still runs, with no time passing.
    if (!(deltaSeconds >= 0.0) || !std::isfinite(deltaSeconds)) {
        deltaSeconds = 0.0;
    }
    // In the background an app runs nothing, and a frame start that sends it
    // there (a full-screen ad opening) ends the frame before time moves.
    if (InBackground()) {
        return;
    }
    CallServices(BEGIN_FRAME, [deltaSeconds](Subsystem& s) { s.BeginFrame(deltaSeconds); });
    if (InBackground()) {
        return;
    }
    ++time.frameCount;
    time.time += deltaSeconds;
    time.deltaTime = static_cast<float>(deltaSeconds);
    clock->OnFrame(deltaSeconds);

    RunStarts();
    input.Dispatch();

    // A long frame (a debugger stop) must not turn into thousands of steps.
    fixedAccumulator = std::min(fixedAccumulator + deltaSeconds, 0.25);
    // Whole steps are taken and the rest is carried over. At 1/60 s per frame the first frame
    // takes no step and the next five take one each: the second holds 0.0333, steps once and keeps
    // 0.0133. The epsilon lets the sixth, holding about 0.02, still step despite rounding.
    while (fixedAccumulator + TIME_EPSILON >= Time::FIXED_DELTA_TIME) {
        fixedAccumulator -= Time::FIXED_DELTA_TIME;
        time.fixedTime += Time::FIXED_DELTA_TIME;
        fixedUpdates.Run();
        CallServices(FIXED_STEP, [](Subsystem& s) { s.FixedStep(); });
    }

    // Catches components woken by input or the fixed steps, so their start comes before their
    // first update.
    RunStarts();
    updates.Run();
    RunDeferred();
    CallServices(UPDATE, [](Subsystem& s) { s.Update(); });
    lateUpdates.Run();
    CallServices(LATE_UPDATE, [](Subsystem& s) { s.LateUpdate(); });
    input.EndFrame();
    FlushDestroyed();
    CallServices(FRAME_END, [](Subsystem& s) { s.FrameEnd(); });

    if (requestedScene >= 0) {
        const int next = requestedScene;
        // Cleared before building, so that a scene requested by a hook of the new scene is kept
        // for the next frame.
        requestedScene = -1;
        BuildScene(next);
    }
}

// Runs whole frames of equal length and returns how many. The count is rounded: 0.5 s at 60 frames
// per second gives 30, while 0.01 s at 30 gives 0.3 and so none. Frames that end early in the
// background are counted too.
int World::Advance(double seconds, int framesPerSecond)
{
    if (framesPerSecond <= 0 || !(seconds > 0.0) || !std::isfinite(seconds)) {
        return 0;
    }
    // The count is returned as an int, so no more frames than an int holds.
    const double wanted = std::min(std::round(seconds * framesPerSecond), static_cast<double>(INT_MAX));
    const int frames = static_cast<int>(wanted);
    const double step = 1.0 / framesPerSecond;
    for (int i = 0; i < frames; ++i) {
        Frame(step);
    }
    return frames;
}

// --- deferred work ---------------------------------------------------------

void World::StartRoutine(Component& owner, Routine routine)
{
    // Ownership of the coroutine frame moves to the deferred entry, so from here on each path must
    // destroy the handle or store it.
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return;
    }
    if (owner.destroyed || owner.owner == nullptr || !owner.owner->ActiveInHierarchy()) {
        handle.destroy(); // an inactive object runs no routines
        return;
    }
    auto entry = std::make_unique<Deferred>();
    entry->owner = &owner;
    entry->routine = handle;
    // The first step may start further routines and reallocate the list, so the entry is reached
    // by pointer. It is listed before that step so that DropRoutines can find it if the step ends
    // its own owner.
    Deferred* raw = entry.get();
    deferred.push_back(std::move(entry));
    handle.resume();
    AfterResume(*raw);
}

// Records the wait the routine has just set. The eligible frame is the next one, so a wait of 0
// set in frame 10 resumes in frame 11 rather than in the same pass.
void World::AfterResume(Deferred& entry)
{
    if (entry.dead) {
        return;
    }
    if (entry.routine.done()) {
        Kill(entry);
        return;
    }
    entry.start = time.time;
    entry.delay = entry.routine.promise().waitSeconds;
    entry.eligibleFrame = time.frameCount + 1;
}

// A negative repeat rate means a single call, and zero means a call every frame. Unlike
// StartRoutine, this accepts an inactive owner. A delay that is not finite counts as zero, which
// means the next frame.
void World::AddInvoke(Component& owner, std::function<void()> fn, float delay, float repeatRate)
{
    if (owner.destroyed || !fn) {
        return;
    }
    auto entry = std::make_unique<Deferred>();
    entry->owner = &owner;
    entry->fn = std::move(fn);
    entry->start = time.time;
    entry->delay = std::isfinite(delay) ? delay : 0.0f;
    entry->repeatRate = repeatRate;
    entry->eligibleFrame = time.frameCount + 1;
    deferred.push_back(std::move(entry));
}

// An entry with a coroutine handle is a routine, one without is a delayed call. Entries stay in
// the list until RunDeferred sweeps it, since the caller may be the very routine being dropped.
void World::DropRoutines(const Component& owner)
{
    for (auto& entry : deferred) {
        if (entry->owner == &owner && entry->routine) {
            Kill(*entry);
        }
    }
}

void World::DropInvokes(const Component& owner)
{
    for (auto& entry : deferred) {
        if (entry->owner == &owner && !entry->routine) {
            Kill(*entry);
        }
    }
}

bool World::HasInvokes(const Component& owner) const
{
    return std::any_of(deferred.begin(), deferred.end(), [&owner](const std::unique_ptr<Deferred>& e) {
        return e->owner == &owner && !e->routine && !e->dead;
    });
}

void World::RunDeferred()
{
    // The count is fixed up front, so work added during this pass waits for a later frame.
    const std::size_t count = deferred.size();
    for (std::size_t i = 0; i < count; ++i) {
        Deferred* entry = deferred[i].get();
        if (entry->dead || time.frameCount < entry->eligibleFrame ||
            time.time - entry->start + TIME_EPSILON < entry->delay) {
            continue;
        }
        if (entry->routine) {
            entry->routine.resume();
            AfterResume(*entry);
        } else {
            // The entry is brought up to date before the call, so that a cancel or a new delayed
            // call made inside it holds afterwards.
            if (entry->repeatRate < 0.0f) {
                Kill(*entry);
            } else {
                // The next wait counts from this frame, not from the moment the call was due. A
                // rate of 0.05 s at 30 frames per second therefore fires every second frame, about
                // 0.067 s apart.
                entry->start = time.time;
                entry->delay = entry->repeatRate;
                entry->eligibleFrame = time.frameCount + 1;
            }
            // Call a copy: the call may drop or add delayed calls.
            auto fn = entry->fn;
            fn();
        }
    }
    // Frames are only freed here, never while one of them runs; most frames
    // nothing died, and the list is not walked again.
    if (!deferredDied) {
        return;
    }
    deferredDied = false;
    std::erase_if(deferred, [](const std::unique_ptr<Deferred>& e) {
        if (e->dead && e->routine) {
            e->routine.destroy();
        }
        return e->dead;
    });
}

// --- app events ------------------------------------------------------------

void World::SetBackground(Background reason, bool on)
{
    const bool before = InBackground();
    const auto bit = static_cast<std::uint8_t>(reason);
    backgroundReasons = static_cast<std::uint8_t>(on ? backgroundReasons | bit : backgroundReasons & ~bit);
    if (InBackground() != before) {
        Pause(!before);
    }
}

void World::Pause(bool paused)
{
    // A copy, because a hook may create components and so change the registry. The flags are
    // checked at each turn, so one disabled or destroyed by an earlier hook is passed over.
    const auto snapshot = registry;
    for (auto* c : snapshot) {
        if (c != nullptr && c->live && !c->destroyed) {
            c->OnApplicationPause(paused);
        }
    }
    for (std::size_t i = 0; i < subsystems.size(); ++i) {
        subsystems[i]->AppPaused(paused);
    }
}

// Tells everyone and raises the quit request, but frees nothing; that is left to Shutdown.
void World::Quit()
{
    const auto snapshot = registry;
    for (auto* c : snapshot) {
        if (c != nullptr && c->live && !c->destroyed) {
            c->OnApplicationQuit();
        }
    }
    for (std::size_t i = 0; i < subsystems.size(); ++i) {
        subsystems[i]->AppQuit();
    }
    platform.Quit();
}

void World::Shutdown()
{
    if (shutDown) {
        return;
    }
    // Set before any hook runs, so a nested call returns at once, as does the destructor's call
    // after an explicit shutdown.
    shutDown = true;
    for (const auto& object : objects) {
        // Destroying the roots reaches all their descendants, and objects that outlive scene loads
        // are included here.
        if (object->parent == nullptr) {
            Destroy(*object);
        }
    }
    FlushDestroyed();
    for (auto& entry : deferred) {
        if (entry->routine) {
            // Clearing the list would not free the coroutine frames, so each one is destroyed by
            // hand.
            entry->routine.destroy();
        }
    }
    deferred.clear();
}

// --- scenes ----------------------------------------------------------------

void World::RegisterScene(int buildIndex, std::string name, SceneFactory factory)
{
    // Registering an index again replaces the earlier scene.
    scenes[buildIndex] = Scene{std::move(name), std::move(factory)};
}

void World::LoadScene(int buildIndex)
{
    if (!scenes.contains(buildIndex)) {
        LogLine("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    // The change waits for the end of the frame, so running hooks keep their objects. Of several
    // requests in one frame the last one counts.
    requestedScene = buildIndex;
}

// Clears and builds before returning, so the caller must not use pointers to objects of the old
// scene afterwards.
void World::LoadSceneNow(int buildIndex)
{
    if (!scenes.contains(buildIndex)) {
        LogLine("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    BuildScene(buildIndex);
}

std::string World::ActiveSceneName() const
{
    const auto it = scenes.find(activeScene);
    return it == scenes.end() ? std::string() : it->second.name;
}

// The index must be registered, which both callers check. Components of the new scene wake here,
// but their start hooks wait for the next frame.
void World::BuildScene(int buildIndex)
{
    for (const auto& object : objects) {
        if (object->parent == nullptr && !object->survivesSceneLoad) {
            Destroy(*object);
        }
    }
    FlushDestroyed();
    // Set before the factory runs, so hooks that ask for the active scene name get the new one.
    activeScene = buildIndex;
    // Taken after the flush, because removing the old objects shifts the positions in the list.
    const std::size_t first = objects.size();
    ++building;
    scenes.at(buildIndex).factory(*this);
    --building;
    FinishBuilding(first);
    sceneLoaded.Invoke(buildIndex);
    for (std::size_t i = 0; i < subsystems.size(); ++i) {
        subsystems[i]->SceneLoaded(buildIndex);
    }
}

} // namespace engine
