/*
 * Runs the tournament screen: a national and a world map of opponents, a random draw, a cooldown
 * between matches, and rewarded advertisements that end the cooldown or change the opponent. An
 * opponent is known by its index in the catalogue, which is also its place among the map tiles and
 * its entry in the beaten list; -1 means none is drawn. m_isInternational selects the tournament
 * being shown. A draw is written through Ledger, then UpdateMenuState reads it back and chooses
 * between opponent, countdown and new draw. BuildLayout must run before Awake, which uses the
 * widgets it makes.
 */
#include "screens/tournament/TournamentPanel.h"

#include "screens/FederationFlags.h"
#include "screens/tournament/FederationTerritory.h"
#include "screens/menu/MainPanel.h"

#include "content/FederationInfo.h"
#include "content/GameAssets.h"
#include "content/ItemIconFactory.h"
#include "core/ApplicationManager.h"
#include "core/Ledger.h"
#include "core/MathHelper.h"
#include "core/GameSounds.h"
#include "match/GameManager.h"
#include "match/TournamentRules.h"
#include "ui/AUIManager.h"
#include "ui/MainSceneManager.h"
#include "ui/PushButton.h"
#include "ui/UILayout.h"
#include "ui/UITweens.h"
#include "util/UIParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Zibbet::Scene::MainScene::UI {

using Engine::UI::ProceduralSprites;
using Zibbet::AdsManagement::RewardedVideoEvent;
using Zibbet::UI::ButtonStyle;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;
using Zibbet::UI::UITweens;

