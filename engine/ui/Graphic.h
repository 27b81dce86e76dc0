#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIMesh.h"

#include <glm/glm.hpp>

namespace Engine::UI {

class RectTransform;

// Something a canvas draws: it fills its RectTransform's rectangle with triangles. The mesh is
// built in the rectangle's own space and kept until something that shapes it changes, so moving,
// fading or tinting a graphic costs no rebuild.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true; // whether touches can land on it

    RectTransform& rectTransform() const;
    // Multiplies color; buttons and other controls drive it for their state transitions.
    glm::vec4 tint{1.0f};

    // The mesh in the rectangle's space, rebuilt when needed.
    const UIMesh& mesh();
    void SetVerticesDirty() { m_dirty = true; }
    // Whether a screen point lands on the graphic (inside its rectangle).
    virtual bool Raycast(const glm::vec2& screenPoint) const;

    void Awake() override;

protected:
    virtual void PopulateMesh(UIMesh& mesh, const Rect& rect) = 0;
    // Subclasses say here when the shape changed since the last build (they compare what they built from).
    virtual bool ShapeChanged() const { return false; }

private:
    UIMesh m_mesh;
    Rect m_builtRect;
    glm::vec4 m_builtColor{-1.0f};
    bool m_dirty = true;
};

} // namespace Engine::UI
