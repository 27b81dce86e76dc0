/*
 * Supplies what an end-of-match popup needs: the result layout, the score tables, the payout and
 * the way out. BuildResultLayout makes a classic and a tournament header, each with its own table;
 * ShowHeader later switches one of them on and fills it. Collect pays, counts the label down and
 * closes the popup. OnClose lets one leaving through per showing and hands over to OnLeave, while
 * FadeInThen and OnFadeInFinishedGetBackToMainPanel do the change to the menu under a screen
 * cover.
 */
#include "screens/endmatch/EndMatchPopup.h"

#include "core/Ledger.h"
#include "ui/PayoutCountDown.h"

#include "content/FederationInfo.h"
#include "content/GameAssets.h"
#include "core/ApplicationManager.h"
#include "match/Level.h"
#include "match/GameManager.h"
#include "match/FXManager.h"
#include "screens/FederationFlags.h"
#include "ui/AUIManager.h"
#include "ui/MainSceneManager.h"
#include "ui/PushButton.h"
#include "ui/UICoinBurst.h"
#include "ui/UILayout.h"
#include "util/SideColors.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace Zibbet::Scene::MainScene::UI {

using Engine::UI::TextAnchor;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {

// Score labels of unused columns are blanked by colour and their objects stay as they are; the
// cells around them are switched off as objects.
constexpr glm::vec4 VISIBLE_CELL{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 HIDDEN_CELL{0.0f, 0.0f, 0.0f, 0.0f};

// Score table geometry inside its card (canvas units, from the card's top left).
constexpr float TABLE_PADDING = 50.0f;
// The widths have to fit a row of 1020 units, the card's 1120 less the padding on both sides. The
// throws begin at 340 + 20 = 360 and step by 112 + 14 = 126, so the fourth ends at 360 + 378 + 112
// = 850. The total begins at 1020 - 150 - 8 = 862, which leaves 12 units between them.
constexpr float NAME_WIDTH = 340.0f;
constexpr float CELL_WIDTH = 112.0f;
constexpr float CELL_GAP = 14.0f;
constexpr float TOTAL_WIDTH = 150.0f;
constexpr float ROW_HEIGHT = 150.0f;
constexpr float HEADER_TOP = 230.0f;

std::string UpperCase(std::string text) {
    // The unsigned char parameter matters: std::toupper is undefined for negative values other
    // than EOF, and a plain char can be negative for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A box hung from its parent's top-left corner.
UILayout Box(const UILayout& parent, const std::string& name, float x, float y, float width, float height) {
    UILayout box = parent.Child(name);
    // Callers count y downwards from the parent's top while the canvas counts it upwards, hence
    // the minus.
    box.Place({0.0f, 1.0f}, {x, -y}, {width, height});
    box.rect().pivot = {0.0f, 1.0f};
    return box;
}

} // namespace

// ---------------------------------------------------------------------------- state

bool EndMatchPopup::CanClick() const { return m_btnContainerCanvasGr && m_btnContainerCanvasGr->interactable; }

// The lock lives in the group BuildResultLayout puts around the buttons. Without that group this
// does nothing and CanClick answers false.
void EndMatchPopup::SetCanClick(bool value) {
    if (m_btnContainerCanvasGr)
        m_btnContainerCanvasGr->interactable = value;
}

void EndMatchPopup::Awake() {
    AClosablePopup::Awake();
    ShowThrowColumns();
}

// A three-bag match shows three columns. Read again for each match: the bag count is a remote
// value that may arrive after the screens are made.
void EndMatchPopup::ShowThrowColumns() {
    // Score texts count throws from 1, because entry 0 is the name and entry 5 the total;
    // m_throwCells counts them from 0. With three throws, label 4 is blanked and the cells at
    // index 3 are switched off. Visible columns are set back as well, so a later match with more
    // bags gets its column again.
    const int throwCount = ApplicationManager::config().game.throwCount();
    for (ScoreTexts* table : {&m_playerScoreTexts, &m_enemyScoreTexts, &m_tournamentPlayerScoreTexts,
                              &m_tournamentEnemyScoreTexts})
        for (int column = 1; column <= 4; ++column)
            if (Engine::UI::Text* label = (*table)[column].get())
                label->color = column > throwCount ? HIDDEN_CELL : VISIBLE_CELL;
    for (int column = 0; column < 4; ++column)
        for (auto& cell : m_throwCells[column])
            if (cell)
                cell->SetActive(column < throwCount);
}

void EndMatchPopup::OnEnable() {
    AClosablePopup::OnEnable();
    // OnClose sets this flag, and a popup shown again could not leave if it stayed set.
    m_closing = false;
}

// Asked for on each use and not stored, so it follows the manager's current level. It is null
// without a manager, and the callers here test for that.
Level* EndMatchPopup::CurrentMatch() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->CurrentLevel() : nullptr;
}

bool EndMatchPopup::IsTournamentMatch() {
    const Level* level = CurrentMatch();
    return level && level->traits().tournament;
}

const FederationInfo* EndMatchPopup::TournamentOpponent() {
    const Level* level = CurrentMatch();
    const GameAssets* assets = &ApplicationManager::assets();
    if (!level || !assets)
        return nullptr;
    // The opponent's index counts within the list chosen here, so the same number means a nation
    // in one mode and a federation in the other. The stored mode must therefore still be that of
    // the match just played.
    const auto& infos = ApplicationManager::datas().tournamentModeIsInternational() ? assets->nationInfos
                                                                                    : assets->federationInfos;
    const int index = level->OpponentTerritory();
    if (index < 0 || index >= static_cast<int>(infos.size())) {
        Engine::Log::Warning("EndMatchPopup - no tournament opponent at " + std::to_string(index));
        return nullptr;
    }
    // Points into the assets' own list: the caller borrows the entry and must not free it.
    return &infos[static_cast<std::size_t>(index)];
}

// Null when there is no UI manager or when its scene manager is of another type.
MainSceneManager* EndMatchPopup::MainScene() const {
    return UIManager() ? dynamic_cast<MainSceneManager*>(UIManager()->sceneManager()) : nullptr;
}

// ---------------------------------------------------------------------------- tables

void EndMatchPopup::SetScoresAndNameTxt(ScoreTexts& playerTexts, ScoreTexts& enemyTexts,
                                        const std::vector<int>& playerScores,
                                        const std::vector<int>& enemyScores) const {
    const Level* level = CurrentMatch();
    // Fills one row: the name, four throws and the total. Scores of 3, 0, 1 read 3, 0, 1, a dash
    // and a total of 4, so a dash means no throw and 0 a throw without points. The total adds up
    // the whole vector, even entries beyond the four columns.
    const auto fill = [](ScoreTexts& texts, const std::string& name, const std::vector<int>& scores) {
        if (texts[0])
            texts[0]->text = name;
        for (std::size_t i = 0; i < 4; ++i)
            if (texts[i + 1])
                texts[i + 1]->text = i < scores.size() ? std::to_string(scores[i]) : "-";
        if (texts[5])
            texts[5]->text = std::to_string(std::accumulate(scores.begin(), scores.end(), 0));
    };
    // The player's name appears as stored, the opponent's in capitals, or empty when there is no
    // current match.
    fill(playerTexts, ApplicationManager::datas().playerName(), playerScores);
    fill(enemyTexts, level ? UpperCase(level->OpponentName()) : std::string(), enemyScores);
}

void EndMatchPopup::ShowHeader(bool tournament, const std::vector<int>& playerScores,
                               const std::vector<int>& enemyScores) {
    ShowThrowColumns();
    // One header is on and the other off. Just the visible one is filled below; the hidden table
    // keeps whatever it held.
    if (m_topClassicContainer)
        m_topClassicContainer->SetActive(!tournament);
    if (m_topTournamentContainer)
        m_topTournamentContainer->SetActive(tournament);
    if (!tournament) {
        SetScoresAndNameTxt(m_playerScoreTexts, m_enemyScoreTexts, playerScores, enemyScores);
        return;
    }
    SetScoresAndNameTxt(m_tournamentPlayerScoreTexts, m_tournamentEnemyScoreTexts, playerScores, enemyScores);
    const FederationInfo* opponent = TournamentOpponent();
    // Without a known opponent the old flag stays in the image, while the line below it is
    // emptied.
    if (m_tournamentFedImg && opponent)
        m_tournamentFedImg->sprite = FederationFlags::Sprite(*opponent); // the flag the map shows
    if (m_tournamentFedName)
        m_tournamentFedName->text = opponent ? "AGAINST " + UpperCase(opponent->name) : "";
}

// ---------------------------------------------------------------------------- payout

std::string EndMatchPopup::AmountText(float amount) {
    // Whole amounts go through long long because %g keeps six significant digits: 1234567 prints
    // in full here, where %g would give 1.23457e+06. A fraction such as 12.5 takes the %g path.
    // The limit of 1e15 keeps the cast within range and sends infinity, which equals its own
    // floor, to %g too.
    if (std::floor(amount) == amount && std::abs(amount) < 1e15f)
        return std::to_string(static_cast<long long>(amount));
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(amount));
    return text;
}

