/*
 * Forwards each call to the TimeState of the current world, so nothing is stored here and a change
 * of world changes every answer.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

#include <algorithm>

namespace Engine {

double Time::time() { return World::Current().time().time; }
double Time::unscaledTime() { return World::Current().time().unscaledTime; }

float Time::deltaTime() {
    const TimeState& state = World::Current().time();
    return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime;
}

float Time::unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return World::Current().time().fixedDeltaTime; }
float Time::timeScale() { return World::Current().time().timeScale; }
// A negative scale becomes 0, so game time can stop but not run backwards.
void Time::SetTimeScale(float scale) { World::Current().time().timeScale = std::max(0.0f, scale); }
std::uint64_t Time::frameCount() { return World::Current().time().frameCount; }
int Time::targetFrameRate() { return World::Current().time().targetFrameRate; }

void Time::SetTargetFrameRate(int framesPerSecond) {
    TimeState& state = World::Current().time();
    // Zero or less selects 60. A rate of 30 also makes the fixed step 1/30, about 0.033 seconds.
    state.targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 60;
    state.fixedDeltaTime = 1.0f / static_cast<float>(state.targetFrameRate);
}

} // namespace Engine