namespace {

// The order of this list matters: saved draws, beaten entries and map tiles all refer to an
// opponent by its position here.
const std::vector<FederationInfo>& Catalogue(bool international) {
    const GameAssets& assets = ApplicationManager::assets();
    return international ? assets.nationInfos : assets.federationInfos;
}

// Holds catalogue indices, not names, and comes back by reference, so callers see the list as it
// stands at that moment.
std::vector<std::int32_t>& Beaten(bool international) {
    GameDatas& datas = ApplicationManager::datas();
    return international ? datas.nationsDefeated() : datas.federationDefeated();
}

// Returns -1 while no opponent is drawn; other values are indices into Catalogue for the same
// tournament.
std::int32_t DrawnOpponent(bool international) {
    const GameDatas& datas = ApplicationManager::datas();
    return international ? datas.lastRndOpponentNationIndex() : datas.lastRndOpponentFederationIndex();
}

// Draws are read from GameDatas but written through Ledger; passing -1 clears the draw.
void SetDrawnOpponent(bool international, std::int32_t index) { Ledger::DrawTournamentOpponent(international, index); }

// The random source handed to TournamentRules, which takes it as an argument in DrawOther and
// Redraw.
int RandomBelow(int count) { return Engine::Random::Range(0, count); }

const glm::vec4 GOLD{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
const glm::vec4 LAND{0.86f, 0.92f, 0.98f, 1.0f};
const glm::vec4 OCEAN{0.38f, 0.62f, 0.88f, 1.0f};
const glm::vec4 BADGE{0.93f, 0.22f, 0.24f, 1.0f};

// Map tiles: the national map has eleven columns, the world map fourteen (it zooms in).
constexpr float NATIONAL_STEP = 96.0f, NATIONAL_TILE = 88.0f;
// A step is the distance between tile centres and the tile is drawn smaller, so 80 - 72 leaves a
// gap of 8 units. Fourteen columns take 14 * 80 = 1120 units.
constexpr float WORLD_STEP = 80.0f, WORLD_TILE = 72.0f;
// Where the opponent and its prize come to rest. Both start at x = 0, and
// ShowOpponentChosenFederationInfo slides them apart to these positions.
constexpr float OPPONENT_X = -175.0f, PRIZE_X = 305.0f;
constexpr const char* WORLD_TAB = "WORLD";
// This caption and the roulette one take turns in the same label, so whoever shows the label must
// set its text too.
constexpr const char* COOLDOWN_CAPTION = "NEXT OPPONENT IN";
constexpr const char* ROULETTE_CAPTION = "DRAWING YOUR OPPONENT...";

// One tile per entry at its column and row, the grid centred on the container; entries without a
// place fill a row below the others. Returns the grid's size.
glm::vec2 BuildMap(UILayout& container, const std::vector<FederationInfo>& infos, float step, float tile,
                   std::vector<Engine::Ref<FederationTerritory>>& territories) {
    // Starting at one cell keeps cells.x above zero for an empty list or one without places, since
    // the spare row divides by it.
    glm::ivec2 cells(1, 1);
    for (const FederationInfo& info : infos)
        if (info.mapTile.x >= 0)
            cells = glm::max(cells, info.mapTile + 1);
    // Counts the entries without a place. With 11 columns and 8 rows, the first goes to column 0
    // of row 8, and the twelfth (spare = 11) to 11 % 11 = column 0 of row 8 + 11 / 11 = 9.
    int spare = 0;
    std::vector<glm::ivec2> places;
    for (const FederationInfo& info : infos) {
        glm::ivec2 place = info.mapTile;
        if (place.x < 0) {
            place = {spare % cells.x, cells.y + spare / cells.x};
            ++spare;
        }
        places.push_back(place);
    }
    // Adds the spare rows, rounded up: 12 spare entries in 11 columns need (12 + 10) / 11 = 2
    // rows. This waits until the loop is over because the loop uses cells.y as the first spare
    // row.
    if (spare > 0)
        cells.y += (spare + cells.x - 1) / cells.x;
    const glm::vec2 size = glm::vec2(cells) * step;
    for (std::size_t i = 0; i < infos.size(); ++i) {
        UILayout node = container.Child("Territory_" + infos[i].shortName);
        // The half cell points at the middle of a tile, and taking off half the size centres the
        // grid. With 11 columns of 96, column 0 lies at 48 - 528 = -480 and column 10 at 1008 -
        // 528 = 480. Rows count downwards while the layout's y grows upwards, hence the minus sign
        // below.
        const glm::vec2 centre = (glm::vec2(places[i]) + 0.5f) * step - size * 0.5f;
        node.Place({0.5f, 0.5f}, {centre.x, -centre.y}, glm::vec2(step));
        auto& territory = node.object().AddComponent<FederationTerritory>();
        territory.BuildLayout(node, infos[i], tile);
        // Added in catalogue order, one tile per entry, so a saved index can be used directly on
        // this vector. Skipping or sorting entries here would mark the wrong tiles.
        territories.push_back(&territory);
    }
    return size;
}

// A red dot with "!" on a tab's corner.
Engine::GameObject& Badge(UILayout& parent, const std::string& name, glm::vec2 position) {
    UILayout badge = parent.Child(name);
    badge.Place({0.5f, 1.0f}, position, glm::vec2(70.0f));
    auto& dot = badge.object().AddComponent<Engine::UI::Image>();
    dot.sprite = ProceduralSprites::Circle(70);
    dot.color = BADGE;
    // The badge overlaps its tab, so it must let touches through to the button.
    dot.raycastTarget = false;
    Engine::UI::Text& mark = badge.Child("Mark").Fill().AsLabel("!", TextStyle::Heading, glm::vec4(1.0f));
    mark.fontSize = mark.maxSize = 50;
    // Starts hidden; UpdateTabBtns decides when it shows.
    badge.object().SetActive(false);
    return badge.object();
}

// The current tab shows as chosen (gold), the other as a button to press.
void StyleTab(Zibbet::UI::PushButton& tab, bool current, const Zibbet::UI::UIStyle& style) {
    const auto colours = style.Colors(current ? ButtonStyle::Gold : ButtonStyle::Secondary);
    if (tab.targetGraphic)
        tab.targetGraphic->color = colours.face;
    tab.SetTextColor(colours.text);
}

} // namespace

// ---------------------------------------------------------------------------- layout

void TournamentPanel::BuildLayout(UILayout& layout) {
    // Builds the whole widget tree and stores the parts that change later. What is shown first is
    // settled by OnEnable, so texts such as "0/50" and "00:00:00" are only placeholders.
    const auto& style = layout.style();
    layout.Background();
    UILayout safe = layout.SafeArea();
    UILayout header = safe.Header("TOURNAMENT");
    header.rect().anchoredPosition.y = -130.0f; // below the coin bar
    m_homeBtn = &header.BackButton("Tournament_HomeBtn");

    // Tabs and the beaten counter.
    UILayout top = safe.Child("Top");
    top.Place({0.5f, 1.0f}, {0.0f, -370.0f}, {1242.0f, 330.0f});
    // With the pivot on the top edge, y = -370 is where the block begins: it covers 370 to 700
    // units below the top, and the map frame starts at 755.
    top.rect().pivot = {0.5f, 1.0f};
    m_topContainer = &top.rect();
    UILayout usTab = top.Child("Tournament_USTabBtn");
    usTab.Place({0.5f, 1.0f}, {-265.0f, -80.0f}, {500.0f, 150.0f});
    m_usTabBtn = &usTab.AsButton("NATIONAL", ButtonStyle::Secondary);
    UILayout worldTab = top.Child("Tournament_WorldTabBtn");
    worldTab.Place({0.5f, 1.0f}, {265.0f, -80.0f}, {500.0f, 150.0f});
    m_worldTabBtn = &worldTab.AsButton(WORLD_TAB, ButtonStyle::Secondary);
    for (auto* tab : {m_usTabBtn.get(), m_worldTabBtn.get()}) {
        tab->m_blackVeil->SetActive(false);
        tab->m_blackVeil = nullptr; // the current tab is shown chosen, not greyed
    }
    m_usNotification = &Badge(top, "USNotification", {-40.0f, -20.0f});
    m_worldNotification = &Badge(top, "WorldNotification", {490.0f, -20.0f});

    // The lock over the world tab takes its touches while it is shown.
    UILayout veil = top.Child("LockWorldVeil");
    // Same centre and width as the world tab but 14 units taller, so the tab's edges do not show
    // around it. Move the two together.
    veil.Place({0.5f, 1.0f}, {265.0f, -80.0f}, {500.0f, 164.0f});
    veil.AsPanel({0.06f, 0.09f, 0.2f, 0.97f}, style.buttonRadius);
    // The lock and "RANK 19" side by side in the middle, the lock clear of the text.
    UILayout lockIcon = veil.Child("Lock");
    lockIcon.Place({0.5f, 0.5f}, {-150.0f, -12.0f}, {60.0f, 48.0f});
    lockIcon.AsPanel(style.coin, 10.0f).raycastTarget = false;
    UILayout shackle = lockIcon.Child("Shackle");
    shackle.Place({0.5f, 1.0f}, {0.0f, 18.0f}, {40.0f, 44.0f});
    auto& ring = shackle.object().AddComponent<Engine::UI::Image>();
    ring.sprite = ProceduralSprites::RoundedFrame(20, 8);
    ring.type = Engine::UI::Image::Type::Sliced;
    ring.color = style.coin;
    ring.raycastTarget = false;
    UILayout lockText = veil.Child("Text");
    lockText.Fill({150.0f, 0.0f, 40.0f, 0.0f});
    m_lockWorldTournamentBlackVeilText =
        &lockText.AsLabel("RANK 19", TextStyle::Heading, style.lightText, Engine::UI::TextAnchor::MiddleLeft);
    m_lockWorldTournamentBlackVeilText->wrap = false;
    m_lockWorldTournamentBlackVeilGO = &veil.object();

    // The unlock effect, over the world tab.
    UILayout glow = top.Child("UnlockTournamentFX");
    glow.Place({0.5f, 1.0f}, {265.0f, -80.0f}, {520.0f, 520.0f});
    auto& halo = glow.object().AddComponent<Engine::UI::Image>();
    halo.sprite = ProceduralSprites::Star(380, 0.55f);
    halo.color = {1.0f, 0.86f, 0.30f, 0.75f};
    halo.raycastTarget = false;
    // Puts the glow first among the children of this block, behind the tabs and the lock.
    glow.object().transform().SetSiblingIndex(0);
    UILayout sparks = glow.Child("Sparks");
    sparks.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 120.0f});
    m_unlockTournamentPS = &sparks.object().AddComponent<Zibbet::UIParticles>();
    m_unlockTournamentPS->m_sprite = ProceduralSprites::Star(48);
    m_unlockTournamentPS->m_color = style.coin;
    // The sparks come as one burst when UnlockInternationalCR calls Play, with a rate of zero so
    // that none stream afterwards.
    m_unlockTournamentPS->m_burst = 50;
    m_unlockTournamentPS->m_rate = 0.0f;
    m_unlockTournamentFXGO = &glow.object();

    UILayout counter = top.Child("CupCounter");
    counter.Place({0.5f, 1.0f}, {0.0f, -245.0f}, {440.0f, 120.0f});
    m_cupCounterImage = &counter.AsPanel(style.bar, 60.0f);
    m_cupCounterImage->raycastTarget = false;
    UILayout cup = counter.Child("Icon");
    cup.Place({0.0f, 0.5f}, {56.0f, 0.0f}, glm::vec2(90.0f));
    m_cupCounterIcon = &cup.object().AddComponent<Engine::UI::Image>();
    m_cupCounterIcon->sprite = ProceduralSprites::Star(90);
    m_cupCounterIcon->raycastTarget = false;
    UILayout counterText = counter.Child("Text");
    counterText.Fill({150.0f, 0.0f, 30.0f, 0.0f}); // the digits a little apart from the star
    m_cupCounterTxt = &counterText.AsLabel("0/50", TextStyle::Title, style.lightText);
    m_cupCounterTxt->fontSize = m_cupCounterTxt->maxSize = 80;

    // The two maps in a masked frame.
    UILayout frame = safe.Child("MapFrame");
    frame.Place({0.5f, 1.0f}, {0.0f, -755.0f}, {1190.0f, 800.0f}); // its bottom row clear of the drawn opponent
    frame.rect().pivot = {0.5f, 1.0f};
    frame.AsPanel(style.card, 48.0f).raycastTarget = false;
    UILayout viewport = frame.Child("Viewport");
    viewport.Fill(16.0f);
    viewport.AsPanel(style.cardInset, 36.0f).raycastTarget = false;
    viewport.object().AddComponent<Engine::UI::Mask>();
    UILayout national = viewport.Child("NationalMap");
    national.Fill();
    national.AsPanel(LAND, 36.0f).raycastTarget = false;
    // Fills m_territories in the order of federationInfos; the world map does the same below for
    // m_states and nationInfos.
    BuildMap(national, ApplicationManager::assets().federationInfos, NATIONAL_STEP, NATIONAL_TILE, m_territories);
    m_mapContainers[0] = &national.object();
    UILayout world = viewport.Child("WorldMap");
    world.Fill();
    world.AsPanel(OCEAN, 36.0f).raycastTarget = false;
    // The tiles sit in a node of their own so that SetWorldZoom moves and scales them while the
    // ocean behind keeps filling the frame.
    UILayout worldMap = world.Child("Zoom");
    const glm::vec2 worldSize = BuildMap(worldMap, ApplicationManager::assets().nationInfos, WORLD_STEP, WORLD_TILE, m_states);
    // Placed after BuildMap because the size is known only then. The tiles are anchored to the
    // middle of this node, so resizing it does not shift them.
    worldMap.Place({0.5f, 0.5f}, {0.0f, 0.0f}, worldSize);
    m_worldMapRect = &worldMap.rect();
    m_mapContainers[1] = &world.object();
    frame.object().transform().SetSiblingIndex(1); // under the tabs, so the unlock glow spreads over it

    // The drawn opponent, its prize, and the buttons.
    UILayout bottom = safe.Child("Bottom");
    bottom.Place({0.5f, 0.0f}, {0.0f, 0.0f}, {1242.0f, 1000.0f});
    bottom.rect().pivot = {0.5f, 0.0f};
    m_bottomContainer = &bottom.rect();

    UILayout opponent = bottom.Child("Opponent");
    opponent.Place({0.5f, 1.0f}, {0.0f, -245.0f}, {440.0f, 270.0f});
    m_opponentFedRect = &opponent.rect();
    // A centred pivot makes the punch in ShowOpponentChosenFederationInfo grow the block evenly
    // about its middle.
    m_opponentFedRect->pivot = glm::vec2(0.5f);
    m_opponentFedCanvasGr = &opponent.object().AddComponent<Engine::UI::CanvasGroup>();
    // HideOpponentInfos only fades this group to zero and leaves it active, so it must not catch
    // touches.
    m_opponentFedCanvasGr->blocksRaycasts = false;
    UILayout flagFrame = opponent.Child("Frame");
    flagFrame.Place({0.5f, 1.0f}, {0.0f, 0.0f}, {282.0f, 190.0f});
    flagFrame.rect().pivot = {0.5f, 1.0f};
    flagFrame.AsPanel(style.card, 26.0f).raycastTarget = false;
    UILayout flag = flagFrame.Child("Flag");
    flag.Fill(18.0f);
    m_opponentFedImage = &flag.object().AddComponent<Engine::UI::Image>();
    m_opponentFedImage->raycastTarget = false;
    UILayout name = opponent.Child("Name");
    name.Place({0.5f, 0.0f}, {0.0f, 0.0f}, {440.0f, 80.0f});
    name.rect().pivot = {0.5f, 0.0f};
    m_opponentFedNameTxt = &name.AsLabel("", TextStyle::Heading, style.lightText);
    // Long names shrink to fit on one line instead of wrapping out of the 80 unit strip.
    m_opponentFedNameTxt->bestFit = true;
    m_opponentFedNameTxt->wrap = false;

    UILayout reward = bottom.Child("Reward");
    reward.Place({0.5f, 1.0f}, {0.0f, -245.0f}, {260.0f, 270.0f});
    m_rewardRect = &reward.rect();
    m_rewardRect->pivot = glm::vec2(0.5f);
    m_rewardCanvasGr = &reward.object().AddComponent<Engine::UI::CanvasGroup>();
    m_rewardCanvasGr->blocksRaycasts = false;
    UILayout box = reward.Child("Box");
    box.Place({0.5f, 1.0f}, {0.0f, 0.0f}, glm::vec2(190.0f));
    box.rect().pivot = {0.5f, 1.0f};
    box.AsPanel(style.card, 36.0f).raycastTarget = false;
    UILayout icon = box.Child("Icon");
    icon.Fill(18.0f);
    m_rewardImg = &icon.object().AddComponent<Engine::UI::Image>();
    m_rewardImg->preserveAspect = true;
    m_rewardImg->raycastTarget = false;
    // The coins and the item icon fill the same box; ShowOpponentChosenFederationInfo turns on one
    // and turns off the other.
    UILayout money = box.Child("Money");
    money.Fill(18.0f);
    UILayout coin = money.Child("Coin");
    coin.Place({0.5f, 1.0f}, {0.0f, -6.0f}, glm::vec2(130.0f));
    coin.rect().pivot = {0.5f, 1.0f};
    auto& coinImage = coin.object().AddComponent<Engine::UI::Image>();
    coinImage.sprite = ProceduralSprites::Coin(130);
    coinImage.color = style.coin;
    coinImage.raycastTarget = false;
    UILayout amount = money.Child("Amount");
    amount.Place({0.5f, 0.0f}, {0.0f, 0.0f}, {200.0f, 70.0f});
    amount.rect().pivot = {0.5f, 0.0f};
    m_rewardMoneyTxt = &amount.AsLabel("", TextStyle::Heading, style.darkText);
    m_rewardMoneyContainer = &money.object();
    UILayout prize = reward.Child("Caption");
    prize.Place({0.5f, 0.0f}, {0.0f, 0.0f}, {260.0f, 80.0f});
    prize.rect().pivot = {0.5f, 0.0f};
    prize.AsLabel("PRIZE", TextStyle::Heading, style.coin);

    UILayout caption = bottom.Child("CoolDownCaption");
    // This overlaps the opponent block, so the two must not show together; UpdateMenuState hides
    // the caption once an opponent is drawn.
    caption.Place({0.5f, 1.0f}, {0.0f, -140.0f}, {1000.0f, 200.0f});
    m_coolDownCaptionTxt = &caption.AsLabel(COOLDOWN_CAPTION, TextStyle::Title, style.lightText);
    m_coolDownCaptionTxt->fontSize = m_coolDownCaptionTxt->maxSize = 76;

    UILayout play = bottom.Child("Tournament_PlayBtn");
    play.Place({0.5f, 0.0f}, {0.0f, 430.0f}, {700.0f, 200.0f});
    m_playBtn = &play.AsButton("PLAY", ButtonStyle::Primary);
    m_playBtn->m_isBouncing = true;
    UILayout skip = bottom.Child("Tournament_RV_SkipCooldownBtn");
    // Shares its place with the play button. UpdateMenuState shows play when there is an opponent,
    // this button while a cooldown runs, and neither during a draw.
    skip.Place({0.5f, 0.0f}, {0.0f, 430.0f}, {760.0f, 200.0f});
    m_RV_skipCooldownBtn = &skip.AsButton("00:00:00", ButtonStyle::Ad);
    UILayout change = bottom.Child("Tournament_RV_ChangeOpponentBtn");
    change.Place({0.5f, 0.0f}, {0.0f, 210.0f}, {860.0f, 160.0f});
    m_RV_ChangeFederationBtn = &change.AsButton("NEW OPPONENT", ButtonStyle::Ad);

    // Over everything: keeps touches off while the map moves on its own.
    UILayout blocker = layout.Child("BlockClick");
    // An image with zero alpha is invisible but can still take touches. As a direct child of the
    // layout, added last, it lies over the safe area and its buttons.
    blocker.object().AddComponent<Engine::UI::Image>().color = glm::vec4(0.0f);
    blocker.object().SetActive(false);
    m_blockClickGO = &blocker.object();

    // Seconds between roulette ticks against seconds elapsed, in the x component: ticks come every
    // 0.04 s at first and every 0.32 s at 2.5 s, so the roulette slows down before it stops.
    m_tickSelectorFrqCurve.keys = {{0.0f, glm::vec3(0.04f)}, {1.2f, glm::vec3(0.07f)}, {2.0f, glm::vec3(0.16f)},
                                   {2.5f, glm::vec3(0.32f)}};
}

