/*
 * Keeps a tree of objects and the state derived from it in step. Changes to an active flag or a
 * transform travel down to the children, while changes to components or children raise a version
 * on the way up. World positions, rotations and scales are not stored: they are worked out on
 * demand from the local values along the parent chain. Re-parenting touches all of these, so it
 * reads the old world values first and refreshes the derived state last.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <algorithm>
#include <array>

namespace engine {

GameObject::GameObject(World& world_, std::string name_) : world(&world_), name(std::move(name_)) {}

// Defined here because destroying the owned components needs the full Component type, which the
// header only declares.
GameObject::~GameObject() = default;

// Under an inactive parent only the object's own flag changes; the refresh then finds nothing to
// do and no hooks run.
void GameObject::SetActive(bool value)
{
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy()
{
    const bool should = activeSelf && !pendingActivation && !destroyed && (parent == nullptr || parent->activeInHierarchy);
    if (should == activeInHierarchy) {
        return;
    }
    // Set before the loops, because the children read this flag through their parent pointer and a
    // hook may re-enter this method.
    activeInHierarchy = should;
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (should) {
            world->Activate(*components[i]);
        } else {
            world->Deactivate(*components[i]);
        }
        if (activeInHierarchy != should) {
            return; // a hook flipped us back; that call finished the job
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->RefreshActiveInHierarchy();
    }
}

bool GameObject::SurvivesSceneLoad() const
{
    const GameObject* root = this;
    while (root->parent != nullptr) {
        root = root->parent;
    }
    // Only the top-level object's flag counts; one set on a child is ignored.
    return root->survivesSceneLoad;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays)
{
    // Refusing itself and its own descendants keeps the tree free of cycles, which would make the
    // walks up the parents endless.
    if (newParent == parent || newParent == this || (newParent != nullptr && newParent->IsDescendantOf(*this))) {
        return;
    }
    // Read while the old parent is still linked, since these values depend on it.
    const Vec3 position = Position();
    const float rotation = Rotation();
    const Vec3 scale = LossyScale();
    if (parent != nullptr) {
        std::erase(parent->children, this);
        parent->TreeChanged();
    }
    parent = newParent;
    if (parent != nullptr) {
        parent->children.push_back(this);
        parent->TreeChanged();
    }
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        const Vec3 parentScale = parent != nullptr ? parent->LossyScale() : Vec3{1, 1, 1};
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        // World scale 2 under a parent of scale 4 stores 0.5, as 4 * 0.5 = 2. A parent scale of 0
        // cannot be divided out, so the world value is stored as it is.
        localScale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)};
    }
    // Needed even when the local values are kept, because a new parent alone can change the world
    // frame.
    Moved();
    RefreshActiveInHierarchy();
}

// Gives the whole subtree the mover's own stamp, not a fresh one per object.
void GameObject::HandDown(std::uint64_t stamp)
{
    for (GameObject* child : children) {
        child->moved = stamp;
        if (!child->children.empty()) {
            child->HandDown(stamp);
        }
    }
}

GameObject* GameObject::Child(int index) const
{
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children[static_cast<std::size_t>(index)];
}

int GameObject::SiblingIndex() const
{
    if (parent == nullptr) {
        return 0;
    }
    const auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
}

void GameObject::TreeChanged()
{
    for (GameObject* o = this; o != nullptr; o = o->parent) {
        ++o->treeVersion;
    }
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const
{
    for (const GameObject* p = parent; p != nullptr; p = p->parent) {
        if (p == &ancestor) {
            return true;
        }
    }
    return false;
}

namespace {

// Where a point local to an object with world frame `f` lies in the world.
Vec3 Place(const GameObject::WorldFrame& f, Vec3 local)
{
    // Scale first, then rotate, then shift; depth is only scaled and shifted.
    // InverseTransformPoint undoes these steps in reverse order.
    const Vec2 turned = engine::Rotate({local.x * f.scale.x, local.y * f.scale.y}, f.rotation);
    return {f.position.x + turned.x, f.position.y + turned.y, f.position.z + local.z * f.scale.z};
}

} // namespace

GameObject::WorldFrame GameObject::FrameUnderParent() const
{
    // Asking each parent for its position, rotation and scale on the way up
    // would work the upper levels out again and again.
    constexpr std::size_t DEPTH = 16;
    std::array<const GameObject*, DEPTH> chain; // filled before it is read
    std::size_t n = 0;
    const GameObject* above = this;
    // Collects from this object upwards, so the topmost one ends up last and is taken first below.
    // With 20 levels the chain holds the nearest 16, and the 17th works out the other 4 through
    // its own Frame call.
    for (; above != nullptr && n < DEPTH; above = above->parent) {
        chain[n++] = above;
    }
    WorldFrame f;
    if (above != nullptr) {
        f = above->Frame(); // deeper than the chain holds
    } else {
        const GameObject& top = *chain[--n];
        f = {top.localPosition, top.localRotation, top.localScale};
    }
    while (n > 0) {
        const GameObject& child = *chain[--n];
        // The position must come first, as it needs the parent's rotation and scale. With the
        // parent at x 10, scale 2 and no rotation, local x 3 lands at 16; with a child scale of 5
        // already multiplied in, it would land at 40.
        f.position = Place(f, child.localPosition);
        f.rotation = f.rotation + child.localRotation;
        f.scale = {f.scale.x * child.localScale.x, f.scale.y * child.localScale.y, f.scale.z * child.localScale.z};
    }
    return f;
}

Vec3 GameObject::TransformPoint(Vec3 local) const { return Place(Frame(), local); }

Vec3 GameObject::InverseTransformPoint(Vec3 worldPoint) const
{
    const WorldFrame f = Frame();
    const Vec2 turned = engine::Rotate({worldPoint.x - f.position.x, worldPoint.y - f.position.y}, -f.rotation);
    // An axis scaled to 0 has lost its local coordinate, so 0 is returned for it.
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {divide(turned.x, f.scale.x), divide(turned.y, f.scale.y), divide(worldPoint.z - f.position.z, f.scale.z)};
}

Vec3 GameObject::Position() const
{
    return parent == nullptr ? localPosition : Place(parent->Frame(), localPosition);
}

void GameObject::SetPositionUnderParent(Vec3 worldPosition)
{
    localPosition = parent->InverseTransformPoint(worldPosition);
    Moved();
}

float GameObject::Rotation() const
{
    return parent == nullptr ? localRotation : parent->Rotation() + localRotation;
}

void GameObject::SetRotationUnderParent(float degrees)
{
    // World 90 under a parent at 30 stores 60. Angles are added and subtracted without wrapping,
    // so sums may pass 360.
    localRotation = degrees - parent->Rotation();
    Moved();
}

Vec3 GameObject::LossyScaleUnderParent() const
{
    const Vec3 p = parent->LossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component)
{
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    // The owner and the list entry are set before the world hears of the component, so hooks run
    // by activation can already find it on its object. On an inactive object it is only
    // registered, and RefreshActiveInHierarchy activates it later.
    component->owner = this;
    Component& ref = *component;
    components.push_back(std::move(component));
    TreeChanged();
    world->Register(ref);
    if (activeInHierarchy) {
        world->Activate(ref);
    }
}

} // namespace engine
