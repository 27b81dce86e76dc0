#pragma once

#include <cstdint>

namespace Engine {

// The frame's view of time. Game time is scaled by timeScale; unscaled time is not.
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 1.0f / 60.0f;
    float timeScale = 1.0f;
    int targetFrameRate = 60;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// Static access to the current world's time, as game code expects of an engine.
class Time {
public:
    static double time();
    static double unscaledTime();
    // Inside FixedUpdate this is the fixed step, as game code reading it there expects.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();
    static int targetFrameRate();
    // The physics step follows the frame rate: fixed step = 1 / target frame rate.
    static void SetTargetFrameRate(int framesPerSecond);
};

} // namespace Engine
