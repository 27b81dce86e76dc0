#pragma once

#include "content/UnlockableContentScriptable.h"
#include "screens/endmatch/EndMatchPopup.h"

#include "engine/tween/Tween.h"

namespace Engine::UI {
class RectTransform;
class RawImage;
}

namespace Zibbet::Scene::MainScene::UI {

class ItemUnlockPopup;

// The win: both score rows, the unlock gauge of the campaign's group of five levels, and one
// collect button paying three times the match's coins. A tournament win offers the beaten
// opponent's item instead, or its coins when the item is owned already. Leaving fades into the
// main menu, with the rating prompt on the way for players who are not about to see an unlock.
class WinPopup : public EndMatchPopup {
public:
    static constexpr float GAUGE_FILL_SECONDS = 1.0f;
    static constexpr float GAUGE_FADE_SECONDS = 0.5f;
    static constexpr float GAUGE_COMPLETE_DELAY = 0.2f;
    static constexpr float GAUGE_COMPLETE_HOLD = 1.0f;
    static constexpr float GAUGE_PUNCH = 0.12f;
    static constexpr float BUTTONS_SLIDE_SECONDS = 0.5f;
    static constexpr float BUTTONS_HIDDEN_Y = -150.0f;
    // When the opening animation reaches the gauge.
    static constexpr float ANIMATE_GAUGE_AT = 0.5f;
    static constexpr float GAUGE_WIDTH = 860.0f; // the fill's width at 100 %
    static constexpr int RATE_PROMPT_MIN_RANK = 5;
    static constexpr float COLLECT_MULTIPLIER = 3.0f; // the collect buttons pay three times what is owed
    static constexpr const char* COINS_CAPTION = "COLLECT YOUR COINS";
    static constexpr const char* PRIZE_CAPTION = "YOU WON A PRIZE";

    Engine::Ref<Engine::UI::RectTransform> m_btnContainer;
    Engine::Ref<Zibbet::UI::UICoinBurst> m_titlePS, m_titleTournamentPS;
    Engine::Ref<Engine::GameObject> m_gaugeUnlockParent;
    Engine::Ref<Engine::UI::RectTransform> m_gaugeRect;
    Engine::Ref<Engine::UI::Text> m_gaugeText;
    Engine::Ref<Engine::UI::Image> m_gaugeGradientRawImg;
    std::array<Engine::Ref<Engine::GameObject>, 2> m_gaugeTitleTexts;
    Engine::Ref<Engine::GameObject> m_completeInnerGaugeGO;
    Engine::Ref<Zibbet::UI::UICoinBurst> m_unlockCompletePS;
    Engine::Ref<ItemUnlockPopup> m_unlockPopUp;
    Engine::Ref<Zibbet::UI::PushButton> m_VIPCollectBtn, m_nextToItemUnlockBtn, m_VIPTournamentCollectBtn;
    std::array<Engine::Ref<Zibbet::UI::UICoinBurst>, 3> m_collectPSs; // entry 2 plays for the payout
    Engine::Ref<Engine::UI::Text> m_buttonsCaption;

    float coinToEarn() const { return m_coinToEarn; }
    const UnlockableContentScriptable* unlockableContent() const { return m_unlockableContent.get(); }
    int gaugeTextValue() const { return m_gaugeTextValue; }
    int targetTextValue() const { return m_targetTextValue; }
    float targetRatio() const { return m_targetRatio; }
    // The fill in percent of the gauge's width.
    float gaugeFill() const;
    bool GaugeShown() const;

    void Init(const std::vector<int>& playerScores, const std::vector<int>& enemyScores);
    void AnimateGaugeAE();
    void ShowCollectBtns(float delay);

    void OnClickVIPCollect();
    void OnClickVIPTournamentCollect();
    void OnClickTournamentNextBtn();

    // Not closable by back while its reward waits: the player would lose it.
    bool IsClosable() const override { return m_payoutStarted; }

    void BuildLayout(Zibbet::UI::UILayout& layout);
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

protected:
    void OnCoveredBeforeMainPanel() override;

private:
    Engine::Routine OpeningAnimation();
    Engine::Routine GaugeRoutine();
    void SetGaugeFill(float percent);
    void SetGaugeLabel(int value);
    bool ShouldShowRatePrompt() const;
    void BuildGauge(Zibbet::UI::UILayout& safe);
    void BuildButtons(Zibbet::UI::UILayout& buttons);

    UnlockableContentPtr m_unlockableContent;
    float m_coinToEarn = 0.0f;
    int m_gaugeTextValue = 0;
    int m_targetTextValue = 0;
    float m_targetRatio = 0.25f;
    glm::vec4 m_gradientColor{1.0f};
    bool m_payoutStarted = false;
    Engine::Tween m_gaugeFillTween, m_gaugeCountTween, m_gradientTween, m_gaugePunch;
    Engine::Tween m_buttonsSlide, m_buttonsFade;
};

} // namespace Zibbet::Scene::MainScene::UI
