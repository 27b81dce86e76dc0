#pragma once

namespace Engine {

// GLSL bodies of the renderer's programs, written to compile both as GLSL 3.30 core and
// GLSL ES 3.00 (GlShader adds the version line).
struct BuiltinShaders {
    static const char* const kLitVertex;
    static const char* const kLitFragment;
    static const char* const kDepthVertex;
    static const char* const kDepthFragment;
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
    static const char* const kParticleVertex;
    static const char* const kParticleFragment;
    // The scene drawn at a lower resolution, stretched over the screen.
    static const char* const kPresentVertex;
    static const char* const kPresentFragment;
};

} // namespace Engine
