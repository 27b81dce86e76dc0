#pragma once

#include "devkit/gallery/UIGallery.h"

namespace Zibbet::Scene::MainScene::UI {

class GamePanel;

// The match HUD in the developers' gallery, with sample data: both blocks mid-match, the swipe
// hint, a pop-up, the "RINGER +3" banner and the bonus-level band, over a patch of grass.
class MatchHudGallery {
public:
    static Zibbet::UI::UIGallery::Entry Entry();
    static void ShowSample(GamePanel& hud);
};

} // namespace Zibbet::Scene::MainScene::UI
