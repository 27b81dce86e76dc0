#include "engine/core/RoutineSignal.h"

#include "engine/core/RoutineScheduler.h"

namespace Engine {

void RoutineSignal::Fire() {
    if (m_state->fired)
        return;
    m_state->fired = true;
    // Keep the state: a resumed routine may drop the last other copy of it.
    const std::shared_ptr<State> state = m_state;
    const std::vector<Waiter> waiters = std::move(state->waiters);
    state->waiters.clear();
    for (const Waiter& waiter : waiters)
        waiter.scheduler->Wake(waiter.routine);
}

void RoutineSignal::await_suspend(Routine::Handle caller) {
    RoutineTask* task = caller.promise().task;
    if (!task || !task->scheduler)
        return;
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Woken;
    RoutineAwaiter{std::move(wait)}.await_suspend(caller);
    m_state->waiters.push_back({task->scheduler, {task->id}});
}

} // namespace Engine
