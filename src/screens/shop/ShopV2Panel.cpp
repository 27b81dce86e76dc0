/*
 * Runs the shop screen: four item tabs with paged cards, a random draw paid in coins, an
 * advertisement for free coins and a 3D preview. BuildLayout fills the fields, Awake connects the
 * events and records the resting positions, and the first OnEnable builds the catalogue and the
 * stage. After that ShowPage is the centre: tab, arrow and draw clicks change the current tab or
 * page and call it to rebuild the cards, cameras, draw button and dots. Equipping goes the long
 * way round, from the card to the game manager and back through its event to the stage.
 */
#include "screens/shop/ShopV2Panel.h"

#include "content/ItemIconFactory.h"
#include "core/ApplicationManager.h"
#include "core/GameSounds.h"
#include "core/Ledger.h"
#include "match/FXManager.h"
#include "match/GameManager.h"
#include "screens/shop/PagePointManager.h"
#include "screens/shop/ShopPreviewStage.h"
#include "screens/shop/SkinBtn.h"
#include "ui/MainSceneManager.h"
#include "ui/MainSceneUIManager.h"
#include "ui/PushButton.h"
#include "ui/UILayout.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::ButtonStyle;
using Zibbet::UI::PushButton;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {

// These three arrays are indexed by tab, so their entries must stay in the order of TabButtons.
constexpr std::array<const char*, ShopV2Panel::TAB_COUNT> BUTTON_PREFIXES{"Shop_BagSkin", "Shop_BoardSkin",
                                                                         "Shop_CharacterSkin", "Shop_FxSkin"};
constexpr std::array<const char*, ShopV2Panel::TAB_COUNT> DRAW_BUTTON_NAMES{
    "Shop_UnlockRndBtn - BAG", "Shop_UnlockRndBtn - BOARD", "Shop_UnlockRndBtn - CHARACTER", "Shop_UnlockRndBtn - FX"};
constexpr std::array<const char*, ShopV2Panel::TAB_COUNT> TAB_TITLES{"BAGS", "BOARDS", "PLAYERS", "EFFECTS"};

// The tab index is cast directly to the item kind, so the order of the tabs has to match the
// enum's values. Reordering either one alone would show the wrong items under a tab.
UnlockableContentType Kind(int tabIndex) { return static_cast<UnlockableContentType>(tabIndex); }

void Show(const Engine::Ref<Engine::GameObject>& object, bool visible) {
    if (object)
        object->SetActive(visible);
}

template <class T> void ShowButton(const Engine::Ref<T>& button, bool visible) {
    if (button)
        button->gameObject().SetActive(visible);
}

// Jumps the rect to the start position at once and then eases it to the end. Without a rect it
// returns an empty tween. The callbacks hold a reference and test it on each use, since the rect
// may disappear while the tween is still running.
Engine::Tween Slide(const Engine::Ref<Engine::UI::RectTransform>& rect, glm::vec2 from, glm::vec2 to, float seconds,
                    Engine::Component& owner) {
    if (!rect)
        return {};
    rect->anchoredPosition = from;
    return Engine::Tween::To([rect] { return rect ? rect->anchoredPosition : glm::vec2(0.0f); },
                             [rect](glm::vec2 position) {
                                 if (rect)
                                     rect->anchoredPosition = position;
                             },
                             to, seconds)
        .SetEase(Engine::Ease::OutQuad)
        .SetTarget(owner);
}

// A tab: the kind's first item as its picture above the title, one line whatever the screen.
void DecorateTab(PushButton& button, UnlockableContentType kind) {
    // A kind without items, or with an empty first entry, leaves the tab without a picture; the
    // rest of the styling still applies.
    const auto& items = GameManager::GetUnlockableContentArray(kind);
    if (!items.empty() && items.front())
        button.SetIcon(ItemIconFactory::Icon(*items.front(), 128));
    button.SetIconColor(glm::vec4(1.0f));
    button.colors.disabled = glm::vec4(1.0f); // the open tab is not tappable, but not greyed out either
    for (const auto& icon : button.m_icons)
        if (icon) {
            auto& rect = Engine::UI::RectTransform::Of(icon->gameObject());
            // Anchors and pivot share the top centre, so the picture hangs 16 below the tab's
            // upper edge whatever the tab's width.
            rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 1.0f};
            rect.anchoredPosition = {0.0f, -16.0f};
            rect.sizeDelta = glm::vec2(ShopV2Panel::TAB_ICON_SIZE);
        }
    for (const auto& text : button.m_texts)
        if (text) {
            text->fontSize = text->maxSize = ShopV2Panel::TAB_FONT_SIZE;
            auto& rect = Engine::UI::RectTransform::Of(text->gameObject());
            // Lowers the title's upper limit to 36% of the tab's height, which leaves the space
            // above it to the picture.
            rect.anchorMax.y = 0.36f;
        }
}

} // namespace

