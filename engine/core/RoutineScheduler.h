#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace Engine {

class Component;
class RoutineScheduler;

// One started routine: its owner, its outermost coroutine, and the innermost one now waiting.
struct RoutineTask {
    std::uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    Ref<Component> owner;
    Routine root;
    std::coroutine_handle<> current;
    RoutineWait wait;
    bool finished = false;
    bool stopped = false;
};

// Resumes routines once per frame (after Update) when what they wait for has come.
class RoutineScheduler {
public:
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    // Resumes at once the routine `handle` if it waits to be woken; a routine that was stopped, has
    // finished, or whose owner is gone or inactive is left alone.
    void Wake(RoutineHandle handle);
    void Tick();
    std::size_t runningCount() const;

private:
    void Resume(RoutineTask& task);
    bool IsDue(const RoutineTask& task) const;
    void Compact();

    std::vector<std::unique_ptr<RoutineTask>> m_tasks;
    std::uint64_t m_nextId = 1;
    int m_tickDepth = 0;
};

} // namespace Engine
