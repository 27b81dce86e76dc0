/*
 * Builds a seeded match world, puts the main scene's UI manager and HUD panel on top of it, and
 * gives tests the handles to drive and inspect that HUD. The world is the first member, so it
 * exists before the constructor body creates the UI. LoadAndShow brings up a real level under the
 * HUD, while Score raises the scoring event directly, without a throw. PopUps then reads back what
 * the feedback layer holds.
 */
#pragma once

// A headless match stage with the match HUD on it, as the main scene builds it.
#include "../match/MatchWorld.h"

#include "match/Character.h"
#include "match/SearchingCanvas.h"
#include "screens/hud/GamePanel.h"
#include "screens/endmatch/LosePopup.h"
#include "screens/endmatch/WinPopup.h"
#include "screens/hud/PlayerInfo.h"
#include "screens/hud/ScoreFeedback.h"
#include "ui/MainSceneUIManager.h"
#include "ui/UIBuilder.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace Zibbet::Testing {

class HudStage {
public:
    using GamePanel = Scene::MainScene::UI::GamePanel;

    // withResults: the scene has the result popups too.
    explicit HudStage(std::uint64_t seed = 1, bool withResults = false) : match(seed) {
        {
            UI::UIBuilder builder("MainSceneUI");
            ui = &builder.Manager<Scene::MainSceneUIManager>();
            builder.Panel<GamePanel>();
            if (withResults) {
                builder.Popup<Scene::MainScene::UI::WinPopup>();
                builder.Popup<Scene::MainScene::UI::LosePopup>();
            }
        }
        hud = ui->OpenPanel<GamePanel>();
    }

    // Loads a campaign level, waits for its opponent and shows the HUD.
    ClassicLevel* LoadAndShow(int index = 0) {
        ClassicLevel* level = match.Load(index);
        // A null level or one without a searching canvas skips the wait. The result of the wait is
        // not passed on, so a caller that depends on the opponent has to check for it.
        if (level && level->searchingCanvas)
            match.runner.RunUntil([&] { return !level->searchingCanvas->searching(); }, 10.0);
        hud->ShowHUD();
        return level;
    }
    std::vector<Scene::MainScene::UI::ScoreFeedback*> PopUps() const {
        std::vector<Scene::MainScene::UI::ScoreFeedback*> found;
        const Engine::Transform& layer = hud->m_feedbackLayer->transform();
        for (std::size_t i = 0; i < layer.childCount(); ++i) {
            Engine::GameObject& child = layer.GetChild(i).gameObject();
            // An object marked for destruction can still be a child of the layer, so it is left
            // out of the result.
            if (auto* popUp = child.GetComponent<Scene::MainScene::UI::ScoreFeedback>(); popUp && !child.isDestroying())
                found.push_back(popUp);
        }
        return found;
    }
    void Score(int player, int bag, int points) { Cornbag::OnCornBagScoreAction.Invoke(player, bag, points, glm::vec3(0.0f, 0.0f, 8.0f)); }
    Engine::InputSystem& input() { return match.world.GetSystem<Engine::InputSystem>(); }

    MatchWorld match;
    Scene::MainSceneUIManager* ui = nullptr;
    GamePanel* hud = nullptr;
};

} // namespace Zibbet::Testing