// ---------------------------------------------------------------------------- lifecycle

void TournamentPanel::Awake() {
    AUIPanel::Awake();
    // Keeps the normal text colour before UpdateTopInfos can replace it with gold, so that it can
    // be put back.
    m_counterColor = m_cupCounterTxt->color;
    m_homeBtn->onClick.Add(this, &TournamentPanel::OnClickHomeBtn);
    m_RV_skipCooldownBtn->onClick.Add(this, &TournamentPanel::OnClickSkipCoolDownRV);
    m_RV_ChangeFederationBtn->onClick.Add(this, &TournamentPanel::OnClickRerollSelectedOpponentRV);
    m_playBtn->onClick.Add(this, &TournamentPanel::OnClickPlayAgainstSelectedOpponent);
    // Both tabs share one handler that flips the tournament. This works because UpdateTabBtns
    // makes the current tab not interactable, so a press can only mean the other one.
    m_usTabBtn->onClick.Add(this, &TournamentPanel::OnClickUSWorldTab);
    m_worldTabBtn->onClick.Add(this, &TournamentPanel::OnClickUSWorldTab);
}

void TournamentPanel::OnEnable() {
    AUIPanel::OnEnable();
    // A roulette, unlock or advertisement may have been cut short when the panel closed, so the
    // block count and flags start afresh. Otherwise the page could open with touches off or refuse
    // to draw.
    m_blocks = 0;
    m_rolling = m_unlocking = m_adPending = false;
    m_blockClickGO->SetActive(false);
    HideOpponentInfos();
    m_isInternational = ApplicationManager::datas().tournamentModeIsInternational();
    // This and the cooldown flags must come before UpdateAllPage, which trusts both when it
    // chooses between showing an opponent and drawing one.
    ForgetDrawnOutsideCatalogue();
    RefreshCoolDownFlags();
    m_unlockTournamentFXGO->SetActive(false);
    m_unlockTournamentPS->Stop(true);
    UpdateAllPage();
}

