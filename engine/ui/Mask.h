#pragma once

#include "engine/core/Component.h"

namespace Engine::UI {

class RectTransform;

// Clips everything below this object to its rectangle (the screen-aligned box around it, drawn
// with a scissor), for drawing and for touches alike.
class Mask : public Component {
public:
    bool showMaskGraphic = true; // draw this object's own graphic (it still takes touches)

    RectTransform& rectTransform() const;
    void Awake() override;
};

} // namespace Engine::UI
