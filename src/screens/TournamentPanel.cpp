/*
 * Runs the tournament screen for two parallel tournaments, national and world. Progress, drawn
 * opponent and cooldown end live in the game data, and small helpers pick the right set by a flag;
 * the panel itself holds the current mode and two cached cooldown flags. UpdateAllPage repaints
 * everything from these and, through UpdateMenuState, also draws a new opponent when none is set
 * and the cooldown is over. The cached flags must therefore be refreshed before it runs.
 */
#include "screens/TournamentPanel.h"

#include "screens/MainPanel.h"
#include "screens/StandInScreen.h"

#include "content/FederationInfo.h"
#include "content/GameAssets.h"
#include "core/ApplicationManager.h"
#include "match/GameManager.h"
#include "match/TournamentRules.h"
#include "ui/AUIManager.h"
#include "ui/PushButton.h"
#include "ui/UIColumn.h"

#include "engine/core/Random.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

namespace {

const std::vector<FederationInfo>& Catalogue(bool international) {
    const GameAssets& assets = ApplicationManager::assets();
    return international ? assets.nationInfos : assets.federationInfos;
}

// A reference into the game data, not a copy, so changing the result would change the player's
// progress.
std::vector<std::int32_t>& Beaten(bool international) {
    GameDatas& datas = ApplicationManager::datas();
    return international ? datas.nationsDefeated() : datas.federationDefeated();
}

// An index into Catalogue(international), or -1 while no opponent is drawn.
std::int32_t DrawnOpponent(bool international) {
    const GameDatas& datas = ApplicationManager::datas();
    return international ? datas.lastRndOpponentNationIndex() : datas.lastRndOpponentFederationIndex();
}

void SetDrawnOpponent(bool international, std::int32_t index) {
    GameDatas& datas = ApplicationManager::datas();
    if (international)
        datas.SetLastRndOpponentNationIndex(index);
    else
        datas.SetLastRndOpponentFederationIndex(index);
}

const glm::vec4 GOLD{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

} // namespace

void TournamentPanel::BuildLayout(Zibbet::UI::UILayout& layout) {
    using Zibbet::UI::ButtonStyle;
    using Zibbet::UI::TextStyle;
    // Build fills m_backButton; the taller card of 1650 instead of the default 900 makes room for
    // the controls added below.
    auto column = StandInScreen::Build(layout, "TOURNAMENT", "Tournament",
                                       "Beat every federation of the map, one match at a time, and win their prizes.",
                                       m_backButton, 1650.0f);
    m_usTabBtn = &column.Button("Tournament_USTabBtn", "NATIONAL", ButtonStyle::Secondary);
    m_worldTabBtn = &column.Button("Tournament_WorldTabBtn", "WORLD", ButtonStyle::Secondary);
    m_cupCounterTxt = &column.Label("Tournament_CupCounter", "0/0", TextStyle::Heading);
    m_opponentTxt = &column.Label("Tournament_Opponent", "", TextStyle::Body, 2);
    m_coolDownTxt = &column.Label("Tournament_CoolDown", "", TextStyle::Heading);
    m_playBtn = &column.Button("Tournament_PlayBtn", "PLAY", ButtonStyle::Primary);
}

void TournamentPanel::Awake() {
    AUIPanel::Awake();
    // Kept so that UpdateTopInfos can undo the gold colour when the other tab is not complete.
    // BuildLayout must have run by now, since the label and the buttons are used here.
    m_counterColor = m_cupCounterTxt->color;
    m_playBtn->onClick.Add(this, &TournamentPanel::OnClickPlayAgainstSelectedOpponent);
    // Both tabs share one handler that flips the mode. This works because UpdateTabBtns makes the
    // current mode's tab unclickable.
    m_usTabBtn->onClick.Add(this, &TournamentPanel::OnClickUSWorldTab);
    m_worldTabBtn->onClick.Add(this, &TournamentPanel::OnClickUSWorldTab);
}

void TournamentPanel::OnEnable() {
    AUIPanel::OnEnable();
    // A saved world mode counts only while the world tournament is unlocked; otherwise the panel
    // opens on the national one.
    m_isInternational = ApplicationManager::datas().tournamentModeIsInternational() &&
                        ApplicationManager::datas().tournamentInternationalIsUnlocked();
    // Has to come before UpdateAllPage, which decides from these flags whether an opponent may be
    // drawn.
    RefreshCoolDownFlags();
    UpdateAllPage();
}

// Despite the accessors' names, the value is the time at which the cooldown ends, comparable with
// utcTime, and not a remaining duration.
std::uint32_t TournamentPanel::CoolDownEndOf(bool international) {
    const GameDatas& datas = ApplicationManager::datas();
    return international ? datas.tournamentInternationalCooldownRemainingTime() : datas.tournamentUSACooldownRemainingTime();
}

// Refreshes both modes against a single reading of the clock, so OnClickUSWorldTab can switch tabs
// without refreshing.
void TournamentPanel::RefreshCoolDownFlags() {
    const std::uint32_t now = ApplicationManager::utcTime();
    m_isCoolDownUSAFinished = TournamentRules::IsCoolDownFinished(CoolDownEndOf(false), now);
    m_isCoolDownInternationalFinished = TournamentRules::IsCoolDownFinished(CoolDownEndOf(true), now);
}

void TournamentPanel::UpdateAllPage() {
    UpdateTopInfos();
    UpdateMenuState();
    UpdateTabBtns();
}

void TournamentPanel::UpdateTopInfos() {
    const std::size_t beaten = Beaten(m_isInternational).size();
    const std::size_t total = Catalogue(m_isInternational).size();
    m_cupCounterTxt->text = TournamentRules::CounterText(beaten, total);
    // With 3 of 3 beaten the counter turns gold; the total > 0 test keeps an empty catalogue's 0
    // of 0 in the normal colour.
    m_cupCounterTxt->color = beaten == total && total > 0 ? GOLD : m_counterColor;
}

bool TournamentPanel::HasOpponentSelected() const { return DrawnOpponent(m_isInternational) != -1; }

bool TournamentPanel::IsCoolDownFinished() const {
    return m_isInternational ? m_isCoolDownInternationalFinished : m_isCoolDownUSAFinished;
}

void TournamentPanel::UpdateMenuState() {
    // Drawing comes before `drawn` is read, so a new opponent shows with its play button in the
    // same pass.
    if (!HasOpponentSelected() && IsCoolDownFinished())
        DrawOpponent();
    const bool drawn = HasOpponentSelected();
    // The play button and the countdown exclude each other; the countdown's text is written by
    // Update.
    m_playBtn->gameObject().SetActive(drawn);
    m_coolDownTxt->gameObject().SetActive(!drawn);
    m_opponentTxt->text = drawn ? "" : "NEXT OPPONENT IN";
    const auto& catalogue = Catalogue(m_isInternational);
    const std::int32_t index = DrawnOpponent(m_isInternational);
    // The index comes from the game data, so it is checked against the catalogue: with three
    // entries, 3 is not looked up and the text stays empty.
    if (drawn && index >= 0 && index < static_cast<std::int32_t>(catalogue.size())) {
        const FederationInfo& opponent = catalogue[static_cast<std::size_t>(index)];
        GameManager* manager = GameManager::Instance();
        const bool owned = opponent.unlockableContent && manager && manager->IsContentUnlocked(opponent.unlockableContent.get());
        // The prize reads "COINS" both when the opponent has no item and when the player already
        // owns it.
        const std::string prize = owned || !opponent.unlockableContent ? "COINS" : opponent.unlockableContent->name;
        m_opponentTxt->text = "VS " + opponent.name + "\nPRIZE: " + prize;
    }
}

// UpdateMenuState calls this only while no opponent is drawn, so the current index handed to
// DrawOther is -1. An empty catalogue returns early and leaves that -1 in place.
void TournamentPanel::DrawOpponent() {
    const int count = static_cast<int>(Catalogue(m_isInternational).size());
    if (count == 0)
        return;
    const auto draw = [](int n) { return Engine::Random::Range(0, n); };
    SetDrawnOpponent(m_isInternational, TournamentRules::DrawOther(count, DrawnOpponent(m_isInternational), draw));
}

// Ends the cooldown of the current mode only. The stored end and the cached flag change together,
// because UpdateMenuState reads the flag and would not draw on the stored value alone.
void TournamentPanel::DoSkipCoolDown() {
    GameDatas& datas = ApplicationManager::datas();
    if (m_isInternational) {
        datas.SetTournamentInternationalCooldownRemainingTime(0);
        m_isCoolDownInternationalFinished = true;
    } else {
        datas.SetTournamentUSACooldownRemainingTime(0);
        m_isCoolDownUSAFinished = true;
    }
    UpdateMenuState(); // draws the next opponent
}

// Replaces the drawn opponent with one picked from a list that RedrawList makes from the catalogue
// size and the beaten indices. The cooldown is left alone.
void TournamentPanel::DoRerollSelectedOpponent() {
    const auto list = TournamentRules::RedrawList(static_cast<int>(Catalogue(m_isInternational).size()), Beaten(m_isInternational));
    const auto draw = [](int n) { return Engine::Random::Range(0, n); };
    SetDrawnOpponent(m_isInternational, TournamentRules::Redraw(list, DrawnOpponent(m_isInternational), draw));
    UpdateMenuState();
}

void TournamentPanel::UpdateTabBtns() {
    const bool worldUnlocked = ApplicationManager::datas().tournamentInternationalIsUnlocked();
    m_usTabBtn->SetInteractable(m_isInternational);
    // Clickable only from the national side and once unlocked; until then the label shows the rank
    // that unlocks it.
    m_worldTabBtn->SetInteractable(!m_isInternational && worldUnlocked);
    m_worldTabBtn->SetText(worldUnlocked
                               ? std::string("WORLD")
                               : "RANK " + std::to_string(ApplicationManager::config().game.rankToUnlockInternationalTournament));
}

void TournamentPanel::Update() {
    // There is something to count down only while no opponent is drawn and the cached flag says
    // the cooldown is still running.
    if (HasOpponentSelected() || IsCoolDownFinished())
        return;
    const std::int32_t left = TournamentRules::SecondsLeft(CoolDownEndOf(m_isInternational), ApplicationManager::utcTime());
    if (left <= 0) {
        // The cached flag is still false when the time runs out, so it must be refreshed first or
        // UpdateAllPage would not draw.
        RefreshCoolDownFlags();
        UpdateAllPage(); // draws the next opponent
        return;
    }
    m_coolDownTxt->text = TournamentRules::CoolDownLabel(left);
}

void TournamentPanel::OnClickUSWorldTab() {
    m_isInternational = !m_isInternational;
    // Stored so that OnEnable reopens the panel on the same tab.
    ApplicationManager::datas().SetTournamentModeIsInternational(m_isInternational);
    UpdateAllPage();
}

void TournamentPanel::OnClickPlayAgainstSelectedOpponent() {
    if (!HasOpponentSelected())
        return;
    GameDatas& datas = ApplicationManager::datas();
    // The cooldown runs from the start of the match, whatever its result.
    const std::uint32_t end =
        TournamentRules::CoolDownEnd(ApplicationManager::utcTime(), ApplicationManager::config().game.tournamentCoolDown);
    // Only the stored end changes here; the cached flags catch up in OnEnable when the panel is
    // opened again.
    if (m_isInternational)
        datas.SetTournamentInternationalCooldownRemainingTime(end);
    else
        datas.SetTournamentUSACooldownRemainingTime(end);
    datas.SetTournamentModeIsInternational(m_isInternational);
    // Saved before the match is set up, so the cooldown and the mode do not depend on the match
    // being finished.
    ApplicationManager::SaveGameDatas();
    UIManager()->ClosePanel<TournamentPanel>();
    // The tournament is handed to the main panel, which becomes the root before InitTournament; if
    // it cannot be opened, no match is set up.
    if (auto* menu = UIManager()->OpenPanel<MainPanel>()) {
        UIManager()->SetCurrentPanelAsRoot();
        menu->InitTournament(nullptr, m_isInternational);
    }
}

} // namespace Zibbet::Scene::MainScene::UI
