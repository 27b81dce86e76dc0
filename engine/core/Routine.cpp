/*
 * Connects coroutines to the task that runs them. When a routine awaits another, the child takes
 * over the caller's task and becomes its current handle; when the child ends, the caller becomes
 * current again. The wait functions only describe a wait, and awaiting one stores it on the task
 * along with the handle to resume.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

#include <exception>

namespace Engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    promise_type& promise = self.promise();
    if (promise.continuation) {
        if (promise.task)
            promise.task->current = promise.continuation;
        // Returning the handle resumes the caller directly, without growing the stack for each
        // nested routine.
        return promise.continuation;
    }
    // No caller is left, so the outermost routine has ended and the task with it.
    if (promise.task)
        promise.task->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception being handled, only to learn its type; the catches here keep it
        // from leaving this method.
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("Routine stopped by an exception: ") + error.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
    if (task)
        task->stopped = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle)
            m_handle.destroy();
        // Emptying the source leaves one owner, so the frame is destroyed once.
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle)
        m_handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
    promise_type& child = m_handle.promise();
    child.task = caller.promise().task;
    child.continuation = caller;
    // From here a wait inside the child must resume the child, not the caller.
    if (child.task)
        child.task->current = m_handle;
    return m_handle;
}

void RoutineAwaiter::await_suspend(Routine::Handle caller) {
    RoutineTask* task = caller.promise().task;
    if (!task)
        return;
    task->wait = std::move(wait);
    // Records the routine that is waiting, which may be a nested one.
    task->current = caller;
}

RoutineAwaiter WaitForSeconds(double gameSeconds) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::GameSeconds;
    // The deadline is fixed when this is called, not when it is awaited: 2.5 seconds asked for at
    // time 10 gives 12.5.
    wait.until = Time::time() + gameSeconds;
    return {std::move(wait)};
}

RoutineAwaiter WaitForSecondsRealtime(double realSeconds) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::RealSeconds;
    // Uses the unscaled clock, so the time scale does not stretch this wait.
    wait.until = Time::unscaledTime() + realSeconds;
    return {std::move(wait)};
}

RoutineAwaiter NextFrame() {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::NextFrame;
    // Remembers the frame of the call, so the wait can be told to end only after it.
    wait.afterFrame = Time::frameCount();
    return {std::move(wait)};
}

RoutineAwaiter WaitUntil(std::function<bool()> condition) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Until;
    wait.condition = std::move(condition);
    return {std::move(wait)};
}

RoutineAwaiter WaitWhile(std::function<bool()> condition) {
    // The inner lambda owns the condition, which must outlive this call.
    return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

} // namespace Engine
