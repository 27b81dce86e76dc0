#include "engine/ui/ProceduralSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <map>
#include <string>

namespace Engine::UI {

namespace {

// Fills a texture from a signed distance (negative inside, in pixels): one pixel of soft edge.
std::shared_ptr<Texture> Rasterize(int width, int height, const std::function<float(glm::vec2)>& distance) {
    auto texture = std::make_shared<Texture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float d = distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            texture->SetPixel(x, y, 255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255.0f)));
        }
    return texture;
}

float RoundedBoxDistance(glm::vec2 p, glm::vec2 halfSize, float radius) {
    const glm::vec2 q = glm::abs(p) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

std::shared_ptr<Sprite> Cached(const std::string& key, const std::function<std::shared_ptr<Sprite>()>& make) {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    auto& sprite = cache[key];
    if (!sprite)
        sprite = make();
    return sprite;
}

} // namespace

std::shared_ptr<Sprite> ProceduralSprites::RoundedRect(int cornerRadius) {
    const int radius = std::clamp(cornerRadius, 1, 512);
    return Cached("rounded" + std::to_string(radius), [radius] {
        // Corners plus a few pixels of flat middle that slicing stretches.
        const int size = radius * 2 + 4;
        const glm::vec2 half(static_cast<float>(size) * 0.5f);
        auto texture = Rasterize(size, size, [&](glm::vec2 p) {
            return RoundedBoxDistance(p - half, half, static_cast<float>(radius));
        });
        const float border = static_cast<float>(radius + 1);
        return Sprite::FromTexture(texture, glm::vec4(border));
    });
}

std::shared_ptr<Sprite> ProceduralSprites::RoundedFrame(int cornerRadius, int thickness) {
    const int radius = std::clamp(cornerRadius, 1, 512);
    const float width = static_cast<float>(std::clamp(thickness, 1, radius));
    return Cached("frame" + std::to_string(radius) + "/" + std::to_string(thickness), [radius, width] {
        const int size = radius * 2 + 4;
        const glm::vec2 half(static_cast<float>(size) * 0.5f);
        auto texture = Rasterize(size, size, [&](glm::vec2 p) {
            const float outer = RoundedBoxDistance(p - half, half, static_cast<float>(radius));
            return std::abs(outer + width * 0.5f) - width * 0.5f;
        });
        return Sprite::FromTexture(texture, glm::vec4(static_cast<float>(radius + 1)));
    });
}

std::shared_ptr<Sprite> ProceduralSprites::Circle(int diameter) {
    const int size = std::clamp(diameter, 2, 1024);
    return Cached("circle" + std::to_string(size), [size] {
        const float radius = static_cast<float>(size) * 0.5f;
        return Sprite::FromTexture(Rasterize(size, size, [&](glm::vec2 p) { return glm::length(p - glm::vec2(radius)) - radius; }));
    });
}

std::shared_ptr<Sprite> ProceduralSprites::Star(int diameter, float innerRatio) {
    const int size = std::clamp(diameter, 4, 1024);
    const float ratio = std::clamp(innerRatio, 0.1f, 1.0f);
    return Cached("star" + std::to_string(size) + "/" + std::to_string(ratio), [size, ratio] {
        const float outer = static_cast<float>(size) * 0.5f;
        const float inner = outer * ratio;
        // Ten corners alternating between the radii, the first pointing up.
        std::vector<glm::vec2> corners;
        for (int i = 0; i < 10; ++i) {
            const float angle = glm::half_pi<float>() + static_cast<float>(i) * glm::pi<float>() / 5.0f;
            const float r = i % 2 == 0 ? outer : inner;
            corners.push_back(glm::vec2(outer) + r * glm::vec2(std::cos(angle), std::sin(angle)));
        }
        auto distance = [corners](glm::vec2 p) {
            // Signed distance to a polygon: nearest edge, sign from the even-odd rule.
            float nearest = 1e30f;
            bool inside = false;
            for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                const glm::vec2 a = corners[j], b = corners[i];
                const glm::vec2 edge = b - a;
                const float t = std::clamp(glm::dot(p - a, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
                nearest = std::min(nearest, glm::length(p - (a + edge * t)));
                if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * edge.x)
                    inside = !inside;
            }
            return inside ? -nearest : nearest;
        };
        return Sprite::FromTexture(Rasterize(size, size, distance));
    });
}

} // namespace Engine::UI
