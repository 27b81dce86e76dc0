#pragma once

#include <glm/glm.hpp>

namespace Engine::UI {

// Where something sits inside a rectangle: text in a label, children in a layout.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// The anchor as a fraction of the free room: x 0 left … 1 right, y 0 bottom … 1 top.
inline glm::vec2 AlignmentFactors(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

} // namespace Engine::UI
