#pragma once

#include "content/ShopCatalogue.h"
#include "ui/AUIPanel.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Tween.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class VirtualCamera;
}
namespace Engine::UI {
class RectTransform;
}
namespace Zibbet {
class SkinBtn;
}
namespace Zibbet::UI {
class PushButton;
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

class PagePointManager;
class ShopPreviewStage;

// The shop: one tab per content kind, each with a premium row, a VIP row and a grid of item cards
// cut into pages; a random draw among the kind's shop items for coins, free coins for an
// advertisement when the draw is out of reach, and equip on click.
class ShopV2Panel : public Zibbet::UI::AUIPanel {
public:
    static constexpr int TAB_COUNT = 4;
    static constexpr int GRID_COLUMNS = 5;
    static constexpr int FREE_COINS = 200;
    static constexpr int CURRENT_CAMERA_PRIORITY = 400;
    static constexpr float BOTTOM_SLIDE = 380.0f;
    static constexpr float MAIN_SLIDE = 1800.0f;
    static constexpr float BOTTOM_SLIDE_SECONDS = 0.5f;
    static constexpr float MAIN_SLIDE_SECONDS = 0.7f;
    static constexpr float BACK_SLIDE_SECONDS = 0.3f;
    static constexpr float FX_PREVIEW_DELAY = 0.3f;
    static constexpr float FX_PREVIEW_PERIOD = 2.0f;
    static constexpr int TAB_FONT_SIZE = 40;
    static constexpr float TAB_ICON_SIZE = 96.0f;
    // Layout, in reference units from the top of the safe area.
    static constexpr float TABS_TOP = 830.0f;
    static constexpr float TAB_HEIGHT = 190.0f;
    static constexpr float MAIN_TOP = 1050.0f;
    static constexpr float BACK_BELOW_BAR = 170.0f; // the back button sits under the currency bar
    static constexpr float ROW_CARD_HEIGHT = 330.0f;
    static constexpr float GRID_CARD_HEIGHT = 290.0f;
    static constexpr float CARD_GAP = 30.0f;     // between rows
    static constexpr float CARD_SPACING = 24.0f; // between the cards of a row
    static constexpr float BACKGROUND_TOP = 0.70f; // above it the preview stage shows
    static constexpr const char* FREE_COINS_LOCATION = "RV_ItemUnlockPopup_ClaimItem";

    // Authored parts.
    Engine::Ref<Engine::UI::RectTransform> m_backBtnRectTfm;
    Engine::Ref<Zibbet::UI::PushButton> m_bagTabBtn, m_boardTabBtn, m_skinTabBtn, m_fxTabBtn;
    std::array<Engine::Ref<Engine::GameObject>, 4> m_tabSelectedMarks; // the gold bar under the open tab
    Engine::Ref<PagePointManager> m_pagePointManager;
    Engine::Ref<Zibbet::UI::PushButton> m_randomBuyBtn, m_freeMoneyRVBtn, m_rightArrowBtn, m_leftArrowBtn;
    Engine::Ref<Engine::UI::RectTransform> m_bottomContainer, m_mainContainer;
    Engine::Ref<Engine::GameObject> m_bigSkinBtnLineContainer;
    std::array<Engine::Ref<Engine::VirtualCamera>, TAB_COUNT> m_cams;
    std::array<Engine::Ref<Engine::GameObject>, 2> m_meshParents; // bag, board
    Engine::Ref<Engine::GameObject> m_RVSkinBtnParent, m_VIPSkinBtnParent, m_gridSkinBtnParent;
    Engine::Ref<Engine::GameObject> m_blockClickGO;

    int m_btnCountPerPage = ShopCatalogue::DEFAULT_GRID_ITEMS_PER_PAGE;

    bool CanClick() const;
    void SetCanClick(bool canClick);

    void OnClickBagTab() { SelectTab(0); }
    void OnClickBoardTab() { SelectTab(1); }
    void OnClickCharacterTab() { SelectTab(2); }
    void OnClickFxTab() { SelectTab(3); }
    void OnClickRightArrow();
    void OnClickLeftArrow();
    void OnClickRandomUnlock();
    void OnClickFreeMoneyRV();
    void OnBackButtonPressed() override;

    void ShowPage(int tabIndex);
    void UpdateRndBtnStatus();
    void ResetFx() { m_fxTimer = 0.0f; }

    int currentTabIndex() const { return m_currentTabIndex; }
    int currentPageIndex() const { return m_currentPageIndex; }
    int currentPrice() const { return m_currentPrice; }
    int pageCount(int tabIndex) const;
    const std::vector<Engine::Ref<SkinBtn>>& skinBtns() const { return m_skinBtns; }
    const ShopCatalogue& catalogue() const { return m_catalogue; }
    bool isFxPreviewRunning() const { return m_fxPreviewRunning; }
    ShopPreviewStage* previewStage() const { return m_stage.get(); }

    void BuildLayout(Zibbet::UI::UILayout& layout);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BuildOnFirstOpen();
    void SelectTab(int tabIndex);
    void BuildButtons(int pageIndex);
    void DestroyButtons();
    void AddButton(Engine::GameObject& parent, int cell, int cellCount, const UnlockableContentPtr& item,
                   const std::string& name);
    void OnEquipUnlockableContent(UnlockableContentType type, int itemIndex);
    void SlideTo(bool shown);
    Engine::Routine FxPreview();
    std::array<Engine::Ref<Zibbet::UI::PushButton>, TAB_COUNT> TabButtons() const;

    ShopCatalogue m_catalogue;
    Engine::Ref<ShopPreviewStage> m_stage;
    std::vector<Engine::Ref<SkinBtn>> m_skinBtns;
    int m_currentPrice = 0;
    int m_currentPageIndex = 0;
    int m_currentTabIndex = 2;
    glm::vec2 m_quitBtnPos{0.0f};
    glm::vec2 m_bottomPos{0.0f}, m_mainPos{0.0f};
    bool m_fxPreviewRunning = false;
    float m_fxTimer = 0.0f;
    Engine::RoutineHandle m_fxRoutine;
    std::vector<Engine::Subscription> m_subscriptions;
    std::array<Engine::Tween, 3> m_slides;
};

} // namespace Zibbet::Scene::MainScene::UI
