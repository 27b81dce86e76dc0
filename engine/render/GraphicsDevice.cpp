/*
 * Tracks the current GL context in process-wide state that the two event functions change and the
 * getters read.
 */
#include "engine/render/GraphicsDevice.h"

namespace Engine {

namespace {
bool g_available = false;
bool g_gles = false;
std::uint64_t g_generation = 0;
} // namespace

bool GraphicsDevice::available() { return g_available; }
bool GraphicsDevice::isGles() { return g_gles; }
std::uint64_t GraphicsDevice::generation() { return g_generation; }

// GLSL wants the version line before any other code, so this text must come first.
const std::string& GraphicsDevice::ShaderPrefix() {
    static const std::string desktop = "#version 330 core\n";
    static const std::string es = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return g_gles ? es : desktop;
}

void GraphicsDevice::OnContextCreated(bool gles) {
    g_available = true;
    g_gles = gles;
    ++g_generation;
}

// The generation stays put until the next context arrives; meanwhile available() holds back GL
// calls.
void GraphicsDevice::OnContextLost() { g_available = false; }

} // namespace Engine
