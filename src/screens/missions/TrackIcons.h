#pragma once

#include "core/MissionTracks.h"

#include <memory>

namespace Engine::UI {
struct Sprite;
}

namespace Zibbet::Scene::MainScene::UI {

// What each statistics track counts, as a white picture for its coloured badge: a bag in flight
// (throws), a bag dropping into a board's hole (cornholes), rising bars (total score), a cup
// (victories), a medal on its ribbon (tournaments) and a gift box (items owned).
class TrackIcons {
public:
    static std::shared_ptr<Engine::UI::Sprite> Icon(Zibbet::MissionTracks::Track track, int size = 128);
};

} // namespace Zibbet::Scene::MainScene::UI