// ---------------------------------------------------------------------------- lifecycle

void ShopV2Panel::Awake() {
    AUIPanel::Awake();
    Engine::World::Current().GetSystem<Engine::TweenSystem>(); // opened from clicks, where no system may be made

    // The subscriptions are kept in m_subscriptions because the handlers capture this panel;
    // OnDestroy drops them together. The tab index is captured by value, so each button keeps its
    // own.
    const auto tabs = TabButtons();
    for (int tab = 0; tab < TAB_COUNT; ++tab)
        if (tabs[tab])
            m_subscriptions.push_back(tabs[tab]->onClick.Add([this, tab] { SelectTab(tab); }));
    auto wire = [this](const Engine::Ref<PushButton>& button, void (ShopV2Panel::*handler)()) {
        if (button)
            m_subscriptions.push_back(button->onClick.Add([this, handler] { (this->*handler)(); }));
    };
    wire(m_rightArrowBtn, &ShopV2Panel::OnClickRightArrow);
    wire(m_leftArrowBtn, &ShopV2Panel::OnClickLeftArrow);
    wire(m_randomBuyBtn, &ShopV2Panel::OnClickRandomUnlock);
    wire(m_freeMoneyRVBtn, &ShopV2Panel::OnClickFreeMoneyRV);

    // The events on SkinBtn and GameManager belong to the classes, not to one object, so they can
    // outlive this panel. The same handlers therefore serve all the cards, however often a page is
    // rebuilt.
    m_subscriptions.push_back(SkinBtn::SetCanClickAction.Add([this](bool canClick) { SetCanClick(canClick); }));
    m_subscriptions.push_back(SkinBtn::OnClickFxSkinBtn.Add([this] { ResetFx(); }));
    // The cards ask for an equip; the game manager stores it and announces it to everyone.
    m_subscriptions.push_back(SkinBtn::EquipUnlockableContentAction.Add([](UnlockableContentType type, int index) {
        if (GameManager* manager = GameManager::Instance())
            manager->SetCurrentUnlockableContent(type, index);
        else
            Engine::Log::Error("ShopV2Panel - no game manager to equip the item");
    }));
    m_subscriptions.push_back(GameManager::EquipUnlockableContentAction.Add(
        [this](UnlockableContentType type, int index) { OnEquipUnlockableContent(type, index); }));

    // These are the resting places that SlideTo moves to and from. They have to be read before the
    // first slide, which changes the same positions.
    if (m_backBtnRectTfm)
        m_quitBtnPos = m_backBtnRectTfm->anchoredPosition;
    if (m_bottomContainer)
        m_bottomPos = m_bottomContainer->anchoredPosition;
    if (m_mainContainer)
        m_mainPos = m_mainContainer->anchoredPosition;
}

// Releases the event handlers first, so that no event reaches a panel that is partly torn down,
// and then stops the slides that move its rects.
void ShopV2Panel::OnDestroy() {
    m_subscriptions.clear();
    for (auto& slide : m_slides)
        slide.Kill();
    // The stage is a root object of its own and not a child of the panel, so it would remain in
    // the world if it were not destroyed here.
    if (m_stage)
        Engine::Destroy(m_stage->gameObject());
    AUIPanel::OnDestroy();
}

