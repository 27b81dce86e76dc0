#pragma once

#include "devkit/gallery/UIGallery.h"

#include <vector>

namespace Zibbet::Scene::MainScene::UI {

// Adds the result screens to the developers' gallery: wins with the gauge half full and complete,
// a tournament win with its prize, a loss and the daily gift.
class EndMatchGallery {
public:
    static std::vector<Zibbet::UI::UIGallery::Entry> Entries();
};

} // namespace Zibbet::Scene::MainScene::UI
