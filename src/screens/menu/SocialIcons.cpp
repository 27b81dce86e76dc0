#include "screens/menu/SocialIcons.h"

#include "content/IconPainter.h"

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::IconPainter;

namespace {

// A shape as its signed distance in fractions of the icon's size, negative inside; y runs down.
using Shape = std::function<float(glm::vec2)>;

float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii, float degrees = 0.0f) {
    const float a = glm::radians(degrees);
    const glm::vec2 d = p - centre;
    const glm::vec2 local(d.x * std::cos(a) + d.y * std::sin(a), -d.x * std::sin(a) + d.y * std::cos(a));
    return (glm::length(local / radii) - 1.0f) * std::min(radii.x, radii.y);
}

// Inside the wedge whose corner is `tip`, opening towards `towards` by `halfAngle` degrees, up to `length`.
float Wedge(glm::vec2 p, glm::vec2 tip, glm::vec2 towards, float halfAngle, float length) {
    const glm::vec2 axis = glm::normalize(towards - tip);
    const glm::vec2 d = p - tip;
    const float along = glm::dot(d, axis), across = std::fabs(axis.x * d.y - axis.y * d.x);
    const float h = glm::radians(halfAngle);
    return std::max({across * std::cos(h) - along * std::sin(h), along - length, -along});
}

// Painted when first drawn: a headless run never paints it. The shapes are written in fractions of
// the icon with y down; the painter works in pixels with y up.
std::shared_ptr<Engine::UI::Sprite> Paint(int size, const Shape& shape) {
    auto painter = [size, shape] {
        const float pixels = static_cast<float>(size);
        IconPainter paint(size);
        paint.Layer([&](glm::vec2 at) { return shape({at.x / pixels, 1.0f - at.y / pixels}) * pixels; }, glm::vec4(1.0f));
        return paint.Picture();
    };
    return Engine::UI::Sprite::FromTexture(std::make_shared<Engine::Texture>(size, size, std::move(painter)));
}

std::shared_ptr<Engine::UI::Sprite> Cached(const char* kind, int size, const Shape& shape) {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Engine::UI::Sprite>> cache;
    auto& sprite = cache[{kind, size}];
    if (!sprite)
        sprite = Paint(size, shape);
    return sprite;
}

} // namespace

std::shared_ptr<Engine::UI::Sprite> SocialIcons::Camera(int size) {
    return Cached("camera", size, [](glm::vec2 p) {
        const glm::vec2 centre(0.5f);
        const float frame = std::max(IconPainter::RoundedBox(p, centre, glm::vec2(0.44f), 0.13f),
                                     -IconPainter::RoundedBox(p, centre, glm::vec2(0.35f), 0.07f));
        const float lens = std::fabs(glm::length(p - glm::vec2(0.5f)) - 0.17f) - 0.045f;
        const float flash = glm::length(p - glm::vec2(0.71f, 0.29f)) - 0.05f;
        return std::min({frame, lens, flash});
    });
}

std::shared_ptr<Engine::UI::Sprite> SocialIcons::Bird(int size) {
    return Cached("bird", size, [](glm::vec2 p) {
        const float body = Ellipse(p, {0.5f, 0.6f}, {0.27f, 0.17f}, -18.0f);
        const float head = glm::length(p - glm::vec2(0.7f, 0.42f)) - 0.12f;
        const float beak = Wedge(p, {0.91f, 0.37f}, {0.78f, 0.41f}, 26.0f, 0.15f);
        const float wing = Ellipse(p, {0.38f, 0.36f}, {0.25f, 0.1f}, -42.0f);
        const float tail = Wedge(p, {0.3f, 0.66f}, {0.08f, 0.56f}, 24.0f, 0.22f);
        return std::min({body, head, beak, wing, tail});
    });
}

} // namespace Zibbet::Scene::MainScene::UI
