#pragma once

#include <glm/glm.hpp>

namespace Engine {

// The look of a scene around its objects: sky, ambient light and fog. Each scene's builder sets
// them (RenderSettings::Current()); the renderer reads them every frame.
struct RenderSettings {
    // A gradient sky, drawn behind everything; without it the camera's background colour fills.
    bool skybox = true;
    glm::vec3 skyTop{0.25f, 0.52f, 0.92f};
    glm::vec3 skyHorizon{0.78f, 0.88f, 0.98f};
    glm::vec3 skyBottom{0.55f, 0.6f, 0.65f};
    float skyExponent = 0.6f;      // how quickly the horizon colour gives way to the top colour
    float sunSize = 0.03f;          // the sun's disc in the sky, along the light; 0 for none

    // Hemispheric ambient light: surfaces facing up get the sky colour, facing down the ground's.
    glm::vec3 ambientSky{0.55f, 0.62f, 0.75f};
    glm::vec3 ambientGround{0.32f, 0.3f, 0.28f};

    // Linear fog by distance from the camera.
    bool fog = false;
    glm::vec3 fogColor{0.78f, 0.88f, 0.98f};
    float fogStart = 20.0f;
    float fogEnd = 120.0f;

    // The settings of the current world's renderer.
    static RenderSettings& Current();
};

} // namespace Engine
