/*
 * Builds a graphic's mesh only when it is asked for, and leaves placement and hit tests to its
 * RectTransform.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace Engine::UI {

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

void Graphic::Awake() { RectTransform::Of(gameObject()); }

const UIMesh& Graphic::mesh() {
    const Rect rect = rectTransform().rect();
    // tint is not compared, so a control can change it on each frame without a rebuild.
    if (m_dirty || rect != m_builtRect || color != m_builtColor || ShapeChanged()) {
        m_mesh.Clear();
        PopulateMesh(m_mesh, rect);
        m_builtRect = rect;
        m_builtColor = color;
        m_dirty = false;
    }
    return m_mesh;
}

bool Graphic::Raycast(const glm::vec2& screenPoint) const { return rectTransform().ContainsScreenPoint(screenPoint); }

} // namespace Engine::UI