// The shop's lists and its preview stage are made when the shop is first opened, not at start-up:
// many sessions never open it.
void ShopV2Panel::BuildOnFirstOpen() {
    // The stage reference doubles as the mark that everything below has already been done.
    if (m_stage)
        return;
    // Assigning a new catalogue replaces the old one with its lists, so the page size must be set
    // before the sorting fills it.
    m_catalogue = ShopCatalogue(m_btnCountPerPage);
    for (int tab = 0; tab < TAB_COUNT; ++tab)
        m_catalogue.Sort(Kind(tab), GameManager::GetUnlockableContentArray(Kind(tab)));
    ShopPreviewStage& stage = ShopPreviewStage::Build();
    m_stage = &stage;
    m_cams = stage.m_cams;
    m_meshParents = stage.m_meshParents;
    // Only bags and boards have a stand on the stage. Later changes arrive through
    // OnEquipUnlockableContent.
    if (GameManager* manager = GameManager::Instance())
        for (UnlockableContentType kind : {UnlockableContentType::BAG, UnlockableContentType::BOARD})
            stage.ShowModel(kind, manager->GetCurrentUnlockableContent(kind).get());
}

// The stage and catalogue must exist before ShowPage uses them. Tab and page are not reset, so the
// shop reopens where it was left.
void ShopV2Panel::OnEnable() {
    BuildOnFirstOpen();
    if (m_stage)
        m_stage->gameObject().SetActive(true);
    SlideTo(true);
    ShowPage(m_currentTabIndex);
}

void ShopV2Panel::OnDisable() {
    DestroyButtons();
    // A stopped preview routine doesn't reach its last line, so its running flag is cleared here.
    // If it stayed set, ShowPage would not start the preview again on the next visit.
    if (m_fxRoutine)
        StopRoutine(m_fxRoutine);
    m_fxRoutine = {};
    m_fxPreviewRunning = false;
    if (m_stage)
        m_stage->gameObject().SetActive(false);
}

// Slides the three parts in or out. Each slide starts from a fixed end, not from where the part
// happens to be, and the old slides are killed first so that two tweens don't write the same
// position.
void ShopV2Panel::SlideTo(bool shown) {
    const glm::vec2 bottomHidden = m_bottomPos - glm::vec2(0.0f, BOTTOM_SLIDE);
    const glm::vec2 mainHidden = m_mainPos - glm::vec2(0.0f, MAIN_SLIDE);
    // The back button leaves sideways: its hidden place mirrors x about the anchor, so a resting x
    // of 90 gives -90 at the same height. The other two containers drop straight down.
    const glm::vec2 backHidden{-m_quitBtnPos.x, m_quitBtnPos.y};
    for (auto& slide : m_slides)
        slide.Kill();
    m_slides[0] = Slide(m_bottomContainer, shown ? bottomHidden : m_bottomPos, shown ? m_bottomPos : bottomHidden,
                        BOTTOM_SLIDE_SECONDS, *this);
    m_slides[1] = Slide(m_mainContainer, shown ? mainHidden : m_mainPos, shown ? m_mainPos : mainHidden,
                        MAIN_SLIDE_SECONDS, *this);
    m_slides[2] = Slide(m_backBtnRectTfm, shown ? backHidden : m_quitBtnPos, shown ? m_quitBtnPos : backHidden,
                        BACK_SLIDE_SECONDS, *this);
}

// ---------------------------------------------------------------------------- clicks

bool ShopV2Panel::CanClick() const { return !m_blockClickGO || !m_blockClickGO->activeSelf(); }

// Clicks are blocked by showing an object that covers the screen, and CanClick reads that object's
// state back, so no separate flag can disagree with it. A missing blocker counts as clickable.
void ShopV2Panel::SetCanClick(bool canClick) { Show(m_blockClickGO, !canClick); }

