#include "engine/core/HeadlessRunner.h"

#include "engine/core/World.h"

namespace Engine {

float HeadlessRunner::frameTime() const { return 1.0f / static_cast<float>(m_world.time().targetFrameRate); }

void HeadlessRunner::StepFrames(int frames) {
    for (int i = 0; i < frames && !m_world.quitRequested(); ++i)
        m_world.Step(frameTime());
}

void HeadlessRunner::RunFor(double gameSeconds) {
    const double end = m_world.time().unscaledTime + gameSeconds;
    while (m_world.time().unscaledTime < end - 1e-9 && !m_world.quitRequested())
        m_world.Step(frameTime());
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double end = m_world.time().unscaledTime + maxSeconds;
    while (!condition()) {
        if (m_world.time().unscaledTime >= end || m_world.quitRequested())
            return false;
        m_world.Step(frameTime());
    }
    return true;
}

} // namespace Engine
