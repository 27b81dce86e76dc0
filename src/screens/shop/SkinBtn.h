#pragma once

#include "content/UnlockableContentScriptable.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Tween.h"

namespace Engine {
class GameObject;
}
namespace Zibbet::UI {
class PushButton;
class UILayout;
}
namespace Zibbet::Scene {
class MainSceneUIManager;
}

namespace Zibbet {

// One item card of the shop. It sits on the card's push button and shows what the player may do
// with the item: owned (its name), equipped (the marker), or how it is obtained when locked.
class SkinBtn : public Engine::Component {
public:
    static constexpr float UNLOCK_FX_SECONDS = 0.7f;
    static constexpr float UNLOCK_PUNCH_DELAY = 0.3f;
    static constexpr float UNLOCK_PUNCH = 0.2f;
    static constexpr float UNLOCK_PUNCH_SECONDS = 0.5f;

    // Shared by every card of the shop.
    static inline Engine::Event<bool> SetCanClickAction;
    static inline Engine::Event<> UpdateAllBtnAction;
    static inline Engine::Event<> OnClickFxSkinBtn;
    static inline Engine::Event<UnlockableContentType, int> EquipUnlockableContentAction;

    Engine::Ref<Zibbet::UI::PushButton> m_button;
    Engine::Ref<Engine::GameObject> m_selector;
    Engine::Ref<Engine::GameObject> m_infoContainer;
    Engine::Ref<Engine::GameObject> m_lockContainer;
    Engine::Ref<Engine::GameObject> m_trophyCache;
    Engine::Ref<Engine::GameObject> m_missionContainer;
    Engine::Ref<Engine::GameObject> m_VIPWeeklyContainer;
    Engine::Ref<Engine::GameObject> m_unlockFx;

    void SetButtonInfo(UnlockableContentPtr content, Scene::MainSceneUIManager* uiManager);
    void UpdateBtnStatus();
    bool IsUnlocked() const;
    bool IsEquiped() const;
    bool IsPremium() const { return m_claimType == ClaimType::RV; }
    bool CompareItem(const UnlockableContentScriptable* otherItem) const { return m_content.get() == otherItem; }
    int GetItemIndex() const { return m_itemIndex; }
    const UnlockableContentPtr& content() const { return m_content; }
    void EquipItem(bool equip);
    void OnClickBtn();
    // Blocks the shop's clicks, flashes the card, equips the item and punches the card.
    void UnlockAndEquipNewItem();

    // Builds a card under `cell`, with its parts, and returns its shop button.
    static SkinBtn& Create(Zibbet::UI::UILayout& cell);

    void OnDestroy() override;

private:
    Engine::Routine UnlockAnimation();

    UnlockableContentPtr m_content;
    UnlockableContentType m_type = UnlockableContentType::BAG;
    ClaimType m_claimType = ClaimType::Shop;
    int m_itemIndex = 0;
    Scene::MainSceneUIManager* m_UIManager = nullptr;
    Engine::Subscription m_updateAll;
    Engine::Subscription m_click;
    Engine::Tween m_punch;
};

} // namespace Zibbet
