#include "engine/render/SceneScalePolicy.h"

#include <algorithm>
#include <cmath>

namespace Engine {

bool SceneScalePolicy::OnFrame(double workSeconds) {
    m_windowWork += std::max(workSeconds, 0.0);
    ++m_windowFrames;
    if (m_windowWork < WINDOW_SECONDS)
        return false;
    const double mean = m_windowWork / static_cast<double>(m_windowFrames);
    m_windowWork = 0.0;
    m_windowFrames = 0;
    const float scaleBefore = m_scale;
    const int samplesBefore = m_samples;
    if (mean > m_budget * 1.1) {
        m_quickWindows = 0;
        if (m_samples > 0) {
            m_samples = 0; // the cheapest loss first: the edges' smoothing
        } else {
            // As many steps down as the pixel cost says, at least one.
            const float wanted = m_scale * static_cast<float>(std::sqrt(m_budget / mean));
            const float stepped = std::floor(wanted / STEP + 1e-4f) * STEP;
            m_scale = std::clamp(std::min(stepped, m_scale - STEP), LOWEST, 1.0f);
        }
    } else if (m_scale < 1.0f || m_samples == 0) {
        // Up a step only when even the costlier picture would leave a clear margin.
        const float up = std::min(m_scale + STEP, 1.0f);
        const double costUp = m_scale < 1.0f ? mean * static_cast<double>((up * up) / (m_scale * m_scale))
                                             : mean * MULTISAMPLING_COST;
        m_quickWindows = costUp < m_budget * 0.8 ? m_quickWindows + 1 : 0;
        if (m_quickWindows >= QUICK_WINDOWS_TO_RISE) {
            if (m_scale < 1.0f)
                m_scale = up;
            else
                m_samples = SAMPLES;
            m_quickWindows = 0;
        }
    }
    return m_scale != scaleBefore || m_samples != samplesBefore;
}

} // namespace Engine
