/*
 * Builds the visible model of a bag under a given root, either as a horseshoe of bars and nails or
 * as a rounded cushion. Build makes that choice, and only the cushion asks Cloth for a patterned
 * texture. Painted cloths are shared between bags through a cache that lasts as long as the
 * program.
 */
#include "match/visuals/BagVisual.h"

#include "match/HorseshoeBag.h"
#include "content/PatternPainter.h"
#include "match/visuals/VisualParts.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <map>
#include <string>

namespace Zibbet {

std::shared_ptr<Engine::Texture> BagVisual::Cloth(const ContentModel& model, const std::string& cacheKey) {
    static std::map<std::string, std::shared_ptr<Engine::Texture>> cloths;
    // A reference to the map's slot, so the assignment below fills the cache. A known key returns
    // its first cloth whatever the model, so the key must differ wherever style, colours or width
    // do.
    auto& cloth = cloths[cacheKey];
    if (!cloth) {
        const float width = model.Parameter("width", 0.6f);
        cloth = std::make_shared<Engine::Texture>(
            PatternPainter::Paint(model.style, model.colors, {128, 128, LENGTH / width, {0.5f, 0.5f}, 0.0f}));
    }
    return cloth;
}

namespace {

// Three steel bars with a row of dark nail heads along each.
void BuildHorseshoe(Engine::GameObject& root, const ContentModel& model) {
    auto steel = VisualParts::Matte(model.Color(0), 0.5f);
    steel->smoothness = 0.7f;
    auto nails = VisualParts::Matte(model.Color(1), 0.1f);
    const auto bars = HorseshoeBag::Bars(model);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const auto& bar = bars[i];
        VisualParts::Place("Bar" + std::to_string(i), root.transform(),
                           Engine::MeshFactory::RoundedBox(bar.size, std::min(bar.size.x, bar.size.z) * 0.3f, 3), steel, bar.center);
        // The first two bars run along z and the rest along x, which decides the axis the nails
        // are spread on.
        const bool arm = i < 2;
        for (int n = 0; n < 3; ++n) {
            // Gives -0.3, 0 and 0.3 of the bar's length, so the outer nails stay inside its ends.
            const float along = (static_cast<float>(n) - 1.0f) * 0.3f;
            const glm::vec3 at = bar.center + (arm ? glm::vec3(0.0f, 0.0f, along * bar.size.z) : glm::vec3(along * bar.size.x, 0.0f, 0.0f));
            VisualParts::Place("Nail", root.transform(), Engine::MeshFactory::Cylinder(0.018f, 0.01f), nails,
                               at + glm::vec3(0.0f, 0.5f * bar.size.y, 0.0f), glm::vec3(0.0f), glm::vec3(1.0f), false);
        }
    }
}

} // namespace

void BagVisual::Build(Engine::GameObject& root, const ContentModel& model, const std::string& cacheKey) {
    if (HorseshoeBag::Is(model)) {
        BuildHorseshoe(root, model);
        return;
    }
    const float width = model.Parameter("width", 0.6f);
    // With the defaults the rounding is 0.16 * (0.3 + 0.2 * 0.85) = 0.0752, just under half the
    // thickness; a fill of 1 reaches exactly half.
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
