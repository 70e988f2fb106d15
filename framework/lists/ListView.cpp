/*
 * Keeps a list's settings and items in one shared state and turns them into a root size and item
 * positions. The chained setters only record values; nothing moves until UpdateList or a hide runs
 * Layout. Each layout or hide first filters the recorded items through Present, so a child that
 * has left the root is neither touched nor given a slot. Delayed hides hold the shared state
 * instead of the list, and check that the root is still in the world before using it.
 */
#include "framework/lists/ListView.h"

#include "framework/lists/PluginExtension.h"
#include "framework/timer/Timer.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>

namespace Vantorel {

// Copying a ListView copies only the pointer, so both copies work on the same settings and items.
ListView::ListView(engine::Component& behaviour) : state(std::make_shared<State>())
{
    state->behaviour = &behaviour;
}

ListView& ListView::SetType(Type type)
{
    state->listType = type;
    return *this;
}

ListView& ListView::SetSnapScroll(bool isSnap)
{
    state->isSnapScroll = isSnap;
    return *this;
}

ListView& ListView::SetRoot(engine::RectTransform& root)
{
    state->root = &root;
    state->rootComponent = &root;
    // Items from an earlier call stay in front and keep their positions; Present yields nullptr
    // for those not under the new root.
    for (engine::GameObject* child : root.Object().Children()) {
        if (auto* rect = child->GetComponent<engine::RectTransform>()) {
            state->items.push_back(rect);
        }
    }
    return *this;
}

ListView& ListView::SetItemSize(float size)
{
    state->itemSize = size;
    return *this;
}

bool ListView::RootStillThere(const State& s)
{
    if (s.root == nullptr || s.behaviour == nullptr) {
        return false;
    }
    // Found by the address kept while it was alive: a root destroyed
    // meanwhile is never dereferenced to ask.
    for (const auto& object : s.behaviour->GetWorld().Objects()) {
        // An object already marked destroyed can still be listed here, and its root must not count
        // as alive.
        if (object->IsDestroyed()) {
            continue;
        }
        for (const auto& component : object->Components()) {
            if (component.get() == s.rootComponent) {
                return true;
            }
        }
    }
    return false;
}

// The result has one entry per item, with nullptr for one that left, so the positions callers pass
// keep their meaning.
std::vector<engine::RectTransform*> ListView::Present(const State& s)
{
    std::vector<engine::RectTransform*> present;
    if (s.root == nullptr) {
        return present;
    }
    // Compared by address only: an item that left may be gone altogether.
    std::vector<const engine::RectTransform*> under;
    for (const engine::GameObject* child : s.root->Object().Children()) {
        if (!child->IsDestroyed()) {
            under.push_back(child->GetComponent<engine::RectTransform>());
        }
    }
    for (engine::RectTransform* item : s.items) {
        present.push_back(std::find(under.begin(), under.end(), item) != under.end() ? item : nullptr);
    }
    return present;
}

void ListView::Layout(State& s)
{
    if (s.root == nullptr) {
        return;
    }
    std::vector<engine::RectTransform*> active;
    for (engine::RectTransform* item : Present(s)) {
        if (item != nullptr && item->Object().ActiveSelf()) {
            active.push_back(item);
        }
    }
    const float spare = s.isSnapScroll ? s.itemSize : 0.0f;
    const float length = spare + static_cast<float>(active.size()) * s.itemSize;
    const engine::Vec2 size = s.root->Size();
    const bool horizontal = s.listType == Type::Horizontal;
    s.root->SetSize(horizontal ? engine::Vec2{length, size.y} : engine::Vec2{size.x, length});
    // Slots are numbered over active items only, so hiding one closes the gap. With itemSize 100,
    // snap on and three active items the length is 400; a horizontal item 80 wide at k = 1 gets x
    // = 50 + 100 + 40 = 190.
    for (std::size_t k = 0; k < active.size(); ++k) {
        engine::RectTransform& item = *active[k];
        const float slot = static_cast<float>(k) * s.itemSize;
        const engine::Vec2 own = item.Size();
        if (horizontal) {
            PluginExtension::SetLocalX(item.Object(), spare * 0.5f + slot + own.x * 0.5f);
        } else {
            // Vertical lists grow downwards, hence the negated terms.
            PluginExtension::SetLocalY(item.Object(), -own.y * 0.5f - slot - spare * 0.5f);
        }
    }
}

ListView& ListView::UpdateList()
{
    Layout(*state);
    return *this;
}

void ListView::Disappear(State& s, const std::vector<int>& indexes)
{
    const auto present = Present(s);
    for (const int j : indexes) {
        if (j >= 0 && j < static_cast<int>(present.size()) && present[static_cast<std::size_t>(j)] != nullptr) {
            present[static_cast<std::size_t>(j)]->Object().SetActive(false);
        }
    }
    Layout(s);
}

// Runs without the RootStillThere check, so the root must still be alive when this is called.
void ListView::DisappearItems(const std::vector<int>& indexes)
{
    Disappear(*state, indexes);
}

void ListView::DisappearItemsAfterTime(float delay, std::vector<int> indexes)
{
    if (state->behaviour == nullptr) {
        return;
    }
    // The step keeps the list's state: it waits on the owner alone, and a
    // list dropped meanwhile still hides its items. The root may have gone.
    Timer::Schedule(*state->behaviour, delay, [kept = state, indexes = std::move(indexes)] {
        if (RootStillThere(*kept)) {
            // Positions are resolved when the step runs, against the items recorded by then.
            Disappear(*kept, indexes);
        }
    });
}

std::vector<engine::RectTransform*> ListView::GetActiveItems() const
{
    std::vector<engine::RectTransform*> active;
    // The same filter as Layout, so the count equals the number of slots a layout would fill.
    for (engine::RectTransform* item : Present(*state)) {
        if (item != nullptr && item->Object().ActiveSelf()) {
            active.push_back(item);
        }
    }
    return active;
}

int ListView::GetActiveItemsCount() const
{
    return static_cast<int>(GetActiveItems().size());
}

} // namespace Vantorel