int ShopV2Panel::pageCount(int tabIndex) const { return m_catalogue.PageCount(Kind(tabIndex)); }

// The page number belongs to the previous tab's list, which may be longer, so a new tab starts on
// its first page.
void ShopV2Panel::SelectTab(int tabIndex) {
    m_currentPageIndex = 0;
    ShowPage(tabIndex);
}

void ShopV2Panel::OnClickRightArrow() {
    m_currentPageIndex = ShopCatalogue::NextPage(m_currentPageIndex, pageCount(m_currentTabIndex));
    ShowPage(m_currentTabIndex);
}

void ShopV2Panel::OnClickLeftArrow() {
    m_currentPageIndex = ShopCatalogue::PreviousPage(m_currentPageIndex, pageCount(m_currentTabIndex));
    ShowPage(m_currentTabIndex);
}

// Leaves in two stages: input is blocked and the parts slide out, and the base class's back action
// follows once the main container has finished its slide.
void ShopV2Panel::OnBackButtonPressed() {
    SetCanClick(false);
    SlideTo(false);
    // With its tab cameras back at priority 0, the shop no longer claims the main camera.
    for (auto& camera : m_cams)
        if (camera)
            camera->priority = 0;
    // The callback runs later, when the panel may be gone, so it holds a checked reference instead
    // of this. It has to be attached after SlideTo, which replaces the tweens in m_slides.
    Engine::Ref<ShopV2Panel> self(this);
    m_slides[1].OnComplete([self] {
        // Back to the menu as it was left: no new opponent search.
        if (self)
            self->AUIPanel::OnBackButtonPressed();
    });
}

// ---------------------------------------------------------------------------- pages

void ShopV2Panel::ShowPage(int tabIndex) {
    // Set first because the effect preview, BuildButtons and UpdateRndBtnStatus all read the
    // current tab from this field. Out-of-range values are pulled to the nearest tab.
    m_currentTabIndex = std::clamp(tabIndex, 0, TAB_COUNT - 1);
    // The running flag keeps page turns on the effects tab from starting a second preview beside
    // the first.
    if (m_currentTabIndex == 3 && !m_fxPreviewRunning && gameObject().activeInHierarchy())
        m_fxRoutine = StartRoutine(FxPreview());
    // This also lifts the block that OnBackButtonPressed leaves behind, so a reopened shop accepts
    // clicks again.
    SetCanClick(true);
    BuildButtons(m_currentPageIndex);
    for (int i = 0; i < TAB_COUNT; ++i)
        if (m_cams[i])
            m_cams[i]->priority = i == m_currentTabIndex ? CURRENT_CAMERA_PRIORITY : 0;
    UpdateRndBtnStatus();
    const auto tabs = TabButtons();
    for (int i = 0; i < TAB_COUNT; ++i) {
        if (!tabs[i])
            continue;
        const bool open = i == m_currentTabIndex;
        tabs[i]->SetInteractable(!open);
        // The open tab takes no tap, yet reads as chosen, not as greyed out.
        if (tabs[i]->m_blackVeil)
            tabs[i]->m_blackVeil->SetActive(false);
        if (const auto& mark = m_tabSelectedMarks[static_cast<std::size_t>(i)])
            mark->SetActive(open);
        // The open tab moves to the end of its siblings and so draws over its neighbours. Tabs are
        // looked up by field and not by child position, so this doesn't disturb their indices.
        if (open)
            tabs[i]->transform().SetAsLastSibling();
    }
    if (m_pagePointManager) {
        m_pagePointManager->SetPageCount(pageCount(m_currentTabIndex));
        m_pagePointManager->SetPageIndex(m_currentPageIndex);
    }
}

void ShopV2Panel::DestroyButtons() {
    for (auto& button : m_skinBtns)
        if (button) {
            // Switched off as well as destroyed, so an old card is already hidden when the new
            // page is built in the same place.
            button->gameObject().SetActive(false);
            Engine::Destroy(button->gameObject());
        }
    m_skinBtns.clear();
}

