#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Zibbet::Scene {
class MainSceneUIManager;
}

namespace Zibbet::Scene::MainScene::UI {

// Plays the result screens in the developers' gallery: loads a match of the right kind behind
// them and opens each with sample scores.
class EndMatchSampleStage : public Engine::Component {
public:
    enum class Sample { Win, GaugeComplete, TournamentWin, Loss, DailyGift };

    static EndMatchSampleStage* Instance() { return s_instance; }
    void Show(Sample sample, MainSceneUIManager& ui);

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine Open(Sample sample, MainSceneUIManager* ui);

    static inline EndMatchSampleStage* s_instance = nullptr;
};

} // namespace Zibbet::Scene::MainScene::UI
