#pragma once

#include <functional>

namespace engine {
class Component;
}

namespace Vantorel {

// One-shot delayed calls owned by a component: the task runs once after the
// delay in game time, as a step of the owner's frame loop, and is dropped if
// the owner is destroyed or its object deactivated first. A delay of 0 runs
// it on the next frame, never inside Schedule.
class Timer final {
public:
    Timer() = delete;
    using Task = std::function<void()>;

    static void Schedule(engine::Component& owner, float delay, Task task);
};

} // namespace Vantorel
