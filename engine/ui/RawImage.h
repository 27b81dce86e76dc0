#pragma once

#include "engine/ui/Graphic.h"
#include "engine/render/Texture.h"

#include <memory>

namespace Engine::UI {

// A texture drawn over the rectangle through a uv rectangle; moving the uv rectangle scrolls a
// repeating texture, shrinking it zooms in.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture; // white when empty
    Rect uvRect{glm::vec2(0.0f), glm::vec2(1.0f)};

protected:
    void PopulateMesh(UIMesh& mesh, const Rect& rect) override;
    bool ShapeChanged() const override { return texture.get() != m_builtTexture || uvRect != m_builtUv; }

private:
    const Texture* m_builtTexture = nullptr;
    Rect m_builtUv;
};

} // namespace Engine::UI