Engine::Routine EndMatchPopup::Collect(float owed, float multiplier, Zibbet::UI::PushButton* btn,
                                       Zibbet::UI::UICoinBurst* ps) {
    // Lock and payment both come before the first wait, so closing the popup during the countdown
    // does not take the coins back. With 20 owed and a multiplier of 2, the label runs down from
    // 40.
    SetCanClick(false);
    const float coin = owed * multiplier;
    Ledger::Pay(owed, multiplier);
    if (ps)
        ps->Play();
    // The label runs down while the currency bar counts the gain up.
    Zibbet::UI::PayoutCountDown countDown(btn, coin, COUNT_DOWN_SECONDS);
    do
        co_await Engine::NextFrame();
    while (countDown.Tick(Engine::Time::deltaTime()));
    if (ps)
        ps->Stop();
    co_await Engine::WaitForSeconds(CLOSE_DELAY);
    Close();
}

// ---------------------------------------------------------------------------- leaving

// One leaving per showing: a second Close (a tap, the back key, an advertisement's late answer)
// finds the popup already on its way out.
void EndMatchPopup::OnClose() {
    if (m_closing)
        return;
    // Set before the base class closes the popup, so a Close that comes back from inside that call
    // is stopped as well. OnLeave runs last, after the base class has done its part.
    m_closing = true;
    SetCanClick(false);
    AClosablePopup::OnClose();
    OnLeave();
}

