/*
 * Connects one match to the screen. BuildLayout creates the widgets; ShowHUD, for a new match or a
 * retry, slides them in, binds the HUD to the current level through ListenTo and schedules the
 * player's first focus. From then on the level's events drive it: focus changes start the turn
 * announcement and the swipe hint, scores go to the blocks and then to a pop-up or the ringer
 * banner, and the outcome opens a popup. The delayed parts are coroutines that recheck
 * m_focusedPlayer or the input gate after waiting, because the turn may have moved on.
 */
#include "screens/hud/GamePanel.h"

#include "match/GameManager.h"
#include "match/Level.h"
#include "core/ApplicationManager.h"
#include "core/Ledger.h"
#include "match/SearchingCanvas.h"
#include "screens/hud/BannerAnimator.h"
#include "screens/hud/HudStyle.h"
#include "screens/endmatch/LosePopup.h"
#include "screens/menu/MainPanel.h"
#include "screens/hud/PerfectBanner.h"
#include "screens/hud/PlayerInfo.h"
#include "screens/hud/ScoreFeedback.h"
#include "screens/endmatch/WinPopup.h"
#include "ui/AUIManager.h"
#include "ui/UILayout.h"
#include "ui/UITweens.h"
#include "ui/UIType.h"
#include "util/AutoMoveGameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>

