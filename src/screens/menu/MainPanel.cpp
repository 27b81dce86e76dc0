/*
 * Builds and runs the main menu that lies over the loaded stadium. BuildLayout creates the widgets
 * and Awake connects them, while OnEnable and OnDisable restart and halt what moves. Init prepares
 * a normal visit: it loads the next level, then chooses between a bonus stage, the reward calendar
 * and the seasonal greeting, and InitTournament sets the same screen up for a tournament match.
 * Both clear m_enemyFound, which OnEnemyFound sets once matchmaking has an opponent; until then
 * OnClickStartGame ignores taps.
 */
#include "screens/menu/MainPanel.h"

#include "screens/menu/ChristmasManager.h"
#include "screens/missions/DailyItemUnlockPopup.h"
#include "screens/missions/DailyRewardsInterface.h"
#include "screens/FederationFlags.h"
#include "screens/hud/GamePanel.h"
#include "screens/bonus/MoneyBonusPanel.h"
#include "screens/MoneyTopCanvas.h"
#include "screens/missions/PlayerSumupDisplay.h"
#include "screens/SearchingCanvasView.h"
#include "screens/menu/SelectFlagPopup.h"
#include "screens/menu/SettingsPopup.h"
#include "screens/shop/ShopV2Panel.h"
#include "screens/menu/SocialButton.h"
#include "screens/missions/StatsPanel.h"
#include "screens/tournament/TournamentPanel.h"
#include "screens/tournament/UnlockTournamentPopup.h"

#include "content/GameAssets.h"
#include "core/ApplicationManager.h"
#include "core/Ledger.h"
#include "core/DailyRewards.h"
#include "core/MissionTracks.h"
#include "match/GameManager.h"
#include "match/SearchingCanvas.h"
#include "ui/AUIManager.h"
#include "ui/MainSceneUIManager.h"
#include "ui/PushButton.h"
#include "ui/UILayout.h"
#include "util/UIParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher/analytics/MXAnalytics.h"
#include "publisher/services/MXCrosspromo.h"

#include <algorithm>

