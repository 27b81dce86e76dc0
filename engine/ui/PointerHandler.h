#pragma once

#include <glm/glm.hpp>

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// What a control learns about the finger that touches it. Positions are screen pixels, origin
// at the bottom left.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    GameObject* hitObject = nullptr; // the top-most graphic's object under the finger now
    bool dragging = false;
};

// Implemented by components that react to touches. A touch goes to the top-most graphic under
// it, then up the hierarchy to the first enabled component implementing this, which then gets
// the whole press: down, drags, up, and a click when the finger is lifted over the same control.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) {}
    virtual void OnPointerUp(const PointerEventData& data) {}
    virtual void OnPointerClick(const PointerEventData& data) {}
    virtual void OnBeginDrag(const PointerEventData& data) {}
    virtual void OnDrag(const PointerEventData& data) {}
    virtual void OnEndDrag(const PointerEventData& data) {}
    // The control was selected (UISystem::SetSelected) and a press elsewhere took that away.
    virtual void OnDeselect() {}
    // Drags start only past a small distance so that taps stay taps; sliders follow at once.
    virtual bool usesDragThreshold() const { return true; }
};

} // namespace Engine::UI