// Creates one card in cell number `cell` of a parent divided into `cellCount` columns. The card is
// also listed in m_skinBtns, which the draw searches and DestroyButtons empties.
void ShopV2Panel::AddButton(Engine::GameObject& parent, int cell, int cellCount, const UnlockableContentPtr& item,
                            const std::string& name) {
    UILayout container(parent);
    UILayout slot = container.Cell(name, cell, cellCount, CARD_SPACING);
    SkinBtn& button = SkinBtn::Create(slot);
    button.SetButtonInfo(item, dynamic_cast<MainSceneUIManager*>(UIManager()));
    m_skinBtns.emplace_back(&button);
}

// Replaces the current cards with those of one page. The catalogue decides which sections the page
// has, and a section it leaves out is hidden along with its parent.
void ShopV2Panel::BuildButtons(int pageIndex) {
    DestroyButtons();
    const UnlockableContentType kind = Kind(m_currentTabIndex);
    const auto page = m_catalogue.BuildPage(kind, pageIndex);
    const std::string prefix = BUTTON_PREFIXES[m_currentTabIndex];
    // Card names count on across pages. With ten grid items per page, the fourth card on page
    // index 2 of the bags is "Shop_BagSkin23Btn".
    const int rowFirst = ShopCatalogue::ROW_ITEMS_PER_PAGE * pageIndex;
    const int gridFirst = m_catalogue.gridItemsPerPage() * pageIndex;

    Show(m_RVSkinBtnParent, page.showRV);
    Show(m_VIPSkinBtnParent, page.showVIP);
    Show(m_bigSkinBtnLineContainer, page.showRows());
    Show(m_gridSkinBtnParent, page.showGrid);
    for (std::size_t i = 0; i < page.rv.size() && m_RVSkinBtnParent; ++i)
        AddButton(*m_RVSkinBtnParent, static_cast<int>(i), ShopCatalogue::ROW_ITEMS_PER_PAGE, page.rv[i],
                  prefix + std::to_string(rowFirst + i) + "Btn_RV");
    for (std::size_t i = 0; i < page.vip.size() && m_VIPSkinBtnParent; ++i)
        AddButton(*m_VIPSkinBtnParent, static_cast<int>(i), ShopCatalogue::ROW_ITEMS_PER_PAGE, page.vip[i],
                  prefix + std::to_string(rowFirst + i) + "Btn_VIP");
    if (!m_gridSkinBtnParent)
        return;
    // The grid parent holds one row object per five cards.
    auto& rows = m_gridSkinBtnParent->transform();
    for (std::size_t i = 0; i < page.grid.size(); ++i) {
        // Cards fill the rows from left to right: with five columns, item 7 goes to row 1, column
        // 2. Items beyond the last row that BuildLayout made are not shown.
        const std::size_t row = i / GRID_COLUMNS;
        if (row >= rows.childCount())
            break;
        AddButton(rows.GetChild(row).gameObject(), static_cast<int>(i % GRID_COLUMNS), GRID_COLUMNS, page.grid[i],
                  prefix + std::to_string(gridFirst + i) + "Btn");
    }
}

// ---------------------------------------------------------------------------- the draw

void ShopV2Panel::UpdateRndBtnStatus() {
    // Chooses between three states: with nothing left to draw both buttons are hidden, with enough
    // coins the draw button shows, and otherwise the advertisement takes its place.
    GameManager* manager = GameManager::Instance();
    const UnlockableContentType kind = Kind(m_currentTabIndex);
    if (!manager || manager->RandomUnlockableContentRemainingCount(kind) <= 0) {
        ShowButton(m_randomBuyBtn, false);
        ShowButton(m_freeMoneyRVBtn, false);
        return;
    }
    const auto& game = ApplicationManager::config().game;
    // The price depends on how many items of this kind are already saved, so it is worked out
    // again after each draw. The stored value is also what a click is charged.
    m_currentPrice = ShopCatalogue::DrawPrice(GameManager::GetUnlockableContentSaveArray(kind).size(),
                                              game.firstBuyPrice, game.classicBuyPrice);
    // A negative price would become a huge number when made unsigned, so it is raised to 0 before
    // the cast.
    const bool affordable = ApplicationManager::datas().softCurrency() >= static_cast<std::uint64_t>(std::max(0, m_currentPrice));
    if (m_randomBuyBtn) {
        // One button serves all the tabs and takes the open tab's name.
        m_randomBuyBtn->gameObject().SetName(DRAW_BUTTON_NAMES[m_currentTabIndex]);
        m_randomBuyBtn->SetText(std::to_string(m_currentPrice));
    }
    ShowButton(m_randomBuyBtn, affordable);
    ShowButton(m_freeMoneyRVBtn, !affordable);
}

