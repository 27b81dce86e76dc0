#pragma once

#include "devkit/gallery/UIGallery.h"

#include <vector>

namespace Zibbet::Scene::MainScene::UI {

// The shop in the developers' gallery, one entry per tab on the player's own save, and the
// developers' cheat menu (which joins only the gallery).
class ShopGallery {
public:
    static std::vector<Zibbet::UI::UIGallery::Entry> Entries();
};

} // namespace Zibbet::Scene::MainScene::UI
