#pragma once

#include <functional>
#include <vector>

namespace engine {

// A list of callbacks bound by the scene (a button's click listeners, an
// action's "when reached"). Unlike Event, listeners stay until cleared.
template <class... Args>
class Callbacks final {
public:
    using Fn = std::function<void(Args...)>;

    void Add(Fn fn)
    {
        if (fn) {
            fns.push_back(std::move(fn));
        }
    }
    void Clear() { fns.clear(); }
    [[nodiscard]] bool Empty() const { return fns.empty(); }
    [[nodiscard]] std::size_t Size() const { return fns.size(); }

    // Call every listener, in the order added; listeners added meanwhile wait.
    void Invoke(Args... args) const
    {
        const auto snapshot = fns;
        for (const auto& fn : snapshot) {
            fn(args...);
        }
    }

private:
    std::vector<Fn> fns;
};

} // namespace engine