// Pays for and performs a draw, then turns to the page holding the new item so that its card can
// play the unlock. The conditions are checked again here, and a refused click only refreshes the
// buttons.
void ShopV2Panel::OnClickRandomUnlock() {
    GameManager* manager = GameManager::Instance();
    const UnlockableContentType kind = Kind(m_currentTabIndex);
    // The button only shows when both hold; a stale click must not spend coins for nothing.
    if (!CanClick() || !manager || manager->RandomUnlockableContentRemainingCount(kind) <= 0 ||
        ApplicationManager::datas().softCurrency() < static_cast<std::uint64_t>(std::max(0, m_currentPrice))) {
        UpdateRndBtnStatus();
        return;
    }
    Ledger::Debit(static_cast<std::uint64_t>(std::max(0, m_currentPrice)));
    GameSounds::Play("shop.draw");
    UnlockableContentPtr item = manager->UnlockRandomUnlockableContent(kind, 0);
    // A draw can land on any page of the grid, so its position in the catalogue gives the page to
    // open. A negative position means the item is not in the grid's list.
    const int position = m_catalogue.GridPosition(kind, item.get());
    if (position < 0) {
        Engine::Log::Error("unlockedItem not found in shop's custom lists");
        return;
    }
    m_currentPageIndex = m_catalogue.PageOfGridPosition(position);
    ShowPage(m_currentTabIndex);
    // ShowPage has just rebuilt m_skinBtns, so the search must come after it; cards from the
    // earlier page are gone.
    for (auto& button : m_skinBtns)
        if (button && button->CompareItem(item.get())) {
            button->UnlockAndEquipNewItem();
            // ShowPage set the buttons before this card was unlocked and equipped, so they are
            // brought up to date once more.
            UpdateRndBtnStatus();
            return;
        }
    Engine::Log::Error("item not found in page");
}

void ShopV2Panel::OnClickFreeMoneyRV() {
    auto* ui = dynamic_cast<MainSceneUIManager*>(UIManager());
    auto* scene = ui ? dynamic_cast<MainSceneManager*>(ui->sceneManager()) : nullptr;
    if (!scene) {
        Engine::Log::Error("ShopV2Panel - no main scene to show the advertisement");
        return;
    }
    // The video may end after the panel has been destroyed, so the callback tests this reference
    // before it touches the buttons.
    Engine::Ref<ShopV2Panel> self(this);
    scene->ShowRewardedVideo(
        [self](AdsManagement::RewardedVideoEvent adEvent) {
            // The callback can bring other events as well, and only the rewarded one pays out.
            if (adEvent != AdsManagement::RewardedVideoEvent::Rewarded)
                return;
            // The coins are the player's even when the shop has been left meanwhile.
            Ledger::Credit(FREE_COINS);
            if (self)
                self->UpdateRndBtnStatus();
        },
        FREE_COINS_LOCATION);
}

// ---------------------------------------------------------------------------- preview

void ShopV2Panel::OnEquipUnlockableContent(UnlockableContentType type, int itemIndex) {
    // Before the shop is first opened there is no stage and the event is ignored; BuildOnFirstOpen
    // then loads whatever is equipped at that time.
    GameManager* manager = GameManager::Instance();
    if (m_stage && manager)
        m_stage->ShowModel(type, manager->GetUnlockableContent(type, itemIndex).get());
}

