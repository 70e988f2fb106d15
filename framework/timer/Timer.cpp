#include "framework/timer/Timer.h"

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <utility>

namespace Vantorel {

namespace {

// The task is a parameter, so it lives in the routine's own frame and dies
// with it when the owner drops its routines.
engine::Routine RunAfter(float delay, Timer::Task task)
{
    co_await engine::WaitSeconds(delay);
    task();
}

} // namespace

void Timer::Schedule(engine::Component& owner, float delay, Task task)
{
    if (!task) {
        return;
    }
    // A routine rather than Invoke: an owner that is already inactive gets none.
    owner.StartRoutine(RunAfter(delay, std::move(task)));
}

} // namespace Vantorel
