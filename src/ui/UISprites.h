#pragma once

#include <glm/glm.hpp>

#include <memory>

namespace Engine {
class Texture;
}
namespace Engine::UI {
struct Sprite;
}

namespace Zibbet::UI {

// Shapes the house style needs beyond the engine's procedural sprites; each is made once.
class UISprites {
public:
    // A rounded rectangle's blurred silhouette, 9-sliced: place it `blur` larger on every side
    // than what casts it.
    static std::shared_ptr<Engine::UI::Sprite> SoftShadow(int cornerRadius, int blur);
    // A right-pointing triangle with rounded tips (the "watch an ad" mark).
    static std::shared_ptr<Engine::UI::Sprite> PlayMark(int size);
    // A soft slanted band of light on a clear ground, for the shine sweep: at rest beside the
    // button its rectangle (not only its band) stays outside, so nothing of it shows.
    static std::shared_ptr<Engine::UI::Sprite> ShineStrip();
    // A 1 × 128 texture from top to bottom colour, for full-screen backgrounds.
    static std::shared_ptr<Engine::Texture> VerticalGradient(const glm::vec4& top, const glm::vec4& bottom);
};

} // namespace Zibbet::UI
