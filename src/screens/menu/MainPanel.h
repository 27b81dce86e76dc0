#pragma once

#include "ui/AUIPanel.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Tween.h"

#include <string>
#include <vector>

namespace Engine::UI {
class CanvasGroup;
class Image;
class InputField;
class Text;
}
namespace Zibbet {
class Level;
class SearchingCanvas;
class UIParticles;
}
namespace Zibbet::UI {
class AUIManager;
class PushButton;
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

class ChristmasManager;
class DailyRewardsInterface;
class PlayerSumupDisplay;
class SocialButton;

// The main menu, the root of the main scene. Every return to it goes through Init(): the next
// campaign level is loaded behind it, a tournament unlock may be celebrated, a bonus level starts
// by itself, and the player's name, rank and flag are shown. The match starts from the tap area
// once the loaded level has found an opponent.
class MainPanel : public Zibbet::UI::AUIPanel {
public:
    static constexpr const char* MAIN_MENU_EVENT = "Main menu reach";
    static constexpr const char* RANK_PREFIX = "RANK ";

    Engine::Ref<Engine::UI::Text> m_tapText;
    Engine::Ref<Engine::UI::Image> m_logoImg;
    Engine::Ref<Engine::UI::CanvasGroup> m_logoContainerCanvasGr;
    Engine::Ref<Engine::UI::Image> m_flagImg; // the opponent's flag in a tournament; its parent is the block

    Engine::Ref<Zibbet::UI::PushButton> m_startBtn, m_shopBtn, m_statsBtn, m_settingsBtn, m_tournamentBtn,
        m_giftBtn, m_inputBtn;
    Engine::Ref<Engine::GameObject> m_statsNotificationGO, m_shopNotificationGO, m_tournamentNotificationGO;
    Engine::Ref<Engine::GameObject> m_unlockTournamentFXGO;
    Engine::Ref<Zibbet::UIParticles> m_unlockTournamentPS;
    Engine::Ref<Engine::GameObject> m_blockClickGO;
    Engine::Ref<Engine::GameObject> m_playerCanvas;
    Engine::Ref<PlayerSumupDisplay> m_playerInfoDisplay;
    Engine::Ref<Engine::UI::InputField> m_nameInputField;
    Engine::Ref<Engine::GameObject> m_socialButtons, m_socialButtonsRewarded;
    Engine::Ref<Engine::GameObject> CrosspromoGO;
    Engine::Ref<Engine::GameObject> dailyRewardButton;
    Engine::Ref<DailyRewardsInterface> dailyRewardinterface;
    Engine::Ref<Zibbet::UIParticles> snowParticle;
    Engine::Ref<ChristmasManager> christmasManager;

    void BuildLayout(Zibbet::UI::UILayout& layout);

    void Init();
    // The way back from a match or a bonus level: the menu opens, re-initialises and becomes the
    // root again, so back at the menu asks to leave the game.
    static MainPanel* ReturnToMenu(Zibbet::UI::AUIManager& ui);
    void InitTournament(Level* level, bool isInternational);
    void RefreshNameUI();
    void SetPlayerCanvasVisible(bool visible);

    static bool HasTournamentAvailable();
    static bool HasGiftAvailableInStats();
    bool CanDrawInShop() const;

    void OnClickStartGame();
    void OnClickShop();
    void OnClickEditName();
    void OnClickStats();
    void OnClickGift();
    void OnClickTournamentBtn();
    void OnClickSettings();
    void SetName(const std::string& text);
    void EditName(const std::string& text);
    void OnEnemyFound(SearchingCanvas* canvas);
    void OnClosePopupUnlock();

    bool CanClick() const;
    void SetCanClick(bool canClick);
    bool enemyFound() const { return m_enemyFound; }
    bool isInternationalTournament() const { return m_isInternationalTournament; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetInputBtn();
    void SetBadges();
    void SetMatchButtonsVisible(bool visible);
    void OpenInternationalUnlock();
    Engine::Routine UnlockTournamentCR();
    Engine::Routine StartMoneyBonusCR();
    Engine::GameObject* FlagBlock() const;

    Engine::Subscription m_dailyClick;
    Engine::Tween m_tapTween, m_tapScaleTween, m_logoFadeTween, m_logoScaleTween, m_giftTween, m_unlockPunch;
    bool m_enemyFound = false;
    bool m_isInternationalTournament = false;
};

} // namespace Zibbet::Scene::MainScene::UI
