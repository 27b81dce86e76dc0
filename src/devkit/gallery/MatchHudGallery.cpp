/*
 * Fills the match HUD with a made-up moment of play, without a level behind it. The entry adds the
 * HUD panel to the gallery and, when opened, passes it to ShowSample, which feeds it a tally, sets
 * up both player blocks and then turns on the hint, banner, pop-up and band. ShowSample can run
 * many times on the same HUD, so the objects it adds are looked up by name first and created only
 * once.
 */
#include "devkit/gallery/MatchHudGallery.h"

#include "screens/hud/BannerUI.h"
#include "screens/hud/GamePanel.h"
#include "screens/hud/PerfectBanner.h"
#include "screens/hud/PlayerInfo.h"
#include "screens/hud/ScoreFeedback.h"
#include "ui/AUIManager.h"
#include "ui/UIBuilder.h"
#include "ui/UILayout.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <array>

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::UILayout;

Zibbet::UI::UIGallery::Entry MatchHudGallery::Entry() {
    return {"HUD",
            [](Zibbet::UI::UIBuilder& ui) { ui.Panel<GamePanel>(); },
            [](Zibbet::UI::AUIManager& ui) {
                if (GamePanel* hud = ui.OpenPanel<GamePanel>())
                    ShowSample(*hud);
            }};
}

void MatchHudGallery::ShowSample(GamePanel& hud) {
    UILayout panel(hud.gameObject());
    if (!hud.gameObject().transform().Find("SampleGrass")) {
        UILayout grass = panel.Child("SampleGrass");
        grass.Fill();
        grass.object().AddComponent<Engine::UI::Image>().color = {0.36f, 0.62f, 0.25f, 1.0f};
        // First among its siblings, the grass stays behind the HUD's own elements.
        grass.object().transform().SetSiblingIndex(0);
    }
    hud.ShowHUD();
    PlayerInfo* player = hud.playerInfo(0);
    PlayerInfo* opponent = hud.playerInfo(1);
    if (!player || !opponent)
        return;
    // The gallery has no level: the blocks show a sample tally of its own.
    static ScoreTally sample;
    // The tally is static so that it outlives this call, and therefore still holds the points of
    // the previous opening.
    sample.Clear();
    hud.ShowSample(sample);
    player->Init("PLAYER");
    opponent->Init("JOE");
    // Side, bag and points: the player scores 1 and 3 with bags 0 and 1, the opponent 2 with bag
    // 0. ShowScore is given no points, so each throw must be in the tally before it is shown.
    for (const auto [side, bag, points] : {std::array{0, 0, 1}, std::array{0, 1, 3}, std::array{1, 0, 2}}) {
        sample.Report(side, bag, points);
        hud.ShowScore(side, bag);
    }
    // Bags 0 and 1 are thrown, so the third, index 2, is the current one.
    player->SetCurrentBag(2);
    player->SetFocus(true);
    if (hud.m_tutoGO)
        hud.m_tutoGO->SetActive(true);
    if (hud.m_perfectBanner)
        hud.m_perfectBanner->Show(3);
    if (hud.m_feedbackLayer)
        if (Engine::GameObject* object = Engine::World::Current().Instantiate(hud.m_scoreFeedbackTemplate, &hud.m_feedbackLayer->transform()))
            if (auto* popUp = object->GetComponent<ScoreFeedback>()) {
                object->GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {860.0f, 1150.0f};
                popUp->ShowScoreFeedback(1, 0);
            }
    if (!hud.gameObject().transform().Find("SampleBand")) {
        UILayout band = panel.Child("SampleBand");
        auto& banner = band.object().AddComponent<BannerUI>();
        banner.BuildLayout(band);
        // Equal minimum and maximum anchors pin the band to one point, 74% of the way up the
        // panel, so it does not stretch with it.
        band.rect().anchorMin = band.rect().anchorMax = {0.5f, 0.74f}; // clear of the ringer and the hint
    }
    // Looked up again because the band may date from an earlier opening; the message is played
    // each time.
    if (Engine::Transform* band = hud.gameObject().transform().Find("SampleBand"))
        band->gameObject().GetComponent<BannerUI>()->ShowBonusLevel();
}

} // namespace Zibbet::Scene::MainScene::UI
