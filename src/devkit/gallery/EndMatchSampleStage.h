#pragma once

#include "core/Singleton.h"

#include "engine/core/Routine.h"

namespace Zibbet::Scene {
class MainSceneUIManager;
}

namespace Zibbet::Scene::MainScene::UI {

// Plays the result screens in the developers' gallery: loads a match of the right kind behind
// them and opens each with sample scores.
class EndMatchSampleStage : public Singleton<EndMatchSampleStage> {
public:
    enum class Sample { Win, GaugeComplete, TournamentWin, Loss, DailyGift };

    void Show(Sample sample, MainSceneUIManager& ui);

private:
    Engine::Routine Open(Sample sample, MainSceneUIManager* ui);
};

} // namespace Zibbet::Scene::MainScene::UI
