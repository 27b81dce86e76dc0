#pragma once

#include <cstddef>

namespace Engine {

// Chooses how the 3D scene is drawn from measured frame times, so the frame rate holds on a slow
// renderer (a software rasteriser, a small phone GPU, a browser). It starts at full resolution with
// multisampled edges; when frames take longer than the budget it first drops the multisampling,
// then lowers the resolution as far as the cost of the pixels says it must (cost follows the pixel
// count, the square of the scale). When frames have clearly had room for a while it climbs back a
// step. Steps are coarse and a rise needs several quick windows in a row, so it does not flicker.
class SceneScalePolicy {
public:
    static constexpr float LOWEST = 0.4f;
    static constexpr int SAMPLES = 4; // multisampling at the top step

    explicit SceneScalePolicy(double budgetSeconds = 1.0 / 30.0) : m_budget(budgetSeconds) {}

    // One frame's work (not the wait for the next frame), in seconds. True when the choice changed.
    bool OnFrame(double workSeconds);
    float scale() const { return m_scale; }
    int samples() const { return m_samples; }

private:
    static constexpr double WINDOW_SECONDS = 0.5; // frames are judged by the half second
    static constexpr int QUICK_WINDOWS_TO_RISE = 4;
    static constexpr float STEP = 0.1f;
    static constexpr double MULTISAMPLING_COST = 2.0; // about what it costs a software rasteriser

    double m_budget;
    float m_scale = 1.0f;
    int m_samples = SAMPLES;
    double m_windowWork = 0.0;
    std::size_t m_windowFrames = 0;
    int m_quickWindows = 0;
};

} // namespace Engine