// Replays the equipped effect at the bag while the effects tab is open. The timer starts full, so
// the first burst comes after the delay plus one whole period. The loop checks the tab once a
// frame and ends by itself when another one is open.
Engine::Routine ShopV2Panel::FxPreview() {
    m_fxPreviewRunning = true;
    co_await Engine::WaitForSeconds(FX_PREVIEW_DELAY);
    m_fxTimer = FX_PREVIEW_PERIOD;
    while (m_currentTabIndex == 3 && gameObject().activeInHierarchy()) {
        if (m_fxTimer > 0.0f) {
            m_fxTimer -= Engine::Time::deltaTime();
        } else {
            // Restarted before the checks, so a missing manager or stand only skips this burst and
            // the next attempt waits a full period.
            m_fxTimer = FX_PREVIEW_PERIOD;
            GameManager* manager = GameManager::Instance();
            FXManager* fx = FXManager::Instance();
            if (manager && fx && m_meshParents[0])
                fx->PlayBagFx(manager->GetCurrentUnlockableContent(UnlockableContentType::FX).get(),
                              m_meshParents[0]->transform().position());
        }
        co_await Engine::NextFrame();
    }
    m_fxPreviewRunning = false;
}

// The position in this array is the tab index used throughout the panel, and Kind turns it into an
// item kind.
std::array<Engine::Ref<PushButton>, ShopV2Panel::TAB_COUNT> ShopV2Panel::TabButtons() const {
    return {m_bagTabBtn, m_boardTabBtn, m_skinTabBtn, m_fxTabBtn};
}

// ---------------------------------------------------------------------------- layout

