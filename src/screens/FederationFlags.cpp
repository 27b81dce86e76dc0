#include "screens/FederationFlags.h"

#include "content/GameAssets.h"
#include "core/ApplicationManager.h"

#include "engine/ui/ProceduralSprites.h"

#include <map>
#include <string>

namespace Zibbet::Scene::MainScene::UI {

using Engine::UI::ProceduralSprites;

namespace {

// Our flags are simple: stripes across or down, with an emblem for the patterns that carry one.
ProceduralSprites::FlagDesign Design(const FederationInfo& info) {
    ProceduralSprites::FlagDesign design;
    const std::string& pattern = info.flagPattern;
    design.vertical = pattern.starts_with("vertical") || pattern == "pall" || pattern == "chevron";
    design.stripes = info.flagColors;
    if (design.stripes.empty())
        design.stripes.push_back(info.color);
    const bool starred = pattern.find("star") != std::string::npos;
    const bool round = pattern == "disc" || pattern == "sun" || pattern == "seal" || pattern == "crescent" ||
                       pattern == "taeguk";
    if (starred || round) {
        design.emblem = starred ? ProceduralSprites::Emblem::Star : ProceduralSprites::Emblem::Circle;
        // The emblem takes the last colour when there are several, the one stripe's opposite otherwise.
        design.emblemColor = design.stripes.size() > 1 ? design.stripes.back() : glm::vec4(1.0f);
        if (design.stripes.size() > 2)
            design.stripes.pop_back();
    }
    return design;
}

} // namespace

std::shared_ptr<Engine::UI::Sprite> FederationFlags::Sprite(const FederationInfo& info) {
    static std::map<std::string, std::shared_ptr<Engine::UI::Sprite>> cache;
    auto& sprite = cache[info.sprite.empty() ? info.name : info.sprite];
    if (!sprite)
        sprite = ProceduralSprites::Flag(Design(info), 96, 64);
    return sprite;
}

const FederationInfo* FederationFlags::Find(int index, bool nation) {
    if (index < 0)
        return nullptr;
    const GameAssets& assets = ApplicationManager::assets();
    const auto& list = nation ? assets.nationInfos : assets.federationInfos;
    return index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

std::shared_ptr<Engine::UI::Sprite> FederationFlags::Sprite(int index, bool nation) {
    const FederationInfo* info = Find(index, nation);
    return info ? Sprite(*info) : nullptr;
}

} // namespace Zibbet::Scene::MainScene::UI