namespace Zibbet::Scene::MainScene::UI {

using Engine::Ease;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;
using Zibbet::UI::UITweens;

namespace {

std::string UpperCase(std::string text) {
    // toupper is undefined for negative values, so each byte goes in as unsigned char. The text is
    // the function's own copy, and its length stays the same.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

Level* CurrentLevel() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->CurrentLevel() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------- layout

void GamePanel::BuildLayout(UILayout& layout) {
    UILayout safe = layout.SafeArea();
    // The pop-ups float over the scene, under the blocks and banners.
    UILayout feedback = layout.Child("ScoreFeedbacks");
    m_feedbackLayer = &feedback.rect();
    m_scoreFeedbackTemplate = ScoreFeedback::TEMPLATE;
    ScoreFeedback::RegisterTemplate(layout);

    BuildHint(safe);

    for (int player = 0; player < 2; ++player) {
        const bool isPlayer = player == 0;
        UILayout block = safe.Child(isPlayer ? "PlayerInfo" : "OpponentInfo");
        block.Place({isPlayer ? 0.0f : 1.0f, 1.0f}, {0.0f, -150.0f}, {600.0f, 330.0f});
        auto& info = block.object().AddComponent<PlayerInfo>();
        // The block is built for at least four throws: a configured 3 becomes 4, while 6 stays 6.
        info.BuildLayout(block, isPlayer, std::max(4, ApplicationManager::config().game.throwCount()));
        // The block asks through this callback instead of being handed one tally, so it follows
        // the HUD when ListenTo switches the level or a sample is set.
        info.UseTally([this]() -> const ScoreTally& { return tally(); }, player);
        m_playerInfos[static_cast<std::size_t>(player)] = &info;
        m_playerInfoRects[static_cast<std::size_t>(player)] = &block.rect();
    }

    UILayout level = safe.Child("Level");
    // No taller than its hidden height, so it leaves the screen entirely when the HUD slides out.
    level.Place({0.5f, 1.0f}, {0.0f, LEVEL_TEXT_HIDDEN_Y}, {320.0f, LEVEL_TEXT_HIDDEN_Y - 4.0f});
    level.AsPanel({0.03f, 0.06f, 0.18f, 0.72f}, 38.0f).raycastTarget = false;
    m_levelText = &level.Label("Text", "LEVEL 1", TextStyle::Heading, HudStyle::WHITE);
    HudStyle::SetFontSize(*m_levelText, 48.0f);

    UILayout banner = layout.Child("TurnBanner");
    m_banner = &banner.object().AddComponent<BannerAnimator>();
    m_banner->BuildLayout(banner);
    UILayout ringer = layout.Child("PerfectBanner");
    m_perfectBanner = &ringer.object().AddComponent<PerfectBanner>();
    m_perfectBanner->BuildLayout(ringer);
}

// A fingertip that swipes up along a fading track, over "SWIPE UP TO THROW".
void GamePanel::BuildHint(UILayout& safe) {
    UILayout hint = safe.Child("SwipeHint");
    hint.Place({0.5f, 0.0f}, {0.0f, 330.0f}, {760.0f, 880.0f});
    UILayout track = hint.Child("Track");
    track.Place({0.5f, 0.0f}, {0.0f, 200.0f}, {90.0f, 520.0f});
    track.AsPanel({1.0f, 1.0f, 1.0f, 0.35f}, 45.0f).raycastTarget = false;
    UILayout finger = hint.Child("Finger");
    finger.Place({0.5f, 0.0f}, {0.0f, 200.0f}, {150.0f, 150.0f});
    // The centre pivot makes the mover's local positions refer to the middle of the fingertip,
    // which travels 680 - 240 = 440 units.
    finger.rect().pivot = glm::vec2(0.5f);
    finger.Panel("Ring", {1.0f, 1.0f, 1.0f, 0.45f}, 75.0f).raycastTarget = false;
    UILayout tip = finger.Child("Tip");
    tip.Fill(30.0f);
    tip.AsPanel(HudStyle::WHITE, 45.0f).raycastTarget = false;
    auto& mover = finger.object().AddComponent<AutoMoveGameObject>();
    mover.m_target = &finger.object().transform();
    mover.m_localPoses = {{0.0f, 240.0f, 0.0f}, {0.0f, 680.0f, 0.0f}};
    mover.m_duration = 0.8f;
    mover.m_delay = 0.35f;
    mover.m_ease = Ease::InOutQuad;
    UILayout label = hint.Child("Label");
    label.Place({0.5f, 0.0f}, {0.0f, 750.0f}, {760.0f, 120.0f}); // above the track, short of the board
    Engine::UI::Text& text = label.AsLabel("SWIPE UP TO THROW", TextStyle::Title, HudStyle::WHITE);
    HudStyle::SetFontSize(text, 72.0f);
    text.outline = true;
    text.outlineColor = HudStyle::INK;
    text.outlineWidth = 5.0f;
    m_tutoGO = &hint.object();
    hint.object().SetActive(false);
}

// ---------------------------------------------------------------------------- lifetime

// The HUD follows the level it shows, and opens the result screen for it once per showing.
void GamePanel::ListenTo(Level* level) {
    // The old subscriptions go first: a retry can pass the same level again, and keeping them
    // would handle each of its events twice.
    m_levelListeners.clear();
    m_level = level;
    // A sample lasts only until the next binding; with a null level the HUD then falls back to the
    // empty tally.
    m_sample = nullptr;
    if (!level)
        return;
    m_levelListeners.push_back(
        level->onBagScored.Add([this](int player, int bag, int score, glm::vec3 pos) { UpdateScore(player, bag, score, pos); }));
    m_levelListeners.push_back(level->onBagsCleared.Add([this] {
        for (PlayerInfo* info : {playerInfo(0), playerInfo(1)})
            if (info)
                info->ClearScores();
    }));
    m_levelListeners.push_back(level->onOutcome.Add([this](const MatchOutcome& outcome) { OnMatchDecided(outcome); }));
    m_levelListeners.push_back(level->HideHUDAction.Add([this] { HideHUD(); }));
    m_levelListeners.push_back(
        level->SetHUDFocusAction.Add([this](int player, bool focus, float delay) { UpdateFocus(player, focus, delay); }));
    m_levelListeners.push_back(level->SetBagFocusAction.Add([this](int player, int index) { UpdateBagIndexFocus(player, index); }));
}

// The shown level wins over a sample, and the static empty tally gives callers a valid reference
// when there is neither. ShowSample stores only an address, so the sample has to live as long as
// it is shown.
const ScoreTally& GamePanel::tally() const {
    static const ScoreTally none;
    if (m_level)
        return m_level->tally();
    return m_sample ? *m_sample : none;
}

// An index other than 0 or 1 gives null, as does a block that has not been built, so callers test
// the result instead of the range.
PlayerInfo* GamePanel::playerInfo(int player) const {
    return player == 0 || player == 1 ? m_playerInfos[static_cast<std::size_t>(player)].get() : nullptr;
}

// ---------------------------------------------------------------------------- showing and hiding

void GamePanel::ShowHUD() {
    for (int player = 0; player < 2; ++player) {
        auto& rect = m_playerInfoRects[static_cast<std::size_t>(player)];
        auto& tween = m_blockTweens[static_cast<std::size_t>(player)];
        if (!rect)
            continue;
        // A hide tween may still be running; it has to end before the position is set, or both
        // tweens would write the same x. By default the blocks then start at -700 and 700 and
        // slide to 0.
        tween.Kill();
        rect->anchoredPosition.x = m_playerInfoHiddenXPoses[static_cast<std::size_t>(player)];
        tween = UITweens::AnchoredX(*rect, 0.0f, 0.6f).SetDelay(0.1f).SetEase(Ease::OutQuad);
    }
    if (m_levelText) {
        Engine::UI::RectTransform& label = *m_levelText->rectTransform().parentRect();
        m_levelTextTween.Kill();
        label.anchoredPosition.y = LEVEL_TEXT_HIDDEN_Y;
        m_levelTextTween = UITweens::AnchoredY(label, LEVEL_TEXT_SHOWN_Y, 0.5f).SetDelay(0.1f).SetEase(Ease::OutQuad);
    }
    if (Level* level = CurrentLevel())
        level->CloseInputGate();
    GameDatas& datas = ApplicationManager::datas();
    // A tournament match is no campaign level: its label says what it is.
    const bool tournament = CurrentLevel() && CurrentLevel()->traits().tournament;
    // The count is of finished levels, so with 0 done the label reads LEVEL 1.
    if (m_levelText)
        m_levelText->text = tournament ? std::string(TOURNAMENT_LABEL) : "LEVEL " + std::to_string(datas.totalLevelDoneCount() + 1);
    ListenTo(CurrentLevel()); // a new match, or a retry of this one: the level empties its bags
    if (PlayerInfo* player = playerInfo(0))
        player->Init(datas.playerName());
    if (PlayerInfo* opponent = playerInfo(1))
        opponent->Init(UpperCase(CurrentLevel() ? CurrentLevel()->OpponentName() : ""));
    SetHintVisible(false);
    // HideHUD leaves this flag and the listeners alone, so an outcome that arrives after the HUD
    // has slid out still opens its popup.
    m_matchLive = true;
    // The player's turn starts once the slide is over: the blocks need 0.1 + 0.6 = 0.7 s, the
    // focus comes after 1.2 s.
    StartRoutine(FocusCR(0, true, 1.2f));
}

void GamePanel::HideHUD() {
    if (Level* level = CurrentLevel())
        if (SearchingCanvas* search = level->OpponentSearch())
            search->gameObject().SetActive(false);
    if (Zibbet::UI::AUIManager* ui = UIManager())
        if (auto* menu = ui->GetPanel<MainPanel>())
            menu->SetPlayerCanvasVisible(false);
    for (int player = 0; player < 2; ++player) {
        auto& rect = m_playerInfoRects[static_cast<std::size_t>(player)];
        auto& tween = m_blockTweens[static_cast<std::size_t>(player)];
        if (!rect)
            continue;
        tween.Kill();
        // Starts from wherever the block is now, so hiding during the slide-in turns back without
        // a jump.
        tween = UITweens::AnchoredX(*rect, m_playerInfoHiddenXPoses[static_cast<std::size_t>(player)], 0.5f);
    }
    if (m_levelText) {
        m_levelTextTween.Kill();
        m_levelTextTween = UITweens::AnchoredY(*m_levelText->rectTransform().parentRect(), LEVEL_TEXT_HIDDEN_Y, 0.5f);
    }
    SetHintVisible(false);
}

// ---------------------------------------------------------------------------- turns and hint

void GamePanel::UpdateFocus(int player, bool focus, float delay) { StartRoutine(FocusCR(player, focus, delay)); }

// Waits, then passes the focus to the block; only gaining focus goes further. The opponent's turn
// marks the tutorial as done, the player's turn starts a fresh hint loop. Losing focus leaves
// m_focusedPlayer as it was.
Engine::Routine GamePanel::FocusCR(int player, bool focus, float delay) {
    co_await Engine::WaitForSeconds(delay);
    PlayerInfo* info = playerInfo(player);
    if (!info)
        co_return;
    info->SetFocus(focus);
    if (!focus)
        co_return;
    // Set before the announcement starts, since that routine gives up when m_focusedPlayer differs
    // from its own player.
    m_focusedPlayer = player;
    StartRoutine(AnnounceTurnCR(player));
    if (player == 1) {
        Ledger::CompleteTutorial();
        co_return;
    }
    // One hint loop at a time: two would both reset and advance m_timeWithoutInput.
    if (IsRoutineRunning(m_hintRoutine))
        StopRoutine(m_hintRoutine);
    m_hintRoutine = StartRoutine(HintCR());
}

// The banner sweeps across the middle of the screen: the score of the bag just thrown is read
// first (the pop-up has been up a while, then makes way), and a turn that ended in the meantime
// is not announced.
Engine::Routine GamePanel::AnnounceTurnCR(int player) {
    // With no pop-ups all_of is true at once, so there is nothing to wait for. The list is read
    // afresh on each check, as pop-ups may come and go between frames.
    co_await Engine::WaitUntil([this, player] {
        const auto popUps = ScorePopUps();
        return m_focusedPlayer != player || std::all_of(popUps.begin(), popUps.end(), [](ScoreFeedback* popUp) {
                   return popUp->age() >= SCORE_READ_SECONDS;
               });
    });
    for (ScoreFeedback* popUp : ScorePopUps())
        popUp->Leave();
    // ScoreShowing also covers the ringer banner, which is not told to leave and runs to its own
    // end. A lost turn ends the wait too, and the check below then skips the turn banner.
    co_await Engine::WaitUntil([this, player] { return !ScoreShowing() || m_focusedPlayer != player; });
    if (m_banner && m_focusedPlayer == player)
        m_banner->ShowBanner(player == 0);
}

// Until the tutorial is done the hint comes back as soon as the finger lifts; afterwards after
// timeToTutorial seconds without a throw. A throw closes the gate, which ends the routine.
Engine::Routine GamePanel::HintCR() {
    co_await Engine::WaitForSeconds(HINT_DELAY);
    // With the tutorial done, the first pass skips the showing and goes straight to the idle
    // count.
    bool show = !TutorialDone();
    while (true) {
        if (show) {
            SetHintVisible(true);
            auto touchedOrClosed = Engine::WaitUntil([] { return IsTouchingInput() || !InputOpen(); });
            co_await touchedOrClosed;
        }
        SetHintVisible(false);
        m_timeWithoutInput = 0.0f;
        auto lifted = Engine::WaitUntil([] { return !IsTouchingInput(); });
        co_await lifted;
        const float timeToTutorial = ApplicationManager::config().game.timeToTutorial;
        // Adds up frame time from the moment the finger lifts. A later touch neither resets nor
        // pauses the count; a closed gate ends it, and the check below then ends the routine.
        while (m_timeWithoutInput < timeToTutorial && InputOpen() && TutorialDone()) {
            co_await Engine::NextFrame();
            m_timeWithoutInput += Engine::Time::deltaTime();
        }
        if (!InputOpen())
            co_return;
        show = true;
    }
}

// Reads the children of the feedback layer instead of keeping a list, so UpdateScore must create
// its pop-ups there. Inactive ones are left out. The pointers own nothing and are meant for
// immediate use.
std::vector<ScoreFeedback*> GamePanel::ScorePopUps() const {
    std::vector<ScoreFeedback*> popUps;
    if (!m_feedbackLayer)
        return popUps;
    const Engine::Transform& layer = m_feedbackLayer->transform();
    for (std::size_t i = 0; i < layer.childCount(); ++i)
        if (auto* popUp = layer.GetChild(i).gameObject().GetComponent<ScoreFeedback>())
            if (popUp->gameObject().activeInHierarchy())
                popUps.push_back(popUp);
    return popUps;
}

bool GamePanel::ScoreShowing() const {
    return (m_perfectBanner && m_perfectBanner->isShowing()) || !ScorePopUps().empty();
}

void GamePanel::SetHintVisible(bool visible) {
    if (m_tutoGO && m_tutoGO->activeSelf() != visible)
        m_tutoGO->SetActive(visible);
}

bool GamePanel::IsTouchingInput() { return Engine::Input::touchCount() > 0; }

// No manager counts as closed, which also ends a waiting hint loop.
bool GamePanel::InputOpen() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->canInput;
}

bool GamePanel::TutorialDone() { return ApplicationManager::datas().haveCompleteTutorial(); }

// ---------------------------------------------------------------------------- scores

void GamePanel::UpdateBagIndexFocus(int player, int index) {
    if (PlayerInfo* info = playerInfo(player))
        info->SetCurrentBag(index);
}

// The value is read from the tally and not taken from the caller, so the cell shows what the tally
// holds. The cell is looked up first, so an unknown bag changes nothing.
bool GamePanel::ShowScore(int playerIndex, int bagIndex) {
    PlayerInfo* info = playerInfo(playerIndex);
    if (!info || !info->GetBag(bagIndex))
        return false;
    info->SetScore(bagIndex, tally().BagScore(playerIndex, bagIndex));
    return true;
}

// The level reports only the scores that changed its tally: a repeated report shows nothing.
void GamePanel::UpdateScore(int playerIndex, int bagIndex, int score, glm::vec3 pos) {
    if (!ShowScore(playerIndex, bagIndex))
        return;
    const Level* level = CurrentLevel();
    const LevelTypeTraits& traits = LevelTypes::Of(level ? level->levelType() : LevelType::ClassicLevel);
    // A negative ringerBannerAbove switches the banner off. With 2, for example, a score of 3 goes
    // to the banner and a 2 goes on to the pop-up. The return is outside the null check, so one
    // score never gets both.
    if (traits.ringerBannerAbove >= 0 && score > traits.ringerBannerAbove) {
        if (m_perfectBanner)
            m_perfectBanner->Show(score);
        return;
    }
    if (!traits.scorePopUps || !m_feedbackLayer)
        return;
    // Parented to the layer where ScorePopUps looks, so the turn banner waits for this pop-up.
    Engine::GameObject* object = Engine::World::Current().Instantiate(m_scoreFeedbackTemplate, &m_feedbackLayer->transform());
    auto* feedback = object ? object->GetComponent<ScoreFeedback>() : nullptr;
    if (!feedback) {
        Engine::Log::Error("GamePanel - the score pop-up template '" + m_scoreFeedbackTemplate + "' has no ScoreFeedback");
        return;
    }
    feedback->FollowWorldPosition(pos);
    feedback->ShowScoreFeedback(score, playerIndex);
}

// ---------------------------------------------------------------------------- the result

void GamePanel::OnMatchDecided(const MatchOutcome& outcome) {
    // ShowHUD arms the flag and the first outcome clears it, so a repeated outcome opens no second
    // popup.
    if (!m_matchLive)
        return;
    m_matchLive = false;
    // OpenResultPopup dereferences both blocks unchecked, so the result goes no further without
    // them.
    if (!playerInfo(0) || !playerInfo(1))
        return;
    m_lastMatchWon = outcome.won;
    OpenResultPopup(outcome.won);
}

// The result popups get both sides' points of every bag; a scene without them goes on.
void GamePanel::OpenResultPopup(bool won) {
    Zibbet::UI::AUIManager* ui = UIManager();
    if (!ui)
        return;
    const std::vector<int> playerScores = playerInfo(0)->GetAllScores();
    const std::vector<int> enemyScores = playerInfo(1)->GetAllScores();
    const Zibbet::UI::UIType type = won ? Zibbet::UI::UIType(typeid(WinPopup)) : Zibbet::UI::UIType(typeid(LosePopup));
    if (!ui->popups().contains(type)) {
        Engine::Log::Error("MainSceneUIManager - no " + Zibbet::UI::UITypeName(type) + " registered");
        return;
    }
    Zibbet::UI::AUIPopup* popup = ui->OpenPopup(type);
    // A null popup fails both casts, and then nothing is initialised.
    if (auto* win = dynamic_cast<WinPopup*>(popup))
        win->Init(playerScores, enemyScores);
    else if (auto* lose = dynamic_cast<LosePopup*>(popup))
        lose->Init(playerScores, enemyScores);
}

} // namespace Zibbet::Scene::MainScene::UI