// Runs the given step once the screen is covered. If there is no fader the step runs at once, so
// leaving cannot hang on a cover that never comes.
void EndMatchPopup::FadeInThen(void (EndMatchPopup::*covered)()) {
    FXManager* fader = FXManager::Instance();
    if (!fader) {
        Engine::Log::Warning("EndMatchPopup - no screen fade: leaving at once");
        (this->*covered)();
        return;
    }
    fader->CoverThen(*this, covered); // the popup's own routines stop as it closes
}

void EndMatchPopup::FadeOut() {
    if (FXManager* fader = FXManager::Instance())
        fader->FadeOut();
}

// The order counts. The hook runs before the menu is set up, SetCurrentPanelAsRoot follows
// InitMainPanel so that it finds the menu as the current panel, and FadeOut comes last to uncover
// the finished screen. It also runs after a failure, since the cover would otherwise stay up.
void EndMatchPopup::OnFadeInFinishedGetBackToMainPanel() {
    OnCoveredBeforeMainPanel();
    if (MainSceneManager* scene = MainScene())
        scene->InitMainPanel();
    else
        Engine::Log::Error("EndMatchPopup - no main scene to return to");
    if (UIManager())
        UIManager()->SetCurrentPanelAsRoot();
    FadeOut();
}

// ---------------------------------------------------------------------------- layout

