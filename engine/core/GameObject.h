#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Component;
class World;

// A named object of a scene: a tag, an active flag, a place in the
// hierarchy, a 2-D transform (position with depth, z rotation, scale) and
// its components. Objects are created, copied and destroyed through World.
class GameObject final {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    [[nodiscard]] const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    [[nodiscard]] const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    [[nodiscard]] bool CompareTag(std::string_view value) const { return tag == value; }

    [[nodiscard]] bool ActiveSelf() const { return activeSelf; }
    // Active itself and every ancestor active.
    [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Switch the object on or off; components get their enable/disable hooks.
    void SetActive(bool value);
    // Destruction was requested; the object goes at the end of the frame.
    [[nodiscard]] bool IsDestroyed() const { return destroyed; }
    [[nodiscard]] bool SurvivesSceneLoad() const;

    [[nodiscard]] GameObject* Parent() const { return parent; }
    // Re-parent (nullptr: top level). Keeps the world position unless told not to.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    [[nodiscard]] const std::vector<GameObject*>& Children() const { return children; }
    [[nodiscard]] int ChildCount() const { return static_cast<int>(children.size()); }
    // The child at an index, or nullptr when out of range.
    [[nodiscard]] GameObject* Child(int index) const;
    // Position among the parent's children (0 for a top-level object).
    [[nodiscard]] int SiblingIndex() const;
    [[nodiscard]] bool IsDescendantOf(const GameObject& ancestor) const;
    // Rises whenever a component or an object joins or leaves this object or
    // anything below it: a list gathered from the subtree holds while it stays.
    [[nodiscard]] std::uint64_t TreeVersion() const { return treeVersion; }

    [[nodiscard]] Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 value)
    {
        localPosition = value;
        Moved();
    }
    [[nodiscard]] float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees)
    {
        localRotation = degrees;
        Moved();
    }
    [[nodiscard]] Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 value)
    {
        localScale = value;
        Moved();
    }
    void SetLocalScale(float uniform) { SetLocalScale({uniform, uniform, uniform}); }

    // World position, rotation (degrees about the screen axis) and scale.
    // An object without a parent (every flying plane) takes the short way
    // inline: a tween sets them on every object it moves, every frame.
    [[nodiscard]] Vec3 Position() const;
    void SetPosition(Vec3 world)
    {
        if (parent != nullptr) {
            SetPositionUnderParent(world);
            return;
        }
        localPosition = world;
        Moved();
    }
    [[nodiscard]] float Rotation() const;
    void SetRotation(float degrees)
    {
        if (parent != nullptr) {
            SetRotationUnderParent(degrees);
            return;
        }
        localRotation = degrees;
        Moved();
    }
    [[nodiscard]] Vec3 LossyScale() const { return parent == nullptr ? localScale : LossyScaleUnderParent(); }
    // Convert a point between this object's local space and world space.
    [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;
    // The world position, rotation and scale, worked out from the top down
    // in one pass, with the same arithmetic as the per-level definitions.
    struct WorldFrame {
        Vec3 position;
        float rotation = 0.0f;
        Vec3 scale;
    };
    [[nodiscard]] WorldFrame Frame() const
    {
        return parent == nullptr ? WorldFrame{localPosition, localRotation, localScale} : FrameUnderParent();
    }
    // A number that grows whenever the world frame may have changed: a local
    // position, rotation or scale set on this object or an ancestor, or a new
    // parent. While it stays the same, so does the frame: what is worked out
    // from the frame can be kept until the stamp moves on.
    [[nodiscard]] std::uint64_t TransformStamp() const { return moved; }

    // Add a component; it is woken at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Add a component made elsewhere (a scene file's); the same waking rule.
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T>
    [[nodiscard]] T* GetComponent() const
    {
        for (const auto& c : components) {
            if (auto* found = As<T>(c.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // The component as a T, or nullptr. A cast that fails compares type
    // names at every step up the hierarchy, and lookups run for every node
    // of a walk, so what a class is as a T is asked once per class.
    template <class T, class C>
    [[nodiscard]] static T* As(C* component)
    {
        const std::vector<Is>& answers = AnswersFor<T>();
        const std::size_t slot = component->TypeSlot();
        switch (slot < answers.size() ? answers[slot] : Is::Unknown) {
        case Is::No:
            return nullptr;
        case Is::Exactly:
            if constexpr (std::is_base_of_v<C, T>) {
                return static_cast<T*>(component);
            }
            [[fallthrough]];
        case Is::Derived:
            return dynamic_cast<T*>(component);
        case Is::Unknown:
            break;
        }
        return Learn<T>(component);
    }
    // The first T on this object or below it, depth first.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy) {
            return nullptr;
        }
        if (auto* own = GetComponent<T>()) {
            return own;
        }
        for (auto* child : children) {
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    [[nodiscard]] World& GetWorld() const { return *world; }

private:
    friend class World;
    enum class Is : std::uint8_t { Unknown, No, Exactly, Derived };
    template <class T>
    static std::vector<Is>& AnswersFor()
    {
        // Never destroyed: a component may be looked up while statics go.
        static auto& answers = *new std::vector<Is>;
        return answers;
    }
    template <class T, class C>
    static T* Learn(C* component)
    {
        std::vector<Is>& answers = AnswersFor<T>();
        const std::size_t slot = component->TypeSlot();
        if (slot >= answers.size()) {
            answers.resize(slot + 1, Is::Unknown);
        }
        T* cast = dynamic_cast<T*>(component);
        answers[slot] = cast == nullptr ? Is::No : typeid(*component) == typeid(T) ? Is::Exactly : Is::Derived;
        return cast;
    }
    GameObject(World& world, std::string name);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    // The components or children of this object changed: it and every ancestor move on.
    void TreeChanged();
    // Every transform write ends here. One clock for all objects (the engine
    // runs on one thread), so moving under an older parent still counts.
    // The stamp is handed down at once: an object's stamp is then read
    // without a walk up, and few objects with children move often.
    void Moved()
    {
        moved = ++transformClock;
        if (!children.empty()) {
            HandDown(moved);
        }
    }
    void HandDown(std::uint64_t stamp);
    void SetPositionUnderParent(Vec3 world);
    void SetRotationUnderParent(float degrees);
    [[nodiscard]] Vec3 LossyScaleUnderParent() const;
    [[nodiscard]] WorldFrame FrameUnderParent() const;
    inline static std::uint64_t transformClock = 0;
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const
    {
        if (!includeInactive && !activeInHierarchy) {
            return;
        }
        for (const auto& c : components) {
            if (auto* typed = As<T>(c.get())) {
                found.push_back(typed);
            }
        }
        for (auto* child : children) {
            child->CollectInChildren(found, includeInactive);
        }
    }

    World* world;
    std::string name;
    std::string tag = "Untagged";
    GameObject* parent = nullptr;
    std::vector<GameObject*> children;
    std::vector<std::unique_ptr<Component>> components;
    Vec3 localPosition;
    float localRotation = 0.0f;
    Vec3 localScale{1.0f, 1.0f, 1.0f};
    // The clock at this object's last move or its ancestors', whichever came
    // last (see TransformStamp).
    std::uint64_t moved = ++transformClock;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroyed = false;
    bool survivesSceneLoad = false;
    bool pendingActivation = false; // built while a scene was being built
    std::uint64_t treeVersion = 0;
};

} // namespace engine
