#pragma once

#include "content/ClaimType.h"
#include "content/UnlockableContentScriptable.h"
#include "ui/AClosablePopup.h"

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

#include <array>
#include <string>

namespace Engine::UI {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}

namespace Zibbet::Scene {
class MainSceneUIManager;
}

namespace Zibbet::UI {
class UICoinBurst;
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// One item offered as a prize: its icon in a glow, a claim button that grants it at once and a
// tick (on by default) that equips it too. It serves a beaten tournament opponent's item (inside
// the win popup, which it hands back to when done), a mission's item and, as a subclass, the
// daily gift. Clicks are blocked from the claim until the closing animation has ended.
class ItemUnlockPopup : public Zibbet::UI::AClosablePopup {
public:
    static constexpr float CLAIM_CLOSE_DELAY = 1.5f;
    static constexpr float CLOSE_ANIMATION_SECONDS = 0.3f;
    static constexpr float CLAIM_PUNCH = 0.15f;
    static constexpr float CLAIM_PUNCH_SECONDS = 0.5f;
    static constexpr const char* CLOSE_TRIGGER = "Close";
    static constexpr const char* CLAIM_TEXT = "CLAIM";
    static constexpr const char* CLAIMED_TEXT = "\u2713 UNLOCKED!";

    // Raised when the popup embedded in the win popup has finished.
    Engine::Event<> onClosePopupInTournamentAction;

    Engine::Ref<Engine::GameObject> m_blockClickGO;
    Engine::Ref<Engine::GameObject> m_tickAutoEquipGO;
    Engine::Ref<Zibbet::UI::UICoinBurst> m_particleSystem; // optional
    Engine::Ref<Zibbet::UI::UICoinBurst> m_claimPS;        // optional
    Engine::Ref<Engine::UI::Image> m_icon;                 // optional
    Engine::Ref<Engine::UI::Image> m_glow;                 // optional: turns slowly behind the icon
    Engine::Ref<Engine::UI::Text> m_itemName;              // optional
    Engine::Ref<Engine::UI::Text> m_subtitle;              // optional
    Engine::Ref<Zibbet::UI::PushButton> m_autoEquipBtn;    // optional
    Engine::Ref<Zibbet::UI::PushButton> m_claimVIPBtn;     // optional
    // The card the opening and closing animations move.
    Engine::Ref<Engine::UI::RectTransform> m_card;
    Engine::Ref<Engine::UI::CanvasGroup> m_group;
    std::array<std::string, 2> m_autoEquipBtnNames{"WinPopUp_Tournament_autoEquipBtn", "StatsPanel_autoEquipBtn"};

    bool CanClick() const;
    bool AutoEquip() const;
    ClaimType claimType() const { return m_claimType; }
    int unlockableContentId() const { return m_unlockableContentId; }
    UnlockableContentType unlockItemType() const { return m_unlockItemType; }
    bool isClosing() const { return m_closing; }

    // Called by the opener right after showing the popup. The base serves Tournament and Mission.
    virtual void Init(ClaimType type, const UnlockableContentScriptable* content, MainSceneUIManager* uiManager);
    virtual void UnlockItem();
    // Closes without the prize; no button of these popups calls it.
    virtual void OnClickLoseBtn();
    // The end of the closing animation.
    void OnCloseAE();

    void BuildLayout(Zibbet::UI::UILayout& layout);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void OnClickEquipBtn();
    void OnClickVIPClaimBtn();
    // Shows the content's icon, name and kind, or clears them for no content.
    void ShowContent(const UnlockableContentScriptable* content, const std::string& subtitle);
    void PunchIcon();
    // The claim's feedback: the icon's punch, the sparkle and the button's new label.
    void ShowClaimed();
    // Blocks clicks, waits, then plays the closing animation, which ends in OnCloseAE.
    void StartClosing(float delay);
    void SetAutoEquipButtonName(const std::string& name);
    // The popup's layout without its own close button; the daily gift adds one.
    Zibbet::UI::UILayout BuildCard(Zibbet::UI::UILayout& layout, const std::string& title);

    ClaimType m_claimType = ClaimType::Tournament;
    std::int32_t m_unlockableContentId = -1;
    UnlockableContentType m_unlockItemType = UnlockableContentType::BAG;
    Engine::Tween m_itemScaleTween;
    MainSceneUIManager* m_uiManager = nullptr;

private:
    Engine::Routine Closing(float delay);
    void SetTrigger(const std::string& trigger);

    Engine::Tween m_closeScaleTween;
    Engine::Tween m_closeFadeTween;
    bool m_closing = false;
};

} // namespace Zibbet::Scene::MainScene::UI
