#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// The GL context the renderer draws with, if any. Headless runs never create one, and every GL
// resource asks here before touching GL, so the same scene code runs with and without a window.
class GraphicsDevice {
public:
    static bool available();
    // True on an OpenGL ES 3.0 context (phones); false on desktop OpenGL 3.3 core.
    static bool isGles();
    // Grows each time a context is created. A resource uploaded for an older context uploads
    // again instead of using (or deleting) names that died with that context.
    static std::uint64_t generation();
    // The first lines of every shader: the version line and, on ES, default precisions.
    static const std::string& ShaderPrefix();

    static void OnContextCreated(bool gles);
    static void OnContextLost();
};

} // namespace Engine
