/*
 * Drives a world in fixed steps, with the run methods all going through Step. Durations are
 * measured in unscaled time, and a quit request ends each of the loops early.
 */
#include "engine/core/HeadlessRunner.h"

#include "engine/core/World.h"
#include "engine/net/HttpClient.h"

namespace Engine {

// A target rate of 50 gives 0.02 seconds. The rate must not be zero.
float HeadlessRunner::frameTime() const { return 1.0f / static_cast<float>(m_world.time().targetFrameRate); }

// While requests are in flight the virtual clock may not outrun them; otherwise, full speed.
void HeadlessRunner::Step() {
    if (auto* http = m_world.FindSystem<HttpClient>())
        http->KeepPace(m_world.time().unscaledTime, frameTime());
    m_world.Step(frameTime());
}

void HeadlessRunner::StepFrames(int frames) {
    for (int i = 0; i < frames && !m_world.quitRequested(); ++i)
        Step();
}

void HeadlessRunner::RunFor(double gameSeconds) {
    const double end = m_world.time().unscaledTime + gameSeconds;
    // The tolerance keeps a rounding error below a nanosecond from costing an extra frame.
    while (m_world.time().unscaledTime < end - 1e-9 && !m_world.quitRequested())
        Step();
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double end = m_world.time().unscaledTime + maxSeconds;
    // The condition is tested before the time limit, so it may hold without any step, and it is
    // tested once more after the last one.
    while (!condition()) {
        if (m_world.time().unscaledTime >= end || m_world.quitRequested())
            return false;
        Step();
    }
    return true;
}

} // namespace Engine