void TournamentPanel::OnDisable() {
    // Stops the tweens and returns both blocks to their hidden pose, so the next opening plays the
    // entrance from its start.
    HideOpponentInfos();
    AUIPanel::OnDisable();
}

// Despite the names of the saved fields, the value is a moment in UTC and not a duration: it is
// compared with utcTime, and starting a match stores the result of CoolDownEnd.
std::uint32_t TournamentPanel::CoolDownEndOf(bool international) {
    const GameDatas& datas = ApplicationManager::datas();
    return international ? datas.tournamentInternationalCooldownRemainingTime() : datas.tournamentUSACooldownRemainingTime();
}

// Refreshes both tournaments, not just the one shown, because UpdateTabBtns uses the other one's
// flag for its notification badge.
void TournamentPanel::RefreshCoolDownFlags() {
    const std::uint32_t now = ApplicationManager::utcTime();
    m_isCoolDownUSAFinished = TournamentRules::IsCoolDownFinished(CoolDownEndOf(false), now);
    m_isCoolDownInternationalFinished = TournamentRules::IsCoolDownFinished(CoolDownEndOf(true), now);
}

// A drawn index the catalogue no longer holds (an edited save, a shorter list) is no opponent.
void TournamentPanel::ForgetDrawnOutsideCatalogue() const {
    for (bool international : {false, true}) {
        const std::int32_t drawn = DrawnOpponent(international);
        // -1 is left alone because it already means no opponent. With 50 entries the valid indices
        // are 0 to 49, so 50 or -2 would be cleared.
        if (drawn != -1 && (drawn < 0 || drawn >= static_cast<std::int32_t>(Catalogue(international).size()))) {
            Engine::Log::Warning("TournamentPanel - the drawn opponent " + std::to_string(drawn) +
                                 " is not on the map; drawing again");
            SetDrawnOpponent(international, -1);
        }
    }
}

