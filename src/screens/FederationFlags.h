#pragma once

#include "content/FederationInfo.h"

#include <memory>

namespace Engine::UI {
struct Sprite;
}

namespace Zibbet::Scene::MainScene::UI {

// The flag sprites of the tournament opponents, painted from each one's pattern and colours and
// kept by resource name: the large flag, the small one for names and map tiles, and the round
// board emblem. Indices outside the catalogue give no sprite.
class FederationFlags {
public:
    static std::shared_ptr<Engine::UI::Sprite> Sprite(const FederationInfo& info);
    static std::shared_ptr<Engine::UI::Sprite> MiniSprite(const FederationInfo& info);
    static std::shared_ptr<Engine::UI::Sprite> BoardSprite(const FederationInfo& info);
    // federationInfos[index], or nationInfos[index] when `nation`.
    static std::shared_ptr<Engine::UI::Sprite> Sprite(int index, bool nation);
    static std::shared_ptr<Engine::UI::Sprite> MiniSprite(int index, bool nation);
    static const FederationInfo* Find(int index, bool nation);
};

} // namespace Zibbet::Scene::MainScene::UI