UILayout EndMatchPopup::BuildResultLayout(UILayout& layout, const std::string& classicTitle,
                                          const std::string& tournamentTitle, const glm::vec4& ribbon) {
    UILayout dim = layout.Child("Dim");
    dim.object().AddComponent<Engine::UI::Image>().color = glm::vec4(0.02f, 0.05f, 0.16f, 0.82f);
    UILayout safe = layout.SafeArea();
    // Both headers are built in advance because the kind of match is known only when the popup is
    // filled; ShowHeader then picks one.
    BuildHeader(safe, "TopClassic", classicTitle, ribbon, false);
    BuildHeader(safe, "TopTournament", tournamentTitle, ribbon, true);

    UILayout area = safe.Child("ButtonsArea");
    area.Place({0.5f, 0.0f}, {0.0f, 220.0f}, {1000.0f, 520.0f}); // low, under the thumb, clear of the gauge
    area.rect().pivot = {0.5f, 0.0f};
    UILayout buttons = area.Child("Buttons"); // slides inside its area
    // The caller puts its buttons into the returned box, so this one group locks them all
    // together.
    m_btnContainerCanvasGr = &buttons.object().AddComponent<Engine::UI::CanvasGroup>();
    return buttons;
}

void EndMatchPopup::BuildHeader(UILayout& parent, const std::string& name, const std::string& title,
                                const glm::vec4& ribbon, bool tournament) {
    const auto& style = parent.style();
    UILayout header = parent.Child(name);
    (tournament ? m_topTournamentContainer : m_topClassicContainer) = &header.object();

    // The distance from the top, growing as blocks are stacked. Classic: ribbon at 230, then y is
    // 480 and the card hangs at 520. Tournament: flag at 230, ribbon at 560, the opponent's line
    // at 820, and the card at 950.
    float y = HEADER_TOP;
    if (tournament) {
        UILayout frame = header.Child("FlagFrame");
        frame.Place({0.5f, 1.0f}, {0.0f, -y}, {420.0f, 290.0f});
        frame.rect().pivot = {0.5f, 1.0f};
        frame.AsPanel(glm::vec4(1.0f), 28.0f).raycastTarget = false;
        UILayout flag = frame.Child("Flag");
        flag.Fill(20.0f);
        auto& image = flag.object().AddComponent<Engine::UI::Image>();
        image.raycastTarget = false;
        m_tournamentFedImg = &image;
        y += 330.0f;
    }
    UILayout band = header.Child("Ribbon");
    band.Place({0.5f, 1.0f}, {0.0f, -y}, {1100.0f, 250.0f});
    band.rect().pivot = {0.5f, 1.0f};
    band.AsPanel(ribbon, 60.0f).raycastTarget = false;
    Engine::UI::Text& headline = band.Label("Title", title, TextStyle::Title, style.lightText);
    headline.fontSize = headline.maxSize = 150;
    headline.shadow = true;
    headline.shadowColor = glm::vec4(0.0f, 0.0f, 0.0f, 0.35f);
    headline.shadowOffset = {0.0f, -8.0f};
    y += 250.0f;
    if (tournament) {
        UILayout against = header.Child("Against");
        against.Place({0.5f, 1.0f}, {0.0f, -y - 10.0f}, {1000.0f, 100.0f});
        against.rect().pivot = {0.5f, 1.0f};
        m_tournamentFedName = &against.AsLabel("", TextStyle::Heading, style.lightText);
        y += 100.0f;
    }
    // The height adds up the table: padding 100, heading 70, two rows of 150 and a gap of 24 make
    // 494. Card returns an inner box, so the anchors and position below go to its parent, the
    // frame that really has to move.
    UILayout card = header.Card("ScoreCard", {1120.0f, 2.0f * TABLE_PADDING + 70.0f + 2.0f * ROW_HEIGHT + 24.0f});
    card.object().parentObject()->GetComponent<Engine::UI::RectTransform>()->anchorMin = {0.5f, 1.0f};
    auto& cardRect = *card.object().parentObject()->GetComponent<Engine::UI::RectTransform>();
    cardRect.anchorMax = {0.5f, 1.0f};
    cardRect.pivot = {0.5f, 1.0f};
    cardRect.anchoredPosition = {0.0f, -y - 40.0f};
    BuildScoreTable(card, tournament ? m_tournamentPlayerScoreTexts : m_playerScoreTexts,
                    tournament ? m_tournamentEnemyScoreTexts : m_enemyScoreTexts);
}

