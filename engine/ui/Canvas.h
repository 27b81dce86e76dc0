#pragma once

#include "engine/core/Component.h"
#include "engine/platform/PhoneScreen.h"

#include <glm/glm.hpp>

namespace Engine::UI {

// The root of a UI tree drawn over the 3D scene. Layouts are authored on the 1242 × 2688
// reference screen; the canvas scales them to the real screen by blending the width ratio and
// the height ratio geometrically: matchWidthOrHeight 0 keeps the reference width across the
// screen, 1 keeps the reference height, 0.5 (the default) splits the difference so neither a
// narrow nor a wide screen crops the layout much. Canvases draw in sortOrder (higher on top);
// equal orders draw in the order they were enabled. A canvas under another canvas is part of
// its parent's tree and draws in hierarchy order.
class Canvas : public Component {
public:
    // The one reference screen: the reference phone's.
    static constexpr glm::vec2 REFERENCE_RESOLUTION{static_cast<float>(PhoneScreen::REFERENCE_WIDTH),
                                                    static_cast<float>(PhoneScreen::REFERENCE_HEIGHT)};

    int sortOrder = 0;
    glm::vec2 referenceResolution = REFERENCE_RESOLUTION;
    float matchWidthOrHeight = 0.5f;

    // Screen pixels per canvas unit, for the current screen size.
    float scaleFactor() const;
    static float ScaleFactorFor(const glm::vec2& screen, const glm::vec2& reference, float match);
    // The screen in canvas units.
    glm::vec2 size() const;
    bool isRootCanvas() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine::UI
