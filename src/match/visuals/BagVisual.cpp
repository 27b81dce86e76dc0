#include "match/visuals/BagVisual.h"

#include "match/visuals/PatternPainter.h"
#include "match/visuals/VisualParts.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFactory.h"

#include <map>

namespace Zibbet {

std::shared_ptr<Engine::Texture> BagVisual::Cloth(const ContentModel& model, const std::string& cacheKey) {
    static std::map<std::string, std::shared_ptr<Engine::Texture>> cloths;
    auto& cloth = cloths[cacheKey];
    if (!cloth) {
        const float width = model.Parameter("width", 0.6f);
        cloth = std::make_shared<Engine::Texture>(
            PatternPainter::Paint(model.style, model.colors, {128, 128, LENGTH / width, {0.5f, 0.5f}, 0.0f}));
    }
    return cloth;
}

void BagVisual::Build(Engine::GameObject& root, const ContentModel& model, const std::string& cacheKey) {
    const float width = model.Parameter("width", 0.6f);
    const float thickness = model.Parameter("thickness", 0.16f);
    // Fuller bags are rounder at the seams.
    const float roundness = thickness * (0.3f + 0.2f * model.Parameter("fill", 0.85f));
    auto material = Engine::Material::Create(glm::vec4(1.0f), Cloth(model, cacheKey));
    material->specular = model.style == "mirror" || model.style == "galaxy" ? 0.6f : 0.06f;
    material->smoothness = 0.3f;
    VisualParts::Place("Cushion", root.transform(), Engine::MeshFactory::RoundedBox({width, thickness, LENGTH}, roundness, 3),
                       material, glm::vec3(0.0f));
}

} // namespace Zibbet