bool TournamentPanel::CanClick() const { return !m_blockClickGO->activeSelf(); }

// Counted because holders overlap: the reveal and the roulette can run at the same time, and the
// one that ends first must not give touches back while the other still runs.
void TournamentPanel::Block() {
    ++m_blocks;
    m_blockClickGO->SetActive(true);
}

void TournamentPanel::Unblock() {
    // Held at zero for a release that arrives after OnEnable has reset the count. From -1, two new
    // blocks would count as 1, and the first release would lift them both.
    m_blocks = std::max(0, m_blocks - 1);
    m_blockClickGO->SetActive(m_blocks > 0);
}

// ---------------------------------------------------------------------------- page

void TournamentPanel::UpdateAllPage() {
    m_mapContainers[0]->SetActive(!m_isInternational);
    m_mapContainers[1]->SetActive(m_isInternational);
    UpdateTopInfos();
    StartRoutine(RevealTerritoriesCR());
    UpdateMenuState();
    UpdateTabBtns();
}

// Turns the counter gold once the whole catalogue is beaten. An empty catalogue also has equal
// counts, 0 and 0, so the total must be above zero.
void TournamentPanel::UpdateTopInfos() {
    m_cupCounterIcon->color = m_cupIconColors[m_isInternational ? 1 : 0];
    const std::size_t beaten = Beaten(m_isInternational).size();
    const std::size_t total = Catalogue(m_isInternational).size();
    m_cupCounterTxt->text = TournamentRules::CounterText(beaten, total);
    const bool all = beaten == total && total > 0;
    m_cupCounterTxt->color = all ? GOLD : m_counterColor;
    m_cupCounterImage->color = all ? GOLD * glm::vec4(1.0f, 1.0f, 1.0f, 0.45f) : Zibbet::UI::UIStyle::Default().bar;
}

// Sets the tiles one after another, with touches off until the last. Fifty tiles take about 0.05 +
// 50 * 0.05 = 2.55 seconds.
Engine::Routine TournamentPanel::RevealTerritoriesCR() {
    Block();
    co_await Engine::WaitForSeconds(0.05);
    // Copied once, so the rest of the run stays with one map and its own beaten list even if the
    // tab changes during a wait.
    const bool international = m_isInternational;
    const auto& territories = international ? m_states : m_territories;
    for (std::size_t i = 0; i < territories.size(); ++i) {
        const auto& beaten = Beaten(international);
        if (territories[i])
            territories[i]->SetStatus(std::find(beaten.begin(), beaten.end(), static_cast<std::int32_t>(i)) != beaten.end());
        co_await Engine::WaitForSeconds(0.05);
    }
    Unblock();
}

// Gives null for an index outside the current map, so callers can pass the drawn index without
// first checking for -1.
FederationTerritory* TournamentPanel::Territory(int index) const {
    const auto& territories = m_isInternational ? m_states : m_territories;
    if (index < 0 || index >= static_cast<int>(territories.size()))
        return nullptr;
    return territories[static_cast<std::size_t>(index)].get();
}

bool TournamentPanel::HasOpponentSelected() const { return DrawnOpponent(m_isInternational) != -1; }

bool TournamentPanel::IsCoolDownFinished() const {
    return m_isInternational ? m_isCoolDownInternationalFinished : m_isCoolDownUSAFinished;
}

// Chooses what the lower half shows from the saved draw and the cooldown flag. With no opponent
// and the cooldown over it starts a draw itself, and the draw calls back here once its result is
// recorded; that second call takes the first branch and ends the chain.
void TournamentPanel::UpdateMenuState() {
    if (HasOpponentSelected()) {
        m_RV_skipCooldownBtn->gameObject().SetActive(false);
        m_coolDownCaptionTxt->gameObject().SetActive(false);
        m_playBtn->gameObject().SetActive(true);
        m_RV_ChangeFederationBtn->gameObject().SetActive(true);
        ShowOpponentChosenFederationInfo();
        if (FederationTerritory* territory = Territory(DrawnOpponent(m_isInternational)))
            territory->SelectTerritory(true);
        return;
    }
    m_playBtn->gameObject().SetActive(false);
    m_RV_ChangeFederationBtn->gameObject().SetActive(false);
    HideOpponentInfos();
    const bool finished = IsCoolDownFinished();
    m_RV_skipCooldownBtn->gameObject().SetActive(!finished);
    m_coolDownCaptionTxt->gameObject().SetActive(!finished);
    // RouletteCR leaves its own text in this label, so the cooldown caption is set again.
    m_coolDownCaptionTxt->text = COOLDOWN_CAPTION;
    if (finished)
        OnClickRouletteBtn();
    else
        m_RV_skipCooldownBtn->SetText(TournamentRules::CoolDownLabel(
            TournamentRules::SecondsLeft(CoolDownEndOf(m_isInternational), ApplicationManager::utcTime())));
}

