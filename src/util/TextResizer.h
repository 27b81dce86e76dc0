#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace Engine::UI {
class Text;
}

// Picks the font size of a set of labels by the screen's shape: narrow screens (width ÷ height
// below 1.5, every phone held upright) get the small size.
struct TextResizer {
    static constexpr float WIDE_ASPECT = 1.5f;

    std::vector<Engine::Ref<Engine::UI::Text>> texts;
    int bigSize = 60;
    int smallSize = 40;

    void Resize() const;
};
