#pragma once

#include "devkit/gallery/UIGallery.h"

#include <cstddef>
#include <vector>

namespace Zibbet::Scene::MainScene::UI {

// Puts the menus' screens into the developers' gallery (`--ui-gallery`), each opened with a
// sample player: the first start, the menu ready to play with the shop badge on, the settings,
// both rating steps, the holiday greeting and the flag choice.
class ScreensGallery {
public:
    enum Entry : std::size_t { FirstStart, MenuReady, Settings, RatingLike, RatingRate, Holidays, Flags, MoneyBonus, MoneyBonusPayout, COUNT };

    // In Entry order; the first adds the screens to the gallery's UI.
    static std::vector<Zibbet::UI::UIGallery::Entry> Entries();
};

} // namespace Zibbet::Scene::MainScene::UI
