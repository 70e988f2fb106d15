#pragma once

#include <memory>
#include <vector>

namespace engine {
class Component;
class RectTransform;
}

namespace Vantorel {

// Lays out the active children of a rectangle as a vertical or horizontal
// list of fixed-size slots, and can hide items later. Not a component: an
// owner component holds it and runs its delayed steps. Items are the root's
// children when SetRoot ran; one that has left the root since is skipped.
class ListView final {
public:
    enum class Type { Verticle = 0, Horizontal = 1 };

    // A list whose delayed steps run on (and die with) the owner.
    explicit ListView(engine::Component& behaviour);

    ListView& SetType(Type type);
    // One extra slot of space: half before the items, half after.
    ListView& SetSnapScroll(bool isSnap);
    // Remember the root and append its children, in order, to the items.
    ListView& SetRoot(engine::RectTransform& root);
    // The slot size along the list, in canvas pixels.
    ListView& SetItemSize(float size);

    // Size the root to the active items and place them slot by slot.
    ListView& Build() { return UpdateList(); }
    ListView& UpdateList();
    // Deactivate the items at these positions (among all items), then lay out
    // again; positions outside the items are ignored.
    void DisappearItems(const std::vector<int>& indexes);
    // The same after `delay` seconds of game time, unless the owner is gone
    // first (the list itself may go before); nothing happens once the root
    // is gone.
    void DisappearItemsAfterTime(float delay, std::vector<int> indexes);
    // The items whose objects are active, in item order.
    [[nodiscard]] std::vector<engine::RectTransform*> GetActiveItems() const;
    [[nodiscard]] int GetActiveItemsCount() const;

private:
    struct State {
        Type listType = Type::Verticle;
        engine::RectTransform* root = nullptr;
        // The root as a component, taken while it was alive, for comparing only.
        const engine::Component* rootComponent = nullptr;
        std::vector<engine::RectTransform*> items;
        float itemSize = 0.0f;
        engine::Component* behaviour = nullptr;
        bool isSnapScroll = false;
    };
    // Whether the root is still an object of the owner's world.
    [[nodiscard]] static bool RootStillThere(const State& state);
    // The items still under the root.
    [[nodiscard]] static std::vector<engine::RectTransform*> Present(const State& state);
    static void Layout(State& state);
    static void Disappear(State& state, const std::vector<int>& indexes);

    // Shared with pending delayed steps.
    std::shared_ptr<State> state;
};

} // namespace Vantorel
