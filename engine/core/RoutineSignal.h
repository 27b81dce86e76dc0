#pragma once

#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace Engine {

class RoutineScheduler;

// A one-shot hand-off a routine can wait for. The routine suspends until the signal is fired; firing
// resumes the waiting routines at once, inside Fire, in the order they began waiting. A routine that
// was stopped meanwhile (its owner destroyed or switched off) is simply not resumed. Copies share one
// signal: whoever finishes the work keeps one and fires it, the waiter awaits another.
//   Engine::RoutineSignal done = worker.Begin();
//   co_await done;
// Awaiting a fired signal goes on at once. Await a named signal, not a temporary (see Routine).
class RoutineSignal {
public:
    bool fired() const { return m_state->fired; }
    // Later calls do nothing.
    void Fire();

    bool await_ready() const noexcept { return fired(); }
    void await_suspend(Routine::Handle caller);
    void await_resume() const noexcept {}

private:
    struct Waiter {
        RoutineScheduler* scheduler = nullptr;
        RoutineHandle routine;
    };
    struct State {
        bool fired = false;
        std::vector<Waiter> waiters;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace Engine
