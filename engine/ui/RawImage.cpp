/*
 * Builds one textured quad and remembers the texture and uv rectangle used, which ShapeChanged
 * compares with the current ones.
 */
#include "engine/ui/RawImage.h"

namespace Engine::UI {

void RawImage::PopulateMesh(UIMesh& mesh, const Rect& rect) {
    m_builtTexture = texture.get();
    m_builtUv = uvRect;
    mesh.UseTexture(texture ? texture : Texture::White());
    mesh.AddQuad(rect.min, rect.max(), uvRect.min, uvRect.max(), color);
}

} // namespace Engine::UI
