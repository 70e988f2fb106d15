#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
} // namespace detail

// Keeps one listener attached for as long as it lives. Copying a
// subscription gives an empty one: a copied component must subscribe itself.
class Subscription final {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> core, std::uint64_t id) : core(std::move(core)), id(id) {}
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription& other)
    {
        if (this != &other) {
            Reset();
        }
        return *this;
    }
    Subscription(Subscription&& other) noexcept : core(std::move(other.core)), id(std::exchange(other.id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Reset();
            core = std::move(other.core);
            id = std::exchange(other.id, 0);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    // Detach the listener now; safe when the event is already gone.
    void Reset()
    {
        if (auto alive = core.lock()) {
            alive->Remove(id);
        }
        core.reset();
        id = 0;
    }

    [[nodiscard]] bool Active() const { return !core.expired() && id != 0; }

private:
    std::weak_ptr<detail::EventCore> core;
    std::uint64_t id = 0;
};

// A multicast event. Listeners added or removed while it is raised take
// effect for the next raise; a listener removed mid-raise is not called.
template <class... Args>
class Event final {
public:
    using Listener = std::function<void(Args...)>;

    Event() : core(std::make_shared<Core>()) {}
    Event(const Event&) : core(std::make_shared<Core>()) {}
    Event& operator=(const Event&) { return *this; }

    // Attach a listener; it stays attached while the returned token lives.
    [[nodiscard]] Subscription Subscribe(Listener listener)
    {
        const auto id = ++core->nextId;
        core->listeners.push_back({id, std::move(listener)});
        return Subscription(core, id);
    }

    // Call every listener attached at the moment of the call, in order.
    void Invoke(Args... args)
    {
        auto keep = core;
        const auto snapshot = core->listeners;
        for (const auto& entry : snapshot) {
            if (keep->Contains(entry.id) && entry.fn) {
                entry.fn(args...);
            }
        }
    }

    [[nodiscard]] bool HasListeners() const { return !core->listeners.empty(); }
    [[nodiscard]] std::size_t ListenerCount() const { return core->listeners.size(); }

private:
    struct Entry {
        std::uint64_t id;
        Listener fn;
    };
    struct Core final : detail::EventCore {
        std::vector<Entry> listeners;
        std::uint64_t nextId = 0;
        void Remove(std::uint64_t id) override
        {
            std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
        }
        [[nodiscard]] bool Contains(std::uint64_t id) const
        {
            return std::any_of(listeners.begin(), listeners.end(), [id](const Entry& e) { return e.id == id; });
        }
    };
    std::shared_ptr<Core> core;
};

} // namespace engine
