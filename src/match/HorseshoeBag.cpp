/*
 * Works out the three boxes of the U from the model's width and thickness, then puts them on the
 * model's root as colliders.
 */
#include "match/HorseshoeBag.h"

#include "match/CheckHorseShoeObject.h"
#include "match/MatchTuning.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>

namespace Zibbet {

std::array<HorseshoeBag::Bar, 3> HorseshoeBag::Bars(const ContentModel& model) {
    const float width = std::min(model.Parameter("width", 0.5f), LENGTH);
    const float thickness = model.Parameter("thickness", 0.12f);
    const float armX = 0.5f * (width - BAR);
    // At width 0.5 the arms sit at x -0.19 and 0.19 and run from z -0.25 to 0.13, where the bend
    // begins and fills up to 0.25: the bars touch without overlapping.
    const glm::vec3 arm(BAR, thickness, LENGTH - BAR);
    return {{{{-armX, 0.0f, -0.5f * BAR}, arm},
             {{armX, 0.0f, -0.5f * BAR}, arm},
             {{0.0f, 0.0f, 0.5f * (LENGTH - BAR)}, {width, thickness, BAR}}}};
}

void HorseshoeBag::Build(Engine::GameObject& modelRoot, const ContentModel& model) {
    for (const Bar& bar : Bars(model)) {
        auto& box = modelRoot.AddComponent<Engine::BoxCollider>();
        box.SetCenter(bar.center);
        box.SetSize(bar.size);
        box.SetMaterial({MatchTuning::BAG_FRICTION, 0.0f});
    }
    modelRoot.AddComponent<CheckHorseShoeObject>().isHorseShoe = true;
}

} // namespace Zibbet
