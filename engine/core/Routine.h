#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// A stepwise routine of a component: a coroutine that waits on game time.
//
//   engine::Routine Blink() { co_await engine::WaitSeconds(0.5f); ... }
//   StartRoutine(Blink());
//
// It does not run until it is handed to Component::StartRoutine, which runs
// it at once up to its first wait; it dies with its owner.
class Routine final {
public:
    struct promise_type {
        // What the routine waits for before its next step.
        float waitSeconds = 0.0f;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Give up ownership of the coroutine frame (the scheduler takes it).
    [[nodiscard]] Handle Release() { return std::exchange(handle, {}); }
    [[nodiscard]] bool Valid() const { return static_cast<bool>(handle); }

private:
    void Reset()
    {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }
    Handle handle;
};

// Wait this many seconds of game time; 0 waits for the next frame.
struct WaitSeconds final {
    // Spelled out: compilers before C++20's parenthesised aggregates (clang 14) need it.
    constexpr explicit WaitSeconds(float waitFor) : seconds(waitFor) {}

    float seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept
    {
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Wait for the next frame.
struct NextFrame final {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept
    {
        h.promise().waitSeconds = 0.0f;
    }
    void await_resume() const noexcept {}
};

} // namespace engine
