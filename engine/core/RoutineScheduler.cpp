/*
 * Owns started routines as tasks and drives each from one wait to the next. Start runs a routine
 * to its first wait; after that Tick polls the waits, while Wake resumes a routine that is never
 * due by itself. Stopping only sets a flag, and Compact later frees flagged and finished tasks.
 * m_tickDepth is above zero while routines run and holds that freeing back, nested calls included.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.handle())
        return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = m_nextId++;
    task->scheduler = this;
    task->owner = &owner;
    task->root = std::move(routine);
    task->root.handle().promise().task = task.get();
    task->current = task->root.handle();
    RoutineTask& started = *task;
    m_tasks.push_back(std::move(task));
    // Like any engine's coroutines, a routine runs at once up to its first wait.
    ++m_tickDepth;
    Resume(started);
    --m_tickDepth;
    Compact();
    return {started.id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& task : m_tasks)
        if (task->id == handle.id)
            task->stopped = true;
    Compact();
}

// Tasks whose owner has already gone are swept up too, whichever component is passed.
void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& task : m_tasks)
        if (task->owner.get() == &owner || !task->owner)
            task->stopped = true;
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(m_tasks.begin(), m_tasks.end(), [&](const auto& task) {
        return task->id == handle.id && !task->finished && !task->stopped;
    });
}

void RoutineScheduler::Wake(RoutineHandle handle) {
    for (std::size_t i = 0; i < m_tasks.size(); ++i) {
        RoutineTask& task = *m_tasks[i];
        if (task.id != handle.id)
            continue;
        if (task.finished || task.stopped || task.wait.kind != RoutineWait::Kind::Woken)
            return;
        if (!task.owner || !task.owner->isActiveAndEnabled()) {
            // The task is only flagged here; it stays in the list until a later Compact.
            task.stopped = true;
            return;
        }
        ++m_tickDepth;
        Resume(task);
        --m_tickDepth;
        Compact();
        return;
    }
}

std::size_t RoutineScheduler::runningCount() const {
    return std::count_if(m_tasks.begin(), m_tasks.end(),
                         [](const auto& task) { return !task->finished && !task->stopped; });
}

bool RoutineScheduler::IsDue(const RoutineTask& task) const {
    switch (task.wait.kind) {
    case RoutineWait::Kind::None: return true;
    // The tolerance absorbs rounding in summed frame times: a wait until 0.5 is due at
    // 0.4999999999 instead of one frame later.
    case RoutineWait::Kind::GameSeconds: return Time::time() >= task.wait.until - 1e-9;
    case RoutineWait::Kind::RealSeconds: return Time::unscaledTime() >= task.wait.until - 1e-9;
    // Strictly greater: a wait begun with afterFrame 10 is due from frame 11.
    case RoutineWait::Kind::NextFrame: return Time::frameCount() > task.wait.afterFrame;
    case RoutineWait::Kind::Until: return !task.wait.condition || task.wait.condition();
    case RoutineWait::Kind::Woken: return false;
    }
    return true;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    // Cleared before resuming, because the coroutine stores its next wait in the task as it runs;
    // clearing afterwards would erase that.
    task.wait = {};
    task.current.resume();
}

void RoutineScheduler::Tick() {
    ++m_tickDepth;
    // Routines started during this pass begin waiting from now; only those present run.
    const std::size_t count = m_tasks.size();
    // Indexed because a resumed routine may start another and reallocate the vector; nothing is
    // erased meanwhile, so the first count entries stay put.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *m_tasks[i];
        if (task.finished || task.stopped)
            continue;
        if (!task.owner || !task.owner->isActiveAndEnabled()) {
            // An inactive owner ends the routine for good; enabling it again does not continue it.
            task.stopped = true;
            continue;
        }
        if (IsDue(task))
            Resume(task);
    }
    --m_tickDepth;
    Compact();
}

void RoutineScheduler::Compact() {
    // A coroutine frame is never destroyed while any routine is running.
    if (m_tickDepth > 0)
        return;
    std::erase_if(m_tasks, [](const auto& task) { return task->finished || task->stopped; });
}

} // namespace Engine
