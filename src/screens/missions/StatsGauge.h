#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {
class RectTransform;
class Text;
struct Sprite;
}

namespace Zibbet::UI {
class PushButton;
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// One mission track on the statistics screen: its icon and name, a bar towards the current goal
// with "12/50" on it, a lock while the goal is ahead, a claim button once it is reached and a
// done mark when every goal of the track is cleared.
class StatsGauge : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> m_valueTxt;
    Engine::Ref<Zibbet::UI::PushButton> m_RVbtn;
    Engine::Ref<Engine::GameObject> m_lockGO;
    Engine::Ref<Engine::GameObject> m_allDoneGO;
    Engine::Ref<Engine::UI::RectTransform> m_gaugeRect;
    Engine::Ref<Engine::GameObject> m_fullGaugeGO;
    std::vector<Engine::Ref<Engine::GameObject>> m_RVIconGOs;

    Engine::Event<> onClickRvUnlock;

    void UpdateGauge(float current, float max, bool asTargetGiftAvailable);
    // The fill's share of the bar, 0 to 1.
    float fill() const;

    // The gauge in its row: a round badge with `icon` in `colour`, and `title`.
    void BuildLayout(Zibbet::UI::UILayout& layout, const std::string& name, const std::string& title,
                     std::shared_ptr<Engine::UI::Sprite> icon, const glm::vec4& colour);

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::UI::Text> m_fullValueTxt; // the counter on the full bar
    void OnClickClaim() { onClickRvUnlock.Invoke(); }
};

} // namespace Zibbet::Scene::MainScene::UI
