#pragma once

#include "devkit/gallery/UIGallery.h"

#include <vector>

namespace Zibbet::Scene::MainScene::UI {

// The tournament desk in the developers' gallery: the national map fresh, three beaten with an
// opponent drawn, the roulette running, resting in a cooldown, the world tab locked, the world map
// zoomed on a drawn nation, the world's unlock sequence, and both unlock announcements.
class TournamentGallery {
public:
    enum Entry : std::size_t {
        NationalFresh, NationalDrawn, NationalRoulette, NationalCoolDown, WorldLocked, WorldDrawn, WorldUnlocking,
        UnlockNational, UnlockWorld, COUNT
    };

    // In Entry order; the first adds the screens (the menu under the announcements comes with the
    // other screens' gallery entries).
    static std::vector<Zibbet::UI::UIGallery::Entry> Entries();
};

} // namespace Zibbet::Scene::MainScene::UI
