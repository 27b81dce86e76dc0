#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace Engine {

struct RoutineTask;

// What a suspended routine waits for before the scheduler resumes it.
struct RoutineWait {
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, Until, Woken };
    Kind kind = Kind::None;
    double until = 0.0;          // game or real time to reach
    std::uint64_t afterFrame = 0; // resume on a later frame than this one
    std::function<bool()> condition;
    // Kind::Woken: the routine is never due by itself; whoever it waits for wakes it.
};

// The return type of a routine: a C++20 coroutine that a component starts and owns.
//   Engine::Routine Blink() { while (true) { Toggle(); co_await Engine::WaitForSeconds(0.5f); } }
// A routine may co_await another routine; the caller resumes when the callee finishes.
// Keep temporaries that own something (a lambda capturing a Ref or a string) out of the co_await
// expression itself: GCC 12 may destroy such temporaries twice. Build the awaiter as a named local
// first (auto ready = WaitUntil([ref] {...}); co_await ready;). Captures of `this` or plain
// pointers are safe inline.
class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle handle() const { return m_handle; }
    Handle Release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine runs it inside the caller's task.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

private:
    Handle m_handle;
};

// Identifies a started routine so that it can be stopped alone.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Awaitables: each stores its wait in the running task and suspends.
struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle caller);
    void await_resume() const noexcept {}
};

RoutineAwaiter WaitForSeconds(double gameSeconds);          // scaled game time
RoutineAwaiter WaitForSecondsRealtime(double realSeconds);  // unscaled time
RoutineAwaiter NextFrame();
RoutineAwaiter WaitUntil(std::function<bool()> condition);
RoutineAwaiter WaitWhile(std::function<bool()> condition);

} // namespace Engine
