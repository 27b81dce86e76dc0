#pragma once

#include "ui/AUIPanel.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {
struct Sprite;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}
namespace Zibbet {
class Cornbag;
class GameAssets;
}
namespace Zibbet::UI {
class PushButton;
class UICoinBurst;
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

class BannerUI;

// The screen over a money bonus stage: it adds up what the targets pay, punches the sum, floats the
// amount where it was won and counts the bags down. When the stage ends it records the win and
// slides into the payout, one button paying three times the sum; collecting fades to the menu.
class MoneyBonusPanel : public Zibbet::UI::AUIPanel {
public:
    static constexpr float TOP_HIDDEN_Y = 400.0f;
    static constexpr float TOP_SHOWN_Y = -120.0f;
    static constexpr float TOP_PAYOUT_Y = -230.0f;
    static constexpr float BOTTOM_HIDDEN_Y = -1000.0f;
    static constexpr float COUNT_DOWN_SECONDS = 1.0f;
    static constexpr float COLLECT_MULTIPLIER = 3.0f; // the collect button pays three times the stage's money
    static constexpr float CLOSE_DELAY = 0.4f;
    static constexpr const char* AIM_HINT_TITLE = "AIM FOR THE HOLES";
    static constexpr const char* AIM_HINT_DETAIL = "EACH HOLE PAYS THE COINS ON ITS SIGN";

    Engine::Ref<Engine::UI::Text> m_moneyText, m_moneyTextFx;
    Engine::Ref<Zibbet::UI::UICoinBurst> m_moneyPS;
    Engine::Ref<Engine::UI::RectTransform> m_moneyContainer;
    Engine::Ref<Engine::UI::CanvasGroup> m_bagCountCanvasGr;
    Engine::Ref<Engine::UI::Text> m_bagCountText;
    Engine::Ref<Engine::UI::Image> m_modalImg;
    Engine::Ref<Engine::UI::RectTransform> m_topContainer, m_bottomContainer;
    Engine::Ref<Engine::UI::CanvasGroup> m_btnContainerCanvasGr;
    Engine::Ref<Zibbet::UI::PushButton> m_VIPCollectBtn;
    std::array<Engine::Ref<Zibbet::UI::UICoinBurst>, 3> m_collectPSs; // entry 2 plays for the payout
    Engine::Ref<BannerUI> m_banner;
    std::string m_scoreFeedbackTemplate;
    Engine::Ref<Engine::UI::RectTransform> m_feedbackLayer;
    Engine::Ref<Engine::GameObject> m_aimHintGO; // shown in the campaign's first bonus stage until the first throw

    bool CanClick() const;
    void SetCanClick(bool value);
    float totalMoney() const { return m_totalMoney; }
    int bagCount() const { return m_bagCount; }

    void UpdateMoneyText(float sum, glm::vec3 position);
    void OnCornbagLanded(Zibbet::Cornbag* cornbag, bool isPlayer, float timeBetweenThrow);
    void OnBonusStageFinished();
    void OnClickVIPCollect();
    static bool IsFirstBonusStage(const Zibbet::GameAssets& assets, const std::vector<std::string>& levels, int progression);
    bool OnBackAction() override { return false; } // the stage and its payout are never walked out of

    void BuildLayout(Zibbet::UI::UILayout& layout);
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void BuildAimHint(Zibbet::UI::UILayout& safe);
    void ShowAimHint(bool shown);
    static std::shared_ptr<Engine::UI::Sprite> UpArrow();
    Engine::Routine CollectCR();
    void OnFadeInFinishedGetBackToMainPanel();
    static std::string MoneyText(float value);

    float m_totalMoney = 0.0f;
    int m_bagCount = 0;
    Engine::Tween m_scaleTween, m_fadeTween, m_bagPunch;
    std::vector<Engine::Tween> m_layoutTweens;
    std::vector<Engine::Subscription> m_subscriptions;
};

} // namespace Zibbet::Scene::MainScene::UI