namespace Zibbet::Scene::MainScene::UI {

using Engine::UI::ProceduralSprites;
using Engine::UI::TextAnchor;
using Zibbet::UI::ButtonStyle;
using Zibbet::UI::PushButton;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {

// Player ranks that open the two tournaments, as a normal and a lower pair. Init picks one pair
// and writes it into the shared game config, where the button text and the unlock checks read it.
constexpr int NATIONAL_RANK = 8, INTERNATIONAL_RANK = 19;
constexpr int LOWER_NATIONAL_RANK = 5, LOWER_INTERNATIONAL_RANK = 14;
constexpr float ICON_SIZE = 190.0f;

// A coloured circle with "!" on a button's top-right corner.
Engine::GameObject& Badge(const UILayout& button) {
    // The badge is a child of the button, so it moves and hides with it. Its circle takes no
    // raycasts, which leaves the corner of the button clickable.
    UILayout badge = button.Child("Notification");
    badge.Place({1.0f, 1.0f}, {-10.0f, -10.0f}, {70.0f, 70.0f});
    auto& dot = badge.object().AddComponent<Engine::UI::Image>();
    dot.sprite = ProceduralSprites::Circle(70);
    dot.color = {0.93f, 0.20f, 0.24f, 1.0f};
    dot.raycastTarget = false;
    badge.Label("Mark", "!", TextStyle::Heading, glm::vec4(1.0f));
    return badge.object();
}

// A round icon button with its caption underneath.
PushButton& IconButton(const UILayout& parent, const std::string& name, const std::string& glyph,
                       const std::string& caption, ButtonStyle style, const glm::vec2& anchor,
                       const glm::vec2& position, Engine::Ref<Engine::GameObject>* badge = nullptr) {
    // Places a square node, turns it into a round button and hangs the caption below its lower
    // edge. If the caller passes a badge reference, a badge is made too and handed back through
    // it, still active; the caller or a later refresh decides when it shows.
    UILayout node = parent.Child(name);
    node.Place(anchor, position, glm::vec2(ICON_SIZE));
    PushButton& button = node.AsRoundButton(glyph, style);
    UILayout label = node.Child("Caption");
    label.Place({0.5f, 0.0f}, {0.0f, -58.0f}, {300.0f, 70.0f});
    auto& text = label.AsLabel(caption, TextStyle::Body, node.style().lightText);
    text.shadow = true;
    text.font = Zibbet::UI::UIStyle::BoldFont();
    // The caption is the button's text; the glyph stays as drawn.
    button.m_texts = {&text};
    if (badge)
        *badge = &Badge(node);
    return button;
}

// The game's mark: a slanted board with its hole, and the name set in heavy type over it.
void BuildLogo(const UILayout& logo) {
    // BuildLayout looks up the child named "Board" afterwards to fill m_logoImg, so that name and
    // its place directly under the logo node must stay.
    const auto& style = logo.style();
    UILayout board = logo.Child("Board");
    board.Place({0.5f, 0.5f}, {0.0f, 40.0f}, {520.0f, 300.0f});
    // The tilt is on the board node, so the inset, hole and bag below it lean along, while the
    // title and tagline are children of the logo and stay level.
    board.object().transform().SetLocalEulerAngles({0.0f, 0.0f, -8.0f});
    auto& wood = board.AsPanel({0.80f, 0.55f, 0.30f, 1.0f}, 40.0f);
    wood.raycastTarget = false;
    UILayout inset = board.Child("Inset");
    inset.Fill(18.0f);
    inset.AsPanel({0.91f, 0.70f, 0.43f, 1.0f}, 28.0f).raycastTarget = false;
    UILayout hole = board.Child("Hole");
    hole.Place({0.72f, 0.62f}, glm::vec2(0.0f), {110.0f, 110.0f});
    auto& holeImage = hole.object().AddComponent<Engine::UI::Image>();
    holeImage.sprite = ProceduralSprites::Circle(110);
    holeImage.color = {0.18f, 0.10f, 0.05f, 1.0f};
    holeImage.raycastTarget = false;
    UILayout bag = board.Child("Bag");
    bag.Place({0.30f, 0.36f}, glm::vec2(0.0f), {120.0f, 90.0f});
    bag.AsPanel({0.86f, 0.18f, 0.22f, 1.0f}, 26.0f).raycastTarget = false;

    UILayout title = logo.Child("Title");
    title.Place({0.5f, 0.5f}, {0.0f, -60.0f}, {1100.0f, 240.0f});
    auto& name = title.AsLabel("CORNHOLE", TextStyle::Title, style.lightText);
    // Size and upper limit are set together, as for the tap prompt below, so the limit does not
    // stay at the text style's own value.
    name.fontSize = name.maxSize = 210;
    name.outline = true;
    name.outlineColor = style.backgroundBottom;
    name.outlineWidth = 10.0f;
    name.shadow = true;
    name.shadowOffset = {0.0f, -14.0f};
    name.shadowColor = {0.02f, 0.05f, 0.16f, 0.6f};
    UILayout tagline = logo.Child("Tagline");
    tagline.Place({0.5f, 0.5f}, {0.0f, -210.0f}, {900.0f, 80.0f});
    auto& line = tagline.AsLabel("TOSS  \u2022  SCORE  \u2022  WIN", TextStyle::Heading, style.coin);
    line.shadow = true;
}

} // namespace

// ---------------------------------------------------------------------------- layout

void MainPanel::BuildLayout(UILayout& layout) {
    const auto& style = layout.style();
    // No backdrop: the loaded level's stadium is the menu's background. A soft shade at the
    // bottom keeps the buttons readable over it.
    UILayout shade = layout.Child("Shade");
    // The panel's top anchor sits at 32 percent of the height, so the shade scales with the
    // screen.
    shade.rect().anchorMax = {1.0f, 0.32f};
    shade.AsPanel({0.02f, 0.05f, 0.16f, 0.35f}, 0.0f).raycastTarget = false;

    UILayout safe = layout.SafeArea();
    // The loaded level's matchmaking display stands in the stadium, under the player block.
    SearchingCanvasView::Register(Engine::World::Current(), style);

    // The start area: most of the screen between the logo and the buttons.
    UILayout start = safe.Child("Main_StartBtn");
    start.Fill({0.0f, 460.0f, 0.0f, 1100.0f});
    // The image is fully transparent and is there to receive the taps, since the button has no
    // visible graphic of its own.
    start.object().AddComponent<Engine::UI::Image>().color = glm::vec4(0.0f);
    m_startBtn = &start.object().AddComponent<PushButton>();

    UILayout logo = safe.Child("Logo");
    logo.Place({0.5f, 1.0f}, {0.0f, -230.0f}, {1100.0f, 560.0f});
    // The group lets OnEnable fade the whole logo with one alpha value. It must not block
    // raycasts, or the logo could swallow taps meant for what lies under it.
    m_logoContainerCanvasGr = &logo.object().AddComponent<Engine::UI::CanvasGroup>();
    m_logoContainerCanvasGr->blocksRaycasts = false;
    BuildLogo(logo);
    // BuildLogo has to run first: the lookup result is used without a check.
    m_logoImg = logo.object().transform().Find("Board")->gameObject().GetComponent<Engine::UI::Image>();

    // The opponent's flag, shown before a tournament match.
    UILayout flagBlock = safe.Child("OpponentFlag");
    flagBlock.Place({0.5f, 1.0f}, {0.0f, -330.0f}, {420.0f, 280.0f});
    flagBlock.Panel("Frame", glm::vec4(1.0f), 30.0f).raycastTarget = false;
    UILayout flag = flagBlock.Child("Flag");
    flag.Fill(16.0f);
    m_flagImg = &flag.object().AddComponent<Engine::UI::Image>();
    m_flagImg->raycastTarget = false;
    // Hidden until InitTournament needs it. The flag image is a child of this block, which is how
    // FlagBlock finds the block again to switch the frame and flag together.
    flagBlock.object().SetActive(false);

    // The player block: name (typed on first play), rank and flag.
    UILayout player = safe.Child("Player");
    player.Place({0.5f, 1.0f}, {0.0f, -840.0f}, {1000.0f, 230.0f});
    m_playerCanvas = &player.object();
    UILayout plate = player.Child("Plate");
    plate.AsPanel({0.02f, 0.05f, 0.16f, 0.45f}, 60.0f).raycastTarget = false;
    UILayout display = player.Child("Display");
    display.Fill({20.0f, 0.0f, 150.0f, 0.0f});
    m_playerInfoDisplay = &PlayerSumupDisplay::Build(display);
    UILayout input = player.Child("NameInput");
    // The field covers the same area as the display, both leaving 150 units on the right for the
    // edit button. Typed text goes through EditName to the display beneath, so the two must keep
    // the same bounds.
    input.Fill({20.0f, 0.0f, 150.0f, 0.0f});
    auto& field = input.object().AddComponent<Engine::UI::InputField>();
    auto& inputHit = input.object().AddComponent<Engine::UI::Image>();
    // A transparent image again serves as the hit area, here as the field's target graphic.
    inputHit.color = glm::vec4(0.0f);
    field.targetGraphic = &inputHit;
    // The player block shows what is typed, in upper case; the field's own text stays invisible.
    field.textComponent = &input.Label("Text", "", TextStyle::Title, glm::vec4(0.0f));
    field.characterLimit = 14;
    field.caretColor = style.lightText;
    field.interactable = false; // the edit button focuses it
    m_nameInputField = &field;
    UILayout edit = player.Child("Main_EditNameBtn");
    edit.Place({1.0f, 0.5f}, {-80.0f, 0.0f}, {130.0f, 130.0f});
    m_inputBtn = &edit.AsRoundButton("\u270E", ButtonStyle::Secondary);

    // The tap prompt, over the lower part of the start area.
    UILayout tap = safe.Child("TapToPlay");
    tap.Place({0.5f, 0.0f}, {0.0f, 470.0f}, {1000.0f, 170.0f});
    m_tapText = &tap.AsLabel("TAP TO PLAY", TextStyle::Title, style.lightText);
    m_tapText->fontSize = m_tapText->maxSize = 120;
    m_tapText->outline = true;
    m_tapText->outlineColor = style.backgroundBottom;
    m_tapText->outlineWidth = 6.0f;
    m_tapText->shadow = true;
    m_tapText->shadowOffset = {0.0f, -8.0f};
    tap.object().SetActive(false);

    // Round buttons: the shop, statistics and tournament along the bottom, settings and the
    // gifts up the right edge, the social links up the left.
    UILayout bottom = safe.Child("Buttons");
    // The badge references filled in by these calls are the ones SetBadges switches later. The
    // handlers are connected in Awake, not here.
    m_shopBtn = &IconButton(bottom, "Main_ShopBtn", "$", "SHOP", ButtonStyle::Gold, {0.5f, 0.0f}, {-360.0f, 250.0f},
                            &m_shopNotificationGO);
    // The rank in this caption is a starting value; Init replaces it with the rank that applies
    // under the current config.
    m_tournamentBtn = &IconButton(bottom, "Main_TournamentBtn", "\u2605", "RANK 8", ButtonStyle::Primary,
                                  {0.5f, 0.0f}, {0.0f, 250.0f}, &m_tournamentNotificationGO);
    m_statsBtn = &IconButton(bottom, "Main_StatsBtn", "\u2630", "STATS", ButtonStyle::Secondary, {0.5f, 0.0f},
                             {360.0f, 250.0f}, &m_statsNotificationGO);
    m_settingsBtn = &IconButton(bottom, "Main_SettingsBtn", "\u2699", "SETTINGS", ButtonStyle::Neutral, {1.0f, 1.0f},
                                {-95.0f, -1050.0f});
    m_giftBtn = &IconButton(bottom, "Main_GiftBtn", "\u2665", "GIFT", ButtonStyle::Danger, {1.0f, 1.0f},
                            {-95.0f, -1290.0f});
    // A local reference is enough here, because the calendar receives the badge further down and
    // switches it from then on.
    Engine::Ref<Engine::GameObject> dailyBadge;
    dailyRewardButton = &IconButton(bottom, "Main_DailyRewardBtn", "31", "DAILY", ButtonStyle::Gold, {1.0f, 1.0f},
                                    {-95.0f, -1530.0f}, &dailyBadge)
                             .gameObject();
    dailyBadge->SetActive(false); // lit by the calendar while a prize is due

    UILayout social = bottom.Child("Social");
    // Both sets of social links are built; Awake shows one of them or neither, depending on the
    // cohort.
    m_socialButtons = &social.object();
    UILayout socialRewarded = bottom.Child("SocialRewarded");
    m_socialButtonsRewarded = &socialRewarded.object();
    SocialButton::Build(social, false);
    SocialButton::Build(socialRewarded, true);

    // Unlock effect behind the tournament button.
    UILayout glow = bottom.Child("UnlockTournamentFX");
    glow.Place({0.5f, 0.0f}, {0.0f, 155.0f}, {380.0f, 380.0f});
    auto& halo = glow.object().AddComponent<Engine::UI::Image>();
    halo.sprite = ProceduralSprites::Star(380, 0.55f);
    halo.color = {1.0f, 0.86f, 0.30f, 0.85f};
    halo.raycastTarget = false;
    // Sibling order is drawing order, so index 0 puts the glow behind the buttons that were
    // created before it.
    glow.object().transform().SetSiblingIndex(0);
    glow.object().SetActive(false);
    UILayout sparks = bottom.Child("UnlockTournamentPS");
    sparks.Place({0.5f, 0.0f}, {0.0f, 250.0f}, {200.0f, 200.0f});
    auto& particles = sparks.object().AddComponent<Zibbet::UIParticles>();
    particles.m_sprite = ProceduralSprites::Star(48);
    particles.m_color = style.coin;
    // A burst of 40 with a rate of 0 gives a single shower of stars when UnlockTournamentCR plays
    // it, with nothing trailing after.
    particles.m_burst = 40;
    particles.m_rate = 0.0f;
    m_unlockTournamentFXGO = &glow.object();
    m_unlockTournamentPS = &particles;

    // The seasonal decoration: its manager and the snow over the whole menu.
    UILayout seasonal = layout.Child("Christmas");
    UILayout snow = seasonal.Child("Snow");
    // The flakes start from a strip 80 units high along the top edge and fall from there.
    snow.rect().anchorMin = {0.0f, 1.0f};
    snow.rect().SetOffsets({0.0f, 0.0f}, {0.0f, 80.0f});
    auto& flakes = snow.object().AddComponent<Zibbet::UIParticles>();
    flakes.m_sprite = ProceduralSprites::Circle(32);
    flakes.m_color = {1.0f, 1.0f, 1.0f, 0.9f};
    flakes.m_rate = 40.0f;
    flakes.m_size = {14.0f, 36.0f};
    flakes.m_velocityMin = {-60.0f, -420.0f};
    flakes.m_velocityMax = {60.0f, -220.0f};
    flakes.m_gravity = {0.0f, -20.0f};
    flakes.m_life = {6.0f, 9.0f};
    // At 40 flakes a second and a life of at most 9 seconds, about 360 are alive at once, so the
    // cap of 400 does not thin out the snow.
    flakes.m_maxParticles = 400;
    // The panel and the manager share one particle system: the manager plays it, and the panel
    // stops it in OnDisable.
    snowParticle = &flakes;
    christmasManager = &seasonal.object().AddComponent<ChristmasManager>();
    christmasManager->snowParticle = &flakes;

    // The calendar sits over the screens of the scene, outside the menu so its due check keeps
    // lighting the badge of the menu's calendar button. It goes just above the panels, under the
    // popups and the currency bar: a prompt that comes up at the menu (the rating, an unlock) is
    // answered first, and the coins of a claim are seen arriving on the bar.
    dailyRewardinterface = &DailyRewardsInterface::Build();
    dailyRewardinterface->notificationIcon = dailyBadge;
    // The calendar becomes a sibling of the panel container, one index above it. Without a parent
    // two levels up it stays where Build put it.
    if (Engine::GameObject* panels = layout.object().parentObject(); panels && panels->parentObject()) {
        Engine::Transform& calendar = dailyRewardinterface->transform();
        calendar.SetParent(&panels->parentObject()->transform(), false);
        calendar.SetSiblingIndex(panels->transform().GetSiblingIndex() + 1);
    }

    // A transparent image over the whole menu, created last so that it lies above the other
    // widgets and catches their taps. SetCanClick switches it on and off.
    UILayout blocker = layout.Child("BlockClick");
    blocker.object().AddComponent<Engine::UI::Image>().color = glm::vec4(0.0f);
    blocker.object().SetActive(false);
    m_blockClickGO = &blocker.object();
}

// ---------------------------------------------------------------------------- lifecycle

void MainPanel::Awake() {
    AUIPanel::Awake();
    m_startBtn->onClick.Add(this, &MainPanel::OnClickStartGame);
    m_shopBtn->onClick.Add(this, &MainPanel::OnClickShop);
    m_inputBtn->onClick.Add(this, &MainPanel::OnClickEditName);
    m_statsBtn->onClick.Add(this, &MainPanel::OnClickStats);
    m_giftBtn->onClick.Add(this, &MainPanel::OnClickGift);
    m_tournamentBtn->onClick.Add(this, &MainPanel::OnClickTournamentBtn);
    m_settingsBtn->onClick.Add(this, &MainPanel::OnClickSettings);
    // The click handler looks at the calendar at the time of the tap, so it stays harmless if the
    // calendar is gone by then.
    if (auto* daily = dailyRewardButton ? dailyRewardButton->GetComponent<PushButton>() : nullptr)
        m_dailyClick = daily->onClick.Add([this] {
            if (dailyRewardinterface)
                dailyRewardinterface->OnClickShowDailyReward();
        });
    m_nameInputField->OnEndEdit.Add(this, &MainPanel::SetName);
    m_nameInputField->OnValueChanged.Add(this, &MainPanel::EditName);
    // This event is static and outlives the panel, so OnDestroy has to take the handler off again;
    // otherwise it would be called on a destroyed menu.
    SearchingCanvas::OnEnemyFound.Add(this, &MainPanel::OnEnemyFound);

    // The handlers are already connected at this point. Setting the text without a notification
    // keeps EditName from running and overwriting the player display.
    m_nameInputField->SetTextWithoutNotify(ApplicationManager::datas().playerName());
    SetInputBtn();
    const int cohort = ApplicationManager::config().game.cohortSocialButtons;
    // Cohort 1 gets the plain links and cohort 2 the rewarded ones; with another value both groups
    // stay hidden.
    m_socialButtons->SetActive(cohort == 1);
    m_socialButtonsRewarded->SetActive(cohort == 2);
}

void MainPanel::OnDestroy() {
    SearchingCanvas::OnEnemyFound.Remove(this, &MainPanel::OnEnemyFound);
    AUIPanel::OnDestroy();
}

// Runs on each return to the menu, also from the shop or the statistics, where Init is not called
// again. It therefore restores what a visit elsewhere may have changed: the click blocker, the
// currency bar, the player block and the badges.
void MainPanel::OnEnable() {
    SetCanClick(true);
    if (UIManager())
        UIManager()->ShowTopCanvas<MoneyTopCanvas>();
    if (christmasManager)
        christmasManager->gameObject().SetActive(true);

    const bool gift = ApplicationManager::datas().hasDailyGiftAvailable();
    m_giftBtn->gameObject().SetActive(gift);
    m_giftTween.Kill();
    if (gift) {
        auto& giftTransform = m_giftBtn->transform();
        // The gift button grows from nothing to full size in 0.7 seconds. The earlier tween is
        // killed first, so two of them do not drive the same scale.
        giftTransform.SetLocalScale(glm::vec3(0.0f));
        m_giftTween = Engine::Tween::Scale(giftTransform, 1.0f, 0.7f).SetTarget(*this);
    }

    // The old tweens are halted before alpha and scale are reset, so they cannot write over the
    // starting values. The logo then fades from 0 to 1 while it grows from 0.7 to 1, both in half
    // a second.
    m_logoFadeTween.Pause();
    m_logoScaleTween.Pause();
    m_logoContainerCanvasGr->alpha = 0.0f;
    Engine::UI::CanvasGroup* group = m_logoContainerCanvasGr.get();
    m_logoFadeTween =
        Engine::Tween::To([group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; }, 1.0f, 0.5f)
            .SetTarget(*this);
    auto& logoTransform = m_logoContainerCanvasGr->transform();
    logoTransform.SetLocalScale(glm::vec3(0.7f));
    m_logoScaleTween = Engine::Tween::Scale(logoTransform, 1.0f, 0.5f).SetEase(Engine::Ease::OutQuad).SetTarget(*this);

    if (m_enemyFound)
        OnEnemyFound(nullptr); // back from the shop or the statistics: still ready to play
    else
        m_tapText->gameObject().SetActive(false);
    SetPlayerCanvasVisible(true);
    SetBadges();
    // The promotion's view is the publisher's: the menu only starts it, and stops it when it goes.
    if (ApplicationManager::config().game.showCrossPromo && !Moxitune::MXCrosspromo::IsPlaying())
        Moxitune::MXCrosspromo::Play();
}

void MainPanel::OnDisable() {
    m_tapTween.Pause();
    m_tapScaleTween.Pause();
    // A punch paused halfway would leave the prompt at an odd size, so the scale is put back to 1.
    m_tapText->transform().SetLocalScale(glm::vec3(1.0f));
    if (ApplicationManager::config().game.showCrossPromo && Moxitune::MXCrosspromo::IsPlaying())
        Moxitune::MXCrosspromo::Stop();
    if (snowParticle)
        snowParticle->Stop();
    if (christmasManager)
        christmasManager->gameObject().SetActive(false);
    // The calendar lies over the screens, not inside the menu: it leaves with the menu (a match, the
    // desk or a bonus stage would open under it) and the menu shows it again while a prize is due.
    if (dailyRewardinterface)
        dailyRewardinterface->Hide();
}

// ---------------------------------------------------------------------------- Init

void MainPanel::Init() {
    GameConfig& config = ApplicationManager::config();
    GameDatas& datas = ApplicationManager::datas();
    auto& game = config.game;
    const bool lower = game.lowerRankTournament != 0;
    // With lowerRankTournament set the limits are 5 and 14, otherwise 8 and 19.
    game.rankToUnlockTournament = lower ? LOWER_NATIONAL_RANK : NATIONAL_RANK;
    game.rankToUnlockInternationalTournament = lower ? LOWER_INTERNATIONAL_RANK : INTERNATIONAL_RANK;
    game.isGamePlayState = false;
    // Cleared before the level loads, so an opponent from the previous visit cannot start the new
    // match.
    m_enemyFound = false;

    GameManager* manager = GameManager::Instance();
    const int next = manager ? manager->LoadNextLevel() : -1;

    // The type stays BaseLevel when there is no manager, when the index lies beyond the cohort's
    // list, or when the level has no definition. None of these starts a bonus stage or a
    // tournament unlock by mistake.
    LevelType type = LevelType::BaseLevel;
    if (next >= 0) {
        const GameAssets& assets = ApplicationManager::assets();
        const auto& levels = assets.Levels(game.cohortGameplayType);
        if (next < static_cast<int>(levels.size()))
            if (const LevelDefinition* definition = assets.FindLevelDefinition(levels[static_cast<std::size_t>(next)]))
                type = definition->levelType;
    }
    // A bonus stage starts at once: the calendar or the holiday greeting would lie over it.
    const bool bonusNext = LevelTypes::Of(type).bonusStage;

    m_tapText->gameObject().SetActive(false);
    if (Engine::GameObject* flag = FlagBlock())
        flag->SetActive(false);
    m_logoContainerCanvasGr->gameObject().SetActive(true);
    const bool dailyReward = config.application.dailyReward != 0;
    dailyRewardButton->SetActive(dailyReward);
    if (christmasManager)
        christmasManager->gameObject().SetActive(true);

    // The menu may open before the calendar's first frame: its due check must have run.
    if (dailyReward && dailyRewardinterface && dailyRewardinterface->isActiveAndEnabled() &&
        dailyRewardinterface->dailyRewards && !dailyRewardinterface->dailyRewards->isInitialized)
        dailyRewardinterface->dailyRewards->Initialize();
    // One greeting at most per visit, in fixed order: a bonus stage suppresses both, a due daily
    // reward comes next, and the seasonal popup is considered when no reward is due.
    if (bonusNext)
        Engine::Log::Info("MainPanel - a bonus stage is next: the greetings wait for the next visit");
    else if (dailyReward && dailyRewardinterface && dailyRewardinterface->IsRewardAvailable())
        dailyRewardinterface->OnClickShowDailyReward();
    else if (game.christmasEvent != 0 && christmasManager)
        christmasManager->CheckingPopup();

    // This comes after the button was switched on from the config above and overrides it: with no
    // content left to unlock, the daily button is hidden.
    if (manager && !manager->HasRandomUnlockableContentRemaining()) {
        Engine::Log::Info("!!! no more unlockable content");
        dailyRewardButton->SetActive(false);
    }

    m_tournamentBtn->SetText(RANK_PREFIX + std::to_string(game.rankToUnlockTournament));
    m_tournamentBtn->SetInteractable(datas.tournamentIsUnlocked());
    m_unlockTournamentFXGO->SetActive(false);
    m_unlockTournamentPS->Stop(true);

    const auto rank = static_cast<std::int64_t>(datas.playerRank());
    // On a classic level the start button stays disabled until OnEnemyFound enables it. One unlock
    // is handled per visit: a player at rank 19 with both tournaments locked gets the national one
    // first, and the international one on a later Init.
    if (type == LevelType::ClassicLevel) {
        m_startBtn->SetInteractable(false);
        if (!datas.tournamentIsUnlocked() && rank >= game.rankToUnlockTournament)
            StartRoutine(UnlockTournamentCR());
        else if (!datas.tournamentInternationalIsUnlocked() && rank >= game.rankToUnlockInternationalTournament)
            OpenInternationalUnlock();
    } else if (bonusNext) {
        // The start of the bonus stage is left to a routine that waits one frame, so Init and its
        // caller finish first.
        StartRoutine(StartMoneyBonusCR());
    }

    m_isInternationalTournament = false;
    m_playerInfoDisplay->SetNameRankAndFlag(datas.playerName(), static_cast<int>(datas.playerRank()),
                                            datas.selectedFederationIndex(), true, false);
    Moxitune::MXAnalytics::NewDesignEvent(MAIN_MENU_EVENT, 0.0f);
}

// The order matters: Init works on an open panel, and the panel has to be current when it is made
// the root. If it cannot be opened, nothing else is touched and the caller gets null.
MainPanel* MainPanel::ReturnToMenu(Zibbet::UI::AUIManager& ui) {
    MainPanel* menu = ui.OpenPanel<MainPanel>();
    if (!menu)
        return nullptr;
    menu->Init();
    ui.SetCurrentPanelAsRoot();
    return menu;
}

void MainPanel::OpenInternationalUnlock() {
    // Taps stay blocked while the popup is up. Closing it leads to the tournament panel, and
    // OnEnable lifts the block when the menu comes back.
    SetCanClick(false);
    if (auto* popup = UIManager()->OpenPopup<UnlockTournamentPopup>()) {
        popup->onClosePopupAction.Add(this, &MainPanel::OnClosePopupUnlock);
        popup->Init(true);
    }
}

// Plays the unlock in steps over about 1.5 seconds: glow, then sparks with the button enabled,
// then a punch, then the popup. Clicks are blocked from start to end so that the menu is not left
// in the middle.
Engine::Routine MainPanel::UnlockTournamentCR() {
    SetCanClick(false);
    co_await Engine::NextFrame();
    // The unlock is recorded before the effects begin. The button state below is read back from
    // the saved data, so it would stay disabled if this came later.
    Ledger::UnlockTournament();
    m_unlockTournamentFXGO->SetActive(true);
    co_await Engine::WaitForSeconds(0.7);
    m_unlockTournamentPS->Play();
    m_tournamentBtn->SetInteractable(ApplicationManager::datas().tournamentIsUnlocked());
    co_await Engine::WaitForSeconds(0.3);
    m_unlockPunch.Kill(true);
    m_unlockPunch = Engine::Tween::PunchScale(m_tournamentBtn->transform(), glm::vec3(0.2f), 0.5f, 3, 0.3f)
                        .SetTarget(*this);
    co_await Engine::WaitForSeconds(0.25);
    if (auto* popup = UIManager()->OpenPopup<UnlockTournamentPopup>()) {
        popup->onClosePopupAction.Add(this, &MainPanel::OnClosePopupUnlock);
        popup->Init(false);
    }
    co_await Engine::WaitForSeconds(0.25);
    m_unlockTournamentFXGO->SetActive(false);
    SetCanClick(true);
}

void MainPanel::OnClosePopupUnlock() {
    if (auto* popup = UIManager()->GetPopup<UnlockTournamentPopup>()) {
        // The handler is removed before the popup is closed. It was added for this one opening,
        // and a handler left behind would be called again at the next one.
        popup->onClosePopupAction.Remove(this, &MainPanel::OnClosePopupUnlock);
        popup->Close();
    }
    OnClickTournamentBtn();
}

Engine::Routine MainPanel::StartMoneyBonusCR() {
    // ReturnToMenu makes the current panel the root after Init returns. Without this wait the
    // bonus panel could already be current then and become the root in place of the menu.
    co_await Engine::NextFrame();
    UIManager()->HideTopCanvas<MoneyTopCanvas>();
    UIManager()->OpenPanel<MoneyBonusPanel>();
    if (GameManager* manager = GameManager::Instance())
        manager->StartLoadedLevel();
}

// Turns the menu into the waiting screen of a tournament match: the opponent's flag replaces the
// logo, and the shop, tournament, statistics and daily buttons go. OnClickStartGame brings the
// first three back; Init restores the logo and decides again on the daily button.
void MainPanel::InitTournament(Level*, bool isInternational) {
    GameDatas& datas = ApplicationManager::datas();
    if (Engine::GameObject* flag = FlagBlock()) {
        flag->SetActive(true);
        // The index comes from a different saved value for each kind: a nation for international
        // matches, a federation for national ones. The second argument tells the sprite lookup
        // which set the index belongs to.
        m_flagImg->sprite = isInternational ? FederationFlags::Sprite(datas.lastRndOpponentNationIndex(), true)
                                            : FederationFlags::Sprite(datas.lastRndOpponentFederationIndex(), false);
    }
    m_logoContainerCanvasGr->gameObject().SetActive(false);
    m_enemyFound = false;
    m_tapText->gameObject().SetActive(false);
    SetMatchButtonsVisible(false);
    dailyRewardButton->SetActive(false);
    if (GameManager* manager = GameManager::Instance())
        manager->LoadLevel(ApplicationManager::assets().tournamentLevel, isInternational);
    m_isInternationalTournament = isInternational;
    m_playerInfoDisplay->SetNameRankAndFlag(datas.playerName(), static_cast<int>(datas.playerRank()),
                                            datas.selectedFederationIndex(), true, isInternational);
}

// ---------------------------------------------------------------------------- badges

bool MainPanel::HasTournamentAvailable() {
    const GameDatas& datas = ApplicationManager::datas();
    const std::uint32_t now = ApplicationManager::utcTime();
    // End times are absolute UTC; the difference is read as a signed 32-bit count of seconds.
    const auto over = [now](std::uint32_t end) { return static_cast<std::int32_t>(end - now) <= 0; };
    return (datas.tournamentIsUnlocked() && over(datas.tournamentUSACooldownRemainingTime())) ||
           (datas.tournamentInternationalIsUnlocked() && over(datas.tournamentInternationalCooldownRemainingTime()));
}

bool MainPanel::HasGiftAvailableInStats() {
    return MissionTracks::AnyClaimable(ApplicationManager::datas(), ApplicationManager::config());
}

// True if either kind of purchase is possible. The classic one needs enough coins and something
// left to draw among bags, boards and characters, so without a manager it is out. The first-buy
// one needs its own price and a collection with fewer than two unlocked entries.
bool MainPanel::CanDrawInShop() const {
    GameDatas& datas = ApplicationManager::datas();
    const auto& game = ApplicationManager::config().game;
    const std::uint64_t coins = datas.softCurrency();
    const GameManager* manager = GameManager::Instance();
    bool drawable = false;
    if (manager)
        for (auto type : {UnlockableContentType::BAG, UnlockableContentType::BOARD, UnlockableContentType::CHARACTER})
            drawable = drawable || manager->RandomUnlockableContentRemainingCount(type) > 0;
    // A negative price is raised to 0 before the cast; -1 as an unsigned 64-bit value would be
    // larger than any balance.
    const bool classic = coins >= static_cast<std::uint64_t>(std::max(0, game.classicBuyPrice)) && drawable;
    const bool firstBuy = coins >= static_cast<std::uint64_t>(std::max(0, game.firstBuyPrice)) &&
                          (datas.unlockedBags().size() < 2 || datas.unlockedBoards().size() < 2 ||
                           datas.unlockedCharacters().size() < 2 || datas.unlockedFxs().size() < 2);
    return classic || firstBuy;
}

// Called from OnEnable, so the badges show the state at the time the menu opened and do not follow
// changes while it stays open.
void MainPanel::SetBadges() {
    m_tournamentNotificationGO->SetActive(HasTournamentAvailable());
    m_statsNotificationGO->SetActive(HasGiftAvailableInStats());
    m_shopNotificationGO->SetActive(CanDrawInShop());
}

// ---------------------------------------------------------------------------- start and buttons

void MainPanel::OnEnemyFound(SearchingCanvas* canvas) {
    m_enemyFound = true;
    m_startBtn->SetInteractable(true);
    m_tapText->gameObject().SetActive(true);
    m_tapScaleTween.Kill(true);
    auto& tapTransform = m_tapText->transform();
    tapTransform.SetLocalScale(glm::vec3(1.0f));
    m_tapScaleTween = Engine::Tween::PunchScale(tapTransform, glm::vec3(0.15f), 0.6f, 5, 0.3f).SetTarget(*this);
    // Then a slow breath for as long as the prompt waits.
    m_tapTween.Kill();
    Engine::UI::Text* tap = m_tapText.get();
    // The delay of 0.6 seconds equals the length of the punch, so the fade begins when the jump is
    // over. Alpha then swings between its starting value and 0.55 without end, until the tween is
    // killed or paused.
    m_tapTween = Engine::Tween::To([tap] { return tap->color.a; }, [tap](float alpha) { tap->color.a = alpha; }, 0.55f, 0.8f)
                     .SetDelay(0.6f)
                     .SetLoops(-1, Engine::LoopType::Yoyo)
                     .SetEase(Engine::Ease::InOutSine)
                     .SetTarget(*this);
    if (canvas)
        canvas->UpdateInfos(m_isInternationalTournament);
}

void MainPanel::OnClickStartGame() {
    if (!m_enemyFound)
        return;
    // Clearing the flag at once makes a second tap do nothing, so the level is not started twice.
    m_enemyFound = false;
    m_tapTween.Kill();
    // The fade can be cut off at any point between 0.55 and 1, so the prompt is made opaque again
    // for its next use.
    m_tapText->color.a = 1.0f;
    UIManager()->HideTopCanvas<MoneyTopCanvas>();
    // The game panel is opened before the level starts, so its HUD is up when play begins.
    if (auto* hud = UIManager()->OpenPanel<GamePanel>())
        hud->ShowHUD();
    if (GameManager* manager = GameManager::Instance())
        manager->StartLoadedLevel();
    // Undoes the hiding done by InitTournament, so the three buttons are there when the menu next
    // appears. After a normal visit this changes nothing.
    SetMatchButtonsVisible(true);
}

void MainPanel::SetMatchButtonsVisible(bool visible) {
    for (PushButton* button : {m_shopBtn.get(), m_tournamentBtn.get(), m_statsBtn.get()})
        if (button)
            button->gameObject().SetActive(visible);
}

void MainPanel::OnClickShop() {
    UIManager()->OpenPanel<ShopV2Panel>();
    // The player block is hidden while the shop is open; OnEnable shows it again on the way back.
    SetPlayerCanvasVisible(false);
}

void MainPanel::OnClickStats() { UIManager()->OpenPanel<StatsPanel>(); }

void MainPanel::OnClickTournamentBtn() { UIManager()->OpenPanel<TournamentPanel>(); }

void MainPanel::OnClickSettings() { UIManager()->OpenPopup<SettingsPopup>(); }

void MainPanel::OnClickGift() {
    // Hidden right away, so one gift cannot be opened twice by quick taps. OnEnable checks the
    // saved data to decide whether it appears again.
    m_giftBtn->gameObject().SetActive(false);
    auto* popup = UIManager()->OpenPopup<DailyItemUnlockPopup>();
    GameManager* manager = GameManager::Instance();
    if (popup && manager)
        popup->Init(ClaimType::VIP, manager->SelectRandomUnlockableContent().get(),
                    dynamic_cast<MainSceneUIManager*>(UIManager()));
}

// ---------------------------------------------------------------------------- name and flag

void MainPanel::SetInputBtn() {
    // The name can be edited while the selected federation index is still -1. Once a flag has been
    // picked, the button is disabled the next time this runs.
    m_inputBtn->SetInteractable(ApplicationManager::datas().selectedFederationIndex() == -1);
}

void MainPanel::OnClickEditName() {
    // The field has to be interactable before it is activated. It is emptied without a
    // notification, so the display is cleared by hand in the last step.
    m_nameInputField->interactable = true;
    m_nameInputField->SetTextWithoutNotify("");
    m_nameInputField->ActivateInputField();
    m_playerInfoDisplay->SetText("");
}

void MainPanel::EditName(const std::string& text) { m_playerInfoDisplay->SetText(text); }

// Ends the edit that OnClickEditName began: the field is locked and emptied again. An empty entry
// keeps the saved name, which RefreshNameUI then puts back on the display. The flag choice follows
// in both cases.
void MainPanel::SetName(const std::string& text) {
    m_nameInputField->interactable = false;
    m_nameInputField->SetTextWithoutNotify("");
    if (!text.empty()) {
        // The name is stored in upper case, matching what the display showed during typing, and
        // saved at once.
        ApplicationManager::datas().SetPlayerName(ToUpper(text));
        ApplicationManager::SaveGameDatas();
    }
    RefreshNameUI();
    UIManager()->OpenPopup<SelectFlagPopup>();
}

// Redraws the player block from the saved data and checks again whether the edit button may be
// used, since both the name and the federation may have changed.
void MainPanel::RefreshNameUI() {
    const GameDatas& datas = ApplicationManager::datas();
    m_playerInfoDisplay->SetNameRankAndFlag(datas.playerName(), static_cast<int>(datas.playerRank()),
                                            datas.selectedFederationIndex(), true, false);
    SetInputBtn();
}

void MainPanel::SetPlayerCanvasVisible(bool visible) {
    if (m_playerCanvas)
        m_playerCanvas->SetActive(visible);
}

// Clicks count as allowed when the blocker is missing, so a menu without one still responds.
bool MainPanel::CanClick() const { return !m_blockClickGO || !m_blockClickGO->activeSelf(); }

void MainPanel::SetCanClick(bool canClick) {
    if (m_blockClickGO)
        m_blockClickGO->SetActive(!canClick);
}

// Returns the block that holds both frame and flag, not the image itself; hiding just the image
// would leave an empty frame. The result is null before the layout is built.
Engine::GameObject* MainPanel::FlagBlock() const {
    return m_flagImg ? m_flagImg->gameObject().parentObject() : nullptr;
}

} // namespace Zibbet::Scene::MainScene::UI