// ---------------------------------------------------------------------------- drawing an opponent

void TournamentPanel::OnClickRouletteBtn() {
    // UpdateMenuState can run again while the roulette turns, as no opponent is recorded until it
    // stops; this keeps a second one from starting.
    if (m_rolling)
        return;
    if (m_isInternational)
        SelectRandomNational();
    else
        StartRoutine(RouletteCR());
}

// The world draw is settled at once, without a roulette: one tile flashes and the result is
// recorded.
void TournamentPanel::SelectRandomNational() {
    const int count = static_cast<int>(m_states.size());
    if (count == 0)
        return;
    const std::int32_t drawn = TournamentRules::DrawOther(count, ApplicationManager::datas().lastRndOpponentNationIndex(), RandomBelow);
    if (m_states[static_cast<std::size_t>(drawn)])
        m_states[static_cast<std::size_t>(drawn)]->TickFromRandom();
    // Must come before UpdateMenuState, which would otherwise still find no opponent and start
    // another draw.
    Ledger::DrawTournamentOpponent(true, drawn);
    UpdateMenuState();
}

// Flashes one tile after another until the time is up; the last tile flashed becomes the opponent.
Engine::Routine TournamentPanel::RouletteCR() {
    const int count = static_cast<int>(m_territories.size());
    // Checked before the flag and the block are set, so an empty map leaves nothing locked.
    if (count == 0)
        co_return;
    m_rolling = true;
    Block();
    m_coolDownCaptionTxt->text = ROULETTE_CAPTION;
    m_coolDownCaptionTxt->gameObject().SetActive(true);
    float elapsed = 0.0f, sinceTick = 0.0f;
    std::int32_t last = -1;
    while (elapsed <= m_rndDuration) {
        const float frame = Engine::Time::deltaTime();
        elapsed += frame;
        sinceTick += frame;
        // At most one tick per frame, with the wait rounded up to whole frames: at 60 frames a
        // second, a 0.04 s interval passes on the third frame, at 0.05 s.
        if (sinceTick > m_tickSelectorFrqCurve.Sample(elapsed).x) {
            sinceTick = 0.0f;
            last = TournamentRules::DrawOther(count, last, RandomBelow);
            if (m_territories[static_cast<std::size_t>(last)])
                m_territories[static_cast<std::size_t>(last)]->TickFromRandom();
            GameSounds::Play("roulette.tick");
        }
        co_await Engine::NextFrame();
    }
    // No tick has come if the duration is shorter than the first interval. An opponent is drawn
    // here all the same, since -1 must not be recorded as the result.
    if (last < 0)
        last = TournamentRules::DrawOther(count, -1, RandomBelow);
    // Recorded before UpdateMenuState so that it shows this opponent, and with m_rolling cleared
    // so that later draws can start.
    Ledger::DrawTournamentOpponent(false, last);
    m_rolling = false;
    Unblock();
    UpdateMenuState();
}

