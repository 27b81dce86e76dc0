/*
 * Keeps this component in the render system's list of things to draw for as long as it is enabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

void MeshRenderer::OnEnable() { gameObject().world().GetSystem<RenderSystem>().Register(*this); }
void MeshRenderer::OnDisable() { gameObject().world().GetSystem<RenderSystem>().Unregister(*this); }

} // namespace Engine
