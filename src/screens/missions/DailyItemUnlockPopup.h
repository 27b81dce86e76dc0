#pragma once

#include "screens/endmatch/ItemUnlockPopup.h"

#include <cstdint>

namespace Zibbet::Scene::MainScene::UI {

// The main menu's daily gift: a random shop item, taken for today once claimed (or turned down).
// Closing it by its close button leaves the gift for later. When every shop item is owned there
// is nothing to draw: the gift is then a classic win's coins, so the player still gets a prize.
class DailyItemUnlockPopup : public ItemUnlockPopup {
public:
    static constexpr const char* AUTO_EQUIP_BUTTON_NAME = "DailyItemPopUp_autoEquipBtn";
    static constexpr const char* CLAIM_BUTTON_NAME = "DailyItemPopUp_VIP_ClaimBtn";
    static constexpr const char* CLOSE_BUTTON_NAME = "DailyItemPopUp_CloseBtn";

    // The coins of the gift when no item is left; 0 while an item is offered.
    std::uint64_t coinGift() const { return m_coinGift; }

    void Init(ClaimType type, const UnlockableContentScriptable* content, MainSceneUIManager* uiManager) override;
    void UnlockItem() override;
    void OnClickLoseBtn() override;

    void BuildLayout(Zibbet::UI::UILayout& layout);

private:
    std::uint64_t m_coinGift = 0;
};

} // namespace Zibbet::Scene::MainScene::UI
