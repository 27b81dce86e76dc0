#pragma once

#include "ui/AUIPanel.h"
#include "ui/RewardedVideoEvent.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}
namespace Zibbet {
class UIParticles;
}
namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

class FederationTerritory;

// The tournament desk: the national map of federations and the world map of nations, every beaten
// one ticked; the beaten counter; the drawn opponent with its prize; play, a new opponent or the
// end of the cooldown for an advertisement; and the tabs between the two maps, the world one locked
// until its rank.
class TournamentPanel : public Zibbet::UI::AUIPanel {
public:
    Engine::Ref<Engine::GameObject> m_blockClickGO;
    Engine::Ref<Engine::UI::RectTransform> m_topContainer, m_bottomContainer;
    Engine::Ref<Engine::UI::Text> m_cupCounterTxt;
    Engine::Ref<Engine::UI::Image> m_cupCounterImage, m_cupCounterIcon;
    glm::vec4 m_cupIconColors[2] = {{1.0f, 0.80f, 0.16f, 1.0f}, {0.40f, 0.86f, 1.0f, 1.0f}}; // national, world
    Engine::Ref<Engine::UI::CanvasGroup> m_opponentFedCanvasGr;
    Engine::Ref<Engine::UI::RectTransform> m_opponentFedRect;
    Engine::Ref<Engine::UI::Image> m_opponentFedImage;
    Engine::Ref<Engine::UI::Text> m_opponentFedNameTxt;
    Engine::Ref<Engine::UI::CanvasGroup> m_rewardCanvasGr;
    Engine::Ref<Engine::UI::RectTransform> m_rewardRect;
    Engine::Ref<Engine::UI::Image> m_rewardImg;
    Engine::Ref<Engine::GameObject> m_rewardMoneyContainer;
    Engine::Ref<Engine::UI::Text> m_rewardMoneyTxt;
    Engine::Ref<Engine::GameObject> m_mapContainers[2]; // national, world
    Engine::Ref<Engine::UI::RectTransform> m_worldMapRect;
    std::vector<Engine::Ref<FederationTerritory>> m_territories; // federationInfos order
    std::vector<Engine::Ref<FederationTerritory>> m_states;      // nationInfos order
    Engine::Ref<Zibbet::UI::PushButton> m_homeBtn, m_RV_skipCooldownBtn, m_playBtn, m_RV_ChangeFederationBtn,
        m_usTabBtn, m_worldTabBtn;
    Engine::Ref<Engine::UI::Text> m_coolDownCaptionTxt; // over the skip button while the cooldown runs
    Engine::Ref<Engine::GameObject> m_lockWorldTournamentBlackVeilGO;
    Engine::Ref<Engine::UI::Text> m_lockWorldTournamentBlackVeilText;
    Engine::Ref<Engine::GameObject> m_unlockTournamentFXGO;
    Engine::Ref<Zibbet::UIParticles> m_unlockTournamentPS;
    Engine::Ref<Engine::GameObject> m_usNotification, m_worldNotification;
    // Seconds between two roulette ticks by the time the roulette has run: quick, then slowing down.
    Engine::AnimationTrack m_tickSelectorFrqCurve;
    float m_rndDuration = 2.5f;
    bool m_isInternational = false;
    bool m_isCoolDownUSAFinished = false;
    bool m_isCoolDownInternationalFinished = false;

    static constexpr const char* SKIP_COOLDOWN_LOCATION = "TournamentSkipCoolDown";
    static constexpr const char* CHANGE_OPPONENT_LOCATION = "TournamentChangeOpponent";

    void BuildLayout(Zibbet::UI::UILayout& layout);

    bool CanClick() const;
    void UpdateAllPage();
    void UpdateTopInfos();
    void UpdateMenuState();
    void UpdateTabBtns();
    bool HasOpponentSelected() const;
    bool IsCoolDownFinished() const;
    void OnClickRouletteBtn();
    void SelectRandomNational();
    void ShowOpponentChosenFederationInfo();
    void HideOpponentInfos();
    // What a rewarded advertisement buys: the cooldown ended now, or another opponent, the
    // unbeaten ones twice as likely.
    void DoSkipCoolDown();
    void DoRerollSelectedOpponent();

    void OnClickHomeBtn();
    void OnClickSkipCoolDownRV();
    void OnClickRerollSelectedOpponentRV();
    void OnClickPlayAgainstSelectedOpponent();
    void OnClickUSWorldTab();
    void OnBackButtonPressed() override { OnClickHomeBtn(); }

    bool isRolling() const { return m_rolling; }
    bool isUnlocking() const { return m_unlocking; }
    // The territory of the current map at `index`, none outside it.
    FederationTerritory* Territory(int index) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static std::uint32_t CoolDownEndOf(bool international);
    void RefreshCoolDownFlags();
    void ForgetDrawnOutsideCatalogue() const;
    void Block();
    void Unblock();
    void SetWorldZoom(float f, float scale, glm::vec2 offset);
    void UpdateWorldZoom();
    bool StartRewarded(void (TournamentPanel::*outcome)(Zibbet::AdsManagement::RewardedVideoEvent), const char* location);
    void OnSkipCoolDownRV(Zibbet::AdsManagement::RewardedVideoEvent adEvent);
    void OnRerollRV(Zibbet::AdsManagement::RewardedVideoEvent adEvent);

    Engine::Routine RevealTerritoriesCR();
    Engine::Routine RouletteCR();
    Engine::Routine UnlockInternationalCR();

    Engine::Tween m_fedAlphaTween, m_fedMoveTween, m_rewardFadeTween, m_rewardMoveTween, m_fedPunchTween, m_tabPunchTween;
    glm::vec4 m_counterColor{1.0f};
    int m_blocks = 0;
    bool m_rolling = false;
    bool m_unlocking = false;
    bool m_adPending = false;
};

} // namespace Zibbet::Scene::MainScene::UI