void TournamentPanel::ShowOpponentChosenFederationInfo() {
    const std::int32_t index = DrawnOpponent(m_isInternational);
    const FederationInfo* info = FederationFlags::Find(index, m_isInternational);
    if (!info)
        return;
    m_opponentFedImage->sprite = FederationFlags::Sprite(*info);
    m_opponentFedNameTxt->text = "VS " + info->name;
    // Upper-cases the whole line, "VS Name" to "VS NAME". The lambda takes an unsigned char
    // because std::toupper is undefined for negative values other than EOF, which bytes above 127
    // can be as plain char.
    std::transform(m_opponentFedNameTxt->text.begin(), m_opponentFedNameTxt->text.end(), m_opponentFedNameTxt->text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const GameManager* manager = GameManager::Instance();
    // An opponent without content to unlock, or whose content is already unlocked, pays coins
    // instead. When this is false, unlockableContent is set, so the icon branch can dereference
    // it. Without a GameManager the content counts as still locked.
    const bool owned = !info->unlockableContent || (manager && manager->IsContentUnlocked(info->unlockableContent.get()));
    m_rewardMoneyContainer->SetActive(owned);
    m_rewardImg->gameObject().SetActive(!owned);
    if (owned) {
        // The prize is three times the configured gain, 500 giving 1500. A negative setting is
        // raised to zero first, as the unsigned cast would turn it into a huge number; the 64-bit
        // product leaves room for large gains.
        const std::uint64_t coins = 3 * static_cast<std::uint64_t>(std::max(0, ApplicationManager::config().game.softCurrencyGainOnTournament));
        m_rewardMoneyTxt->text = Zibbet::Helpers::MathHelper::ConvertToEngineeringNotation(coins, 3, 2);
    } else {
        m_rewardImg->sprite = ItemIconFactory::Icon(*info->unlockableContent, 200);
    }

    // Ends the previous punch first, so that two of them do not drive the same scale.
    m_fedPunchTween.Kill(true);
    m_fedPunchTween = UITweens::PunchScale(*m_opponentFedRect, 0.15f, 0.4f, 3, 0.3f);
    // Already visible, as after a change of opponent: the new flag and name get the punch, but the
    // entrance is not played again.
    if (m_opponentFedCanvasGr->alpha > 0.0f)
        return;
    // The entrance runs in steps: the opponent fades in from 0 to 0.4 s and slides left from 0.5
    // to 1.0 s, then the prize fades in and slides right from 1.0 to 1.5 s.
    m_fedAlphaTween = UITweens::Alpha(*m_opponentFedCanvasGr, 1.0f, 0.4f);
    m_fedMoveTween = UITweens::AnchoredX(*m_opponentFedRect, OPPONENT_X, 0.5f).SetDelay(0.5f);
    m_rewardFadeTween = UITweens::Alpha(*m_rewardCanvasGr, 1.0f, 0.5f).SetDelay(1.0f);
    m_rewardMoveTween = UITweens::AnchoredX(*m_rewardRect, PRIZE_X, 0.5f).SetDelay(1.0f);
}

void TournamentPanel::HideOpponentInfos() {
    if (!m_opponentFedCanvasGr || !m_rewardCanvasGr)
        return;
    // The tweens must stop before the values are reset, or a running one would write over them on
    // a later frame.
    for (Engine::Tween* tween : {&m_fedAlphaTween, &m_fedMoveTween, &m_rewardFadeTween, &m_rewardMoveTween, &m_fedPunchTween})
        tween->Kill();
    m_opponentFedCanvasGr->alpha = 0.0f;
    m_opponentFedRect->anchoredPosition.x = 0.0f;
    // A punch stopped halfway leaves the block at an odd size.
    m_opponentFedRect->scale = glm::vec2(1.0f);
    m_rewardCanvasGr->alpha = 0.0f;
    m_rewardRect->anchoredPosition.x = 0.0f;
}

// ---------------------------------------------------------------------------- advertisements

bool TournamentPanel::StartRewarded(void (TournamentPanel::*outcome)(RewardedVideoEvent), const char* location) {
    auto* scene = UIManager() ? dynamic_cast<MainSceneManager*>(UIManager()->sceneManager()) : nullptr;
    if (!scene) {
        Engine::Log::Error("TournamentPanel - no main scene to show the advertisement");
        return false;
    }
    // One advertisement at a time: a second request is turned down until the first is settled.
    if (m_adPending)
        return false;
    // Blocked before asking: an advertisement may answer before the call returns.
    Block();
    m_adPending = true;
    // The answer may come after the panel has gone, so the callback holds a Ref and tests it
    // before calling the outcome.
    Engine::Ref<TournamentPanel> self(this);
    const bool started = scene->ShowRewardedVideo(
        [self, outcome](RewardedVideoEvent adEvent) {
            if (self)
                ((*self).*outcome)(adEvent);
        },
        location);
    // If the outcome already ran inside the call, it cleared m_adPending and released the block;
    // releasing again would take away a block held by something else.
    if (!started && m_adPending) {
        m_adPending = false;
        Unblock();
    }
    return started;
}

void TournamentPanel::OnClickSkipCoolDownRV() { StartRewarded(&TournamentPanel::OnSkipCoolDownRV, SKIP_COOLDOWN_LOCATION); }

void TournamentPanel::OnClickRerollSelectedOpponentRV() {
    StartRewarded(&TournamentPanel::OnRerollRV, CHANGE_OPPONENT_LOCATION);
}

void TournamentPanel::OnSkipCoolDownRV(RewardedVideoEvent adEvent) {
    // Rewarded and Failed settle the request; on other events the panel stays blocked and waits.
    // The pending flag drops a second answer, or one that comes after OnEnable has reset the
    // panel.
    if (!m_adPending || (adEvent != RewardedVideoEvent::Rewarded && adEvent != RewardedVideoEvent::Failed))
        return;
    m_adPending = false;
    Unblock();
    if (adEvent == RewardedVideoEvent::Rewarded)
        DoSkipCoolDown();
}

void TournamentPanel::OnRerollRV(RewardedVideoEvent adEvent) {
    // Settles under the same rule as OnSkipCoolDownRV, so a failed advertisement gives touches
    // back and leaves the opponent as it was.
    if (!m_adPending || (adEvent != RewardedVideoEvent::Rewarded && adEvent != RewardedVideoEvent::Failed))
        return;
    m_adPending = false;
    Unblock();
    if (adEvent == RewardedVideoEvent::Rewarded)
        DoRerollSelectedOpponent();
}

void TournamentPanel::DoSkipCoolDown() {
    // The saved cooldown and the cached flag both have to change: UpdateMenuState looks at the
    // flag, while the next RefreshCoolDownFlags works it out from the saved value.
    Ledger::EndTournamentCooldown(m_isInternational);
    if (m_isInternational)
        m_isCoolDownInternationalFinished = true;
    else
        m_isCoolDownUSAFinished = true;
    UpdateMenuState(); // draws the next opponent
    UpdateTabBtns();
}

void TournamentPanel::DoRerollSelectedOpponent() {
    const std::int32_t current = DrawnOpponent(m_isInternational);
    // The old tile is released while its index is still at hand; once the new draw is recorded,
    // DrawnOpponent no longer leads to it.
    if (FederationTerritory* territory = Territory(current))
        territory->SelectTerritory(false);
    // Unlike the first draw, which is given just the number of tiles, this one is also given the
    // beaten list.
    const auto list = TournamentRules::RedrawList(static_cast<int>(Catalogue(m_isInternational).size()), Beaten(m_isInternational));
    SetDrawnOpponent(m_isInternational, TournamentRules::Redraw(list, current, RandomBelow));
    UpdateMenuState();
}

// ---------------------------------------------------------------------------- tabs and unlock

void TournamentPanel::UpdateTabBtns() {
    const GameDatas& datas = ApplicationManager::datas();
    const auto& game = ApplicationManager::config().game;
    const bool worldUnlocked = datas.tournamentInternationalIsUnlocked();
    m_usTabBtn->SetInteractable(m_isInternational);
    m_worldTabBtn->SetInteractable(!m_isInternational);
    StyleTab(*m_usTabBtn, !m_isInternational, Zibbet::UI::UIStyle::Default());
    StyleTab(*m_worldTabBtn, m_isInternational, Zibbet::UI::UIStyle::Default());
    m_lockWorldTournamentBlackVeilText->text = "RANK " + std::to_string(game.rankToUnlockInternationalTournament);
    m_lockWorldTournamentBlackVeilGO->SetActive(!worldUnlocked);
    m_worldTabBtn->gameObject().SetActive(worldUnlocked); // the lock stands in its place until then
    // A badge appears on the tab that is not open, when that tournament's cooldown is over; the
    // world tab must be unlocked as well.
    m_worldNotification->SetActive(!m_isInternational && m_isCoolDownInternationalFinished && worldUnlocked);
    m_usNotification->SetActive(m_isInternational && m_isCoolDownUSAFinished);
    // m_unlocking covers the time before UnlockInternationalCR has recorded the unlock, when
    // another call here would still find the world locked and start the effect twice. The ranks
    // are compared as signed 64-bit values so that mixed integer types cannot distort the result.
    if (!worldUnlocked && !m_unlocking &&
        static_cast<std::int64_t>(datas.playerRank()) >= static_cast<std::int64_t>(game.rankToUnlockInternationalTournament))
        StartRoutine(UnlockInternationalCR());
}

// Plays the unlock over about 1.5 seconds: glow, then after 0.7 s the sparks and the tab in place
// of the lock, after 0.3 s more the punch, and 0.5 s later the glow goes out.
Engine::Routine TournamentPanel::UnlockInternationalCR() {
    m_unlocking = true;
    Block();
    co_await Engine::NextFrame();
    // Recorded before the effect starts, so closing the panel halfway does not lose the unlock.
    Ledger::UnlockInternationalTournament();
    m_unlockTournamentFXGO->SetActive(true);
    co_await Engine::WaitForSeconds(0.7);
    m_unlockTournamentPS->Play();
    m_lockWorldTournamentBlackVeilGO->SetActive(false);
    m_worldTabBtn->gameObject().SetActive(true);
    co_await Engine::WaitForSeconds(0.3);
    m_tabPunchTween.Kill(true);
    m_tabPunchTween = UITweens::PunchScale(*m_worldTabBtn->GetComponent<Engine::UI::RectTransform>(), 0.2f, 0.5f, 3, 0.3f);
    co_await Engine::WaitForSeconds(0.5);
    m_unlockTournamentFXGO->SetActive(false);
    m_unlocking = false;
    // OnClickUSWorldTab flips the tournament, so it is called from the national tab alone; from
    // the world tab it would lead away from the map just unlocked.
    if (!m_isInternational) {
        // The world map opens on a nation drawn for it.
        SelectRandomNational();
        OnClickUSWorldTab();
    }
    Unblock();
}

void TournamentPanel::OnClickUSWorldTab() {
    // Done before the flip, because Territory and DrawnOpponent both read m_isInternational and
    // would look on the other map afterwards.
    if (FederationTerritory* territory = Territory(DrawnOpponent(m_isInternational)))
        territory->SelectTerritory(false);
    m_isInternational = !m_isInternational;
    Ledger::ChooseTournamentMode(m_isInternational);
    // Brings the alpha back to zero, which makes the next opponent play its full entrance instead
    // of just the punch.
    HideOpponentInfos();
    UpdateAllPage();
}

// ---------------------------------------------------------------------------- every frame

void TournamentPanel::Update() {
    // A reference to the flag of the tournament shown, so the assignment below changes the member
    // itself.
    bool& finished = m_isInternational ? m_isCoolDownInternationalFinished : m_isCoolDownUSAFinished;
    if (!finished) {
        const std::int32_t left = TournamentRules::SecondsLeft(CoolDownEndOf(m_isInternational), ApplicationManager::utcTime());
        if (left <= 0) {
            // Set before UpdateAllPage, whose UpdateMenuState needs it to start the draw. It also
            // keeps this branch from running again on the next frame.
            finished = true;
            UpdateAllPage(); // draws the next opponent
        } else {
            m_RV_skipCooldownBtn->SetText(TournamentRules::CoolDownLabel(left));
        }
    }
    if (m_isInternational)
        UpdateWorldZoom();
}

// The world map closes in on the drawn nation, and shows itself whole while none is drawn.
void TournamentPanel::UpdateWorldZoom() {
    // The share of the remaining distance covered in this frame: about 0.067 at 60 frames a
    // second. Capped at 1, so a frame longer than 0.25 s lands on the target instead of passing
    // it.
    const float f = std::clamp(4.0f * Engine::Time::deltaTime(), 0.0f, 1.0f);
    const std::int32_t nation = ApplicationManager::datas().lastRndOpponentNationIndex();
    const auto& game = ApplicationManager::config().game;
    // -1 would become a huge number as an unsigned index, so it is raised to 0; the test on nation
    // below still rules it out.
    const auto k = static_cast<std::size_t>(std::max(nation, 0));
    // The zoom lists come from the configuration and may be shorter than the catalogue; a nation
    // without both a level and an offset leaves the map whole. So does a running cooldown.
    if (nation >= 0 && IsCoolDownFinished() && k < game.nationsZoomLvls.size() && k < game.nationsZoomOffsets.size())
        SetWorldZoom(f, game.nationsZoomLvls[k], game.nationsZoomOffsets[k]);
    else
        SetWorldZoom(f, 1.0f, glm::vec2(0.0f));
}

// Moves by a fraction of what is left, so the motion is quick at first and then settles. From
// scale 1 towards 2 with f = 0.067, the first frames give about 1.067 and 1.129.
void TournamentPanel::SetWorldZoom(float f, float scale, glm::vec2 offset) {
    m_worldMapRect->anchoredPosition += (offset - m_worldMapRect->anchoredPosition) * f;
    m_worldMapRect->scale += (glm::vec2(scale) - m_worldMapRect->scale) * f;
}

// ---------------------------------------------------------------------------- leaving

void TournamentPanel::OnClickPlayAgainstSelectedOpponent() {
    if (!HasOpponentSelected())
        return;
    // The cooldown runs from the start of the match, whatever its result.
    const std::uint32_t end =
        TournamentRules::CoolDownEnd(ApplicationManager::utcTime(), ApplicationManager::config().game.tournamentCoolDown);
    Ledger::StartTournamentCooldown(m_isInternational, end);
    Ledger::ChooseTournamentMode(m_isInternational);
    // Saved after both Ledger calls, so the started cooldown and the chosen tournament are kept
    // even if the match is never finished.
    ApplicationManager::SaveGameDatas();
    UIManager()->ClosePanel<TournamentPanel>();
    if (auto* menu = UIManager()->OpenPanel<MainPanel>()) {
        UIManager()->SetCurrentPanelAsRoot();
        menu->InitTournament(nullptr, m_isInternational);
    }
}

void TournamentPanel::OnClickHomeBtn() { UIManager()->OpenPanel<MainPanel>(); }

} // namespace Zibbet::Scene::MainScene::UI
