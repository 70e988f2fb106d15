#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Component;

// A list of callbacks bound by the scene (a button's click listeners, an
// action's "when reached"). Unlike Event, listeners stay until cleared.
// A scene binds operations of components: such a binding names its target,
// so that a copied tree calls the operation on its own copy of the target.
template <class... Args>
class Callbacks final {
public:
    using Fn = std::function<void(Args...)>;
    using Operation = std::function<void(Component&)>;
    struct Binding final {
        Component* target = nullptr;
        Operation call;
    };

    void Add(Fn fn)
    {
        if (fn) {
            fns.push_back(std::move(fn));
        }
    }
    // Bind a parameterless operation of a component; the arguments are not passed on.
    void Bind(Component& target, Operation call)
    {
        if (call) {
            bindings.push_back(Binding{&target, std::move(call)});
        }
    }
    void Clear()
    {
        fns.clear();
        bindings.clear();
    }
    [[nodiscard]] bool Empty() const { return fns.empty() && bindings.empty(); }
    [[nodiscard]] std::size_t Size() const { return fns.size() + bindings.size(); }
    // The bound operations, for remapping their targets in a copy.
    [[nodiscard]] std::vector<Binding>& Bindings() { return bindings; }

    // Call every bound operation, then every listener, in the order added;
    // listeners added meanwhile wait.
    void Invoke(Args... args) const
    {
        const auto boundSnapshot = bindings;
        const auto snapshot = fns;
        for (const auto& binding : boundSnapshot) {
            if (binding.target != nullptr) {
                binding.call(*binding.target);
            }
        }
        for (const auto& fn : snapshot) {
            fn(args...);
        }
    }

private:
    std::vector<Binding> bindings;
    std::vector<Fn> fns;
};

} // namespace engine
