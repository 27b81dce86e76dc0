/*
 * Finds the settings through the render system of the world that is current.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

RenderSettings& RenderSettings::Current() { return World::Current().GetSystem<RenderSystem>().settings(); }

} // namespace Engine