void ShopV2Panel::BuildLayout(UILayout& layout) {
    // The top of the screen stays open: the preview stage shows there.
    layout.Background().rect().anchorMax = {1.0f, BACKGROUND_TOP};
    auto safe = layout.SafeArea();
    UILayout header = safe.Header(""); // the currency bar sits where a title would
    m_backButton = &header.BackButton("Shop_BackBtn");
    m_backBtnRectTfm = &Engine::UI::RectTransform::Of(m_backButton->gameObject());
    // The shift belongs to the layout and not to the slide: Awake reads the shifted position as
    // the button's resting place.
    m_backBtnRectTfm->anchoredPosition.y -= BACK_BELOW_BAR; // under the currency bar's counters, over the preview

    UILayout tabs = safe.Child("Tabs");
    tabs.Place({0.5f, 1.0f}, {0.0f, -TABS_TOP}, {1140.0f, TAB_HEIGHT});
    // Pointers to the tab fields in tab order, so the loop can store each new button in its own
    // field.
    std::array<Engine::Ref<PushButton>*, TAB_COUNT> tabFields{&m_bagTabBtn, &m_boardTabBtn, &m_skinTabBtn, &m_fxTabBtn};
    for (int tab = 0; tab < TAB_COUNT; ++tab) {
        UILayout cell = tabs.Cell(std::string("Shop_Tab") + TAB_TITLES[tab], tab, TAB_COUNT, 18.0f);
        PushButton& button = cell.AsButton(TAB_TITLES[tab], ButtonStyle::Secondary);
        DecorateTab(button, Kind(tab));
        UILayout mark = cell.Child("SelectedMark");
        mark.Place({0.5f, 0.0f}, {0.0f, -22.0f}, {150.0f, 16.0f});
        // The mark lies over the tab's button and must not catch its taps. It starts hidden, and
        // ShowPage turns on the one for the open tab.
        mark.AsPanel(layout.style().coin, 8.0f).raycastTarget = false;
        mark.object().SetActive(false);
        m_tabSelectedMarks[static_cast<std::size_t>(tab)] = &mark.object();
        *tabFields[tab] = &button;
    }

    UILayout main = safe.Child("MainContainer");
    main.Place({0.5f, 1.0f}, {0.0f, -MAIN_TOP}, {1140.0f, 1200.0f});
    m_mainContainer = &main.rect();
    UILayout lines = main.Child("BigSkinBtnLines");
    lines.Place({0.5f, 1.0f}, {0.0f, 0.0f}, {1140.0f, ROW_CARD_HEIGHT});
    m_bigSkinBtnLineContainer = &lines.object();
    UILayout rv = lines.Cell("RVSkinBtns", 0, 2, CARD_SPACING); // one even row of four with the cards inside
    UILayout vip = lines.Cell("VIPSkinBtns", 1, 2, CARD_SPACING);
    m_RVSkinBtnParent = &rv.object();
    m_VIPSkinBtnParent = &vip.object();
    UILayout grid = main.Child("GridSkinBtns");
    // Division rounded up, so a part-filled row still gets its object: with five columns, 10 cards
    // need 2 rows and 12 need 3.
    const int rowCount = (m_btnCountPerPage + GRID_COLUMNS - 1) / GRID_COLUMNS;
    const float gridTop = ROW_CARD_HEIGHT + CARD_GAP;
    grid.Place({0.5f, 1.0f}, {0.0f, -gridTop}, {1140.0f, rowCount * (GRID_CARD_HEIGHT + CARD_GAP)});
    m_gridSkinBtnParent = &grid.object();
    for (int row = 0; row < rowCount; ++row) {
        UILayout line = grid.Child("Row" + std::to_string(row));
        line.Place({0.5f, 1.0f}, {0.0f, -row * (GRID_CARD_HEIGHT + CARD_GAP)}, {1140.0f, GRID_CARD_HEIGHT});
    }
    UILayout pages = main.Child("Pages");
    // The page controls start where the grid ends, so they move down by themselves when the page
    // size adds a row.
    pages.Place({0.5f, 1.0f}, {0.0f, -(gridTop + rowCount * (GRID_CARD_HEIGHT + CARD_GAP))}, {1140.0f, 140.0f});
    m_leftArrowBtn = &pages.Child("Shop_LeftArrowBtn").Place({0.0f, 0.5f}, {0.0f, 0.0f}, {180.0f, 110.0f})
                          .AsButton("<", ButtonStyle::Neutral);
    m_rightArrowBtn = &pages.Child("Shop_RightArrowBtn").Place({1.0f, 0.5f}, {0.0f, 0.0f}, {180.0f, 110.0f})
                           .AsButton(">", ButtonStyle::Neutral);
    m_pagePointManager = &pages.Child("PageDots").object().AddComponent<PagePointManager>();

    UILayout bottom = safe.Child("BottomContainer");
    bottom.Place({0.5f, 0.0f}, {0.0f, 56.0f}, {820.0f, 190.0f}); // clear of the page arrows on a short phone
    // Both buttons below share this container, and UpdateRndBtnStatus shows at most one of them at
    // a time.
    m_bottomContainer = &bottom.rect();
    // Green, so that the gold coin before the price stands out.
    m_randomBuyBtn = &bottom.Child("Shop_UnlockRndBtn").AsButton("", ButtonStyle::Primary);
    m_randomBuyBtn->SetIcon(Engine::UI::ProceduralSprites::Coin(96));
    m_randomBuyBtn->SetIconColor(layout.style().coin);
    // The amount in this label is plain text while the credit uses FREE_COINS, so the two have to
    // be changed together.
    m_freeMoneyRVBtn = &bottom.Child("Shop_FreeMoneyRVBtn").AsButton("+200 FREE COINS", ButtonStyle::Ad);

    UILayout blocker = layout.Child("BlockClick");
    // Fully transparent, yet it takes raycasts, so it swallows clicks without being seen. It is
    // added after the rest of the layout so that it lies above the controls it blocks.
    blocker.AsPanel(glm::vec4(0.0f), 0.0f).raycastTarget = true;
    m_blockClickGO = &blocker.object();
    blocker.object().SetActive(false);
}

} // namespace Zibbet::Scene::MainScene::UI
