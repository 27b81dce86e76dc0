#pragma once

#include <cstddef>

namespace Zibbet::Scene::MainScene::UI {

// Puts the menus' screens into the developers' gallery (`--ui-gallery`), each opened with a
// sample player: the first start, the menu ready to play with the shop badge on, the settings,
// both rating steps, the holiday greeting and the flag choice.
class ScreensGallery {
public:
    enum Entry : std::size_t { FirstStart, MenuReady, Settings, RatingLike, RatingRate, Holidays, Flags, COUNT };

    // Idempotent: registering twice adds nothing more.
    static void Register();
};

} // namespace Zibbet::Scene::MainScene::UI
