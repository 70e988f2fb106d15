#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The components one phase of the frame visits, in registration order, each
// with the runner of its type's hook. It may change while it is walked, as
// hooks switch objects on and off: a component added behind the walk's
// position is met in the same walk, one added before it waits for the next
// walk, and one removed is skipped.
class ComponentList final {
public:
    // Runs the hook of the component at `index` and of the ones right after it
    // that share its runner (RunSame does the walking); returns the index
    // after the last one it visited. One runner per type and hook lets the
    // compiler call a final type's hook directly, in a loop of its own.
    using Runner = std::size_t (*)(ComponentList& list, std::size_t index);

    // Add the component under its registration serial; a repeat is harmless.
    void Add(Component& component, std::uint64_t serial, Runner runner = nullptr);
    // Remove the component registered under the serial, if it is here.
    void Remove(std::uint64_t serial);
    // How many components are in the list.
    [[nodiscard]] std::size_t Size() const { return entries.size() - holes; }

    // Run every component's hook in order.
    void Run();

    // Call fn on every component in order (for a list without runners).
    template <class Fn>
    void ForEach(Fn&& fn)
    {
        if (walking) {
            return;
        }
        walking = true;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (Component* component = entries[i].component) {
                fn(*component);
                if (inserted) {
                    i = Reposition(i);
                }
            }
        }
        walking = false;
        Compact();
    }

    // For runners: call fn on the component at `index` and on those after it
    // with the same runner; the index after the last one visited.
    template <class Fn>
    std::size_t RunSame(std::size_t index, Fn&& fn)
    {
        const Runner self = entries[index].runner;
        const Entry* slots = entries.data();
        const std::size_t count = entries.size();
        for (; index < count && slots[index].runner == self; ++index) {
            if (Component* component = slots[index].component) {
                fn(*component);
                if (inserted) [[unlikely]] {
                    return Reposition(index) + 1; // the array moved: the walk looks again
                }
            }
        }
        return index;
    }

private:
    struct Entry {
        Component* component = nullptr; // nullptr: removed; the slot goes at the next compaction
        Runner runner = nullptr;
    };

    // The slot of the serial, or where it would go.
    [[nodiscard]] std::size_t Find(std::uint64_t serial) const;
    // Where the walk at `index` stands after the insertions its last call made.
    std::size_t Reposition(std::size_t index);
    void Compact();

    // Side by side, so that a walk reads nothing but what it runs.
    std::vector<Entry> entries;
    std::vector<std::uint64_t> serials; // ascending
    std::size_t holes = 0;
    std::vector<std::size_t> insertions; // slots inserted during the current call, in order
    bool inserted = false;
    bool walking = false;
};

} // namespace engine
