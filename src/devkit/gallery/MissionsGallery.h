#pragma once

#include "devkit/gallery/UIGallery.h"

#include <vector>

namespace Zibbet::Scene::MainScene::UI {

// Adds the statistics screen and the reward calendar to the developers' gallery: statistics of a
// fresh player, with a full gauge and with a finished track; the calendar with day 1 due, with day
// 3 claimed, with the early sixth prize offered, and its prize panel. The samples use a player of
// their own and a calendar of their own, so the gallery never touches real progress.
class MissionsGallery {
public:
    static constexpr int SAMPLE_CALENDAR_ID = 90;
    static std::vector<Zibbet::UI::UIGallery::Entry> Entries();
};

} // namespace Zibbet::Scene::MainScene::UI