void EndMatchPopup::BuildScoreTable(UILayout& card, ScoreTexts& playerTexts, ScoreTexts& enemyTexts) {
    const auto& style = card.style();
    UILayout heading = Box(card, "Heading", TABLE_PADDING, TABLE_PADDING, 1020.0f, 70.0f);
    for (int i = 0; i < 4; ++i) {
        UILayout cell = Box(heading, "Throw" + std::to_string(i + 1), NAME_WIDTH + 20.0f + i * (CELL_WIDTH + CELL_GAP),
                            0.0f, CELL_WIDTH, 70.0f);
        cell.AsLabel(std::to_string(i + 1), TextStyle::Caption, style.mutedText);
        // ShowThrowColumns switches a whole column through this list: the heading cell here and
        // one cell from each row, for both tables. Rebuilding the layout would append to it, as
        // nothing here empties it.
        m_throwCells[i].push_back(&cell.object());
    }
    Box(heading, "Total", 1020.0f - TOTAL_WIDTH - 8.0f, 0.0f, TOTAL_WIDTH, 70.0f).AsLabel("TOTAL", TextStyle::Caption, style.mutedText);
    BuildScoreRow(Box(card, "PlayerRow", TABLE_PADDING, TABLE_PADDING + 70.0f, 1020.0f, ROW_HEIGHT), playerTexts,
                  SideColors::PLAYER);
    // The player's row covers 120 to 270 from the card's top. This one starts at 50 + 94 + 150 =
    // 294, which leaves the gap of 24 counted in the card's height.
    BuildScoreRow(Box(card, "OpponentRow", TABLE_PADDING, TABLE_PADDING + 94.0f + ROW_HEIGHT, 1020.0f, ROW_HEIGHT),
                  enemyTexts, SideColors::OPPONENT);
}

void EndMatchPopup::BuildScoreRow(UILayout row, ScoreTexts& texts, const glm::vec4& colour) {
    const auto& style = row.style();
    row.AsPanel(colour, 40.0f).raycastTarget = false;
    UILayout name = Box(row, "Name", 36.0f, 0.0f, NAME_WIDTH - 36.0f, ROW_HEIGHT);
    texts[0] = &name.AsLabel("", TextStyle::Heading, style.lightText, TextAnchor::MiddleLeft);
    texts[0]->fontSize = texts[0]->maxSize = 58;
    texts[0]->wrap = false; // a long name shrinks instead, far enough for fourteen letters
    texts[0]->minSize = 26;
    // The same x formula as in the heading, whose box starts at the same padding, so throw 1
    // stands at 360 and throw 2 at 486 under their numbers. A change to one has to be made in the
    // other.
    for (int i = 0; i < 4; ++i) {
        UILayout cell = Box(row, "Throw" + std::to_string(i + 1), NAME_WIDTH + 20.0f + i * (CELL_WIDTH + CELL_GAP),
                            20.0f, CELL_WIDTH, ROW_HEIGHT - 40.0f);
        cell.AsPanel(glm::vec4(1.0f, 1.0f, 1.0f, 0.22f), 26.0f).raycastTarget = false;
        texts[i + 1] = &cell.Label("Points", "-", TextStyle::Heading, style.lightText);
        m_throwCells[i].push_back(&cell.object());
    }
    // Shares its x with the TOTAL heading. The offset of 14 and the height of 150 - 28 = 122
    // centre the box in the row.
    UILayout total = Box(row, "Total", 1020.0f - TOTAL_WIDTH - 8.0f, 14.0f, TOTAL_WIDTH, ROW_HEIGHT - 28.0f);
    total.AsPanel(style.coin, 30.0f).raycastTarget = false;
    texts[5] = &total.Label("Points", "0", TextStyle::Heading, style.darkText);
    texts[5]->fontSize = texts[5]->maxSize = 84;
}

} // namespace Zibbet::Scene::MainScene::UI
