/*
 * Lays out the statistics screen, fills it from the saved game data and handles the claiming of
 * mission goals. BuildLayout creates the labels and gauges and stores them in the panel's fields,
 * which the other methods then use. Awake connects the gauges' unlock events, and OnEnable
 * refreshes the values whenever the panel is enabled. A click on a gauge reaches Claim through its
 * track's handler; Claim looks up the prize, clears the goal, opens the pop-up and refreshes the
 * screen. The fields must be filled before Awake runs, because a gauge missing at that moment gets
 * no handler.
 */
#include "screens/missions/StatsPanel.h"

#include "core/ApplicationManager.h"
#include "core/GameDatas.h"
#include "screens/endmatch/ItemUnlockPopup.h"
#include "screens/missions/StatsGauge.h"
#include "screens/missions/TrackIcons.h"
#include "ui/MainSceneUIManager.h"
#include "ui/PushButton.h"
#include "ui/UILayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Locale.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"


#include <cmath>
#include <memory>

namespace Zibbet::Scene::MainScene::UI {

using Track = Zibbet::MissionTracks::Track;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {
constexpr float ROW_HEIGHT = 236.0f;
constexpr float ROW_GAP = 18.0f;
constexpr float BAR_CLEARANCE = 130.0f; // the header starts under the currency bar's counters
// The player card starts 270 + 130 = 400 below the top and is 400 high, so it ends at 800 and the
// first gauge begins 20 below it. A larger BAR_CLEARANCE moves the card but not the gauges, so
// this value has to follow it.
constexpr float FIRST_ROW_TOP = 820.0f;
} // namespace

std::string StatsPanel::FormatWorldRank(std::uint64_t rank, const std::string& culture) {
    // The number is formatted as a signed 64-bit value. A rank above INT64_MAX would turn negative
    // in the cast, so it is capped first.
    const auto clamped = static_cast<std::int64_t>(std::min<std::uint64_t>(rank, INT64_MAX));
    if (auto text = Engine::Locale::FormatInteger(clamped, culture, true))
        return "#" + *text;
    Engine::Log::Warning("StatsPanel - no number format for culture \"" + culture + "\"; plain digits");
    // The fallback prints the unsigned rank itself, without the cap and without separators:
    // 1234567 becomes "#1234567".
    return "#" + std::to_string(rank);
}

void StatsPanel::BuildLayout(UILayout& layout) {
    const auto& style = layout.style();
    UILayout screen = layout.Background().SafeArea();
    UILayout header = screen.Header("STATISTICS");
    header.rect().anchoredPosition = {0.0f, -BAR_CLEARANCE};
    m_backButton = &header.BackButton("Stats_BackBtn");

    UILayout player = screen.Child("Player");
    player.Place({0.5f, 1.0f}, {0.0f, -270.0f - BAR_CLEARANCE}, {1140.0f, 400.0f});
    player.rect().pivot = {0.5f, 1.0f};
    player.Panel("Back", style.card, 44.0f);
    UILayout name = player.Child("Name");
    name.Place({0.5f, 1.0f}, {0.0f, -40.0f}, {1060.0f, 120.0f});
    // The labels start empty; UpdateInfos supplies their text.
    m_nameText = &name.AsLabel("", TextStyle::Title, style.darkText);
    const char* captions[3] = {"RANK", "WORLD", "WIN RATE"};
    // Pointers to the panel's own fields, in the order of the captions, so the loop below can
    // store the label it makes for column i straight into the matching field.
    Engine::Ref<Engine::UI::Text>* values[3] = {&m_levelText, &m_worldWideRankText, &m_winRateText};
    UILayout facts = player.Child("Facts");
    facts.Place({0.5f, 0.0f}, {0.0f, 40.0f}, {1060.0f, 200.0f});
    facts.rect().pivot = {0.5f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        UILayout cell = facts.Cell(captions[i], i, 3, 24.0f);
        cell.AsPanel(style.cardInset, 30.0f);
        UILayout caption = cell.Child("Caption");
        caption.Place({0.5f, 1.0f}, {0.0f, -24.0f}, {320.0f, 60.0f});
        caption.AsLabel(captions[i], TextStyle::Caption, style.mutedText);
        UILayout value = cell.Child("Value");
        value.Place({0.5f, 0.0f}, {0.0f, 30.0f}, {320.0f, 90.0f});
        *values[i] = &value.AsLabel("", TextStyle::Heading, style.darkText);
        (*values[i])->wrap = false; // a world rank in the billions shrinks on its line
    }

    // One gauge's description. The last member points at the panel field that receives the
    // finished gauge, so object name, title, icon, colour and field stay together on one line of
    // the table.
    struct Row {
        const char* name;
        const char* title;
        std::shared_ptr<Engine::UI::Sprite> icon;
        glm::vec4 colour;
        Engine::Ref<StatsGauge>* gauge;
    };
    const Row rows[6] = {
        {"Throws", "THROWS", TrackIcons::Icon(Track::Throws), {0.26f, 0.55f, 0.96f, 1.0f}, &m_throwStat},
        {"Cornholes", "CORNHOLES", TrackIcons::Icon(Track::Cornholes), {0.93f, 0.42f, 0.20f, 1.0f}, &m_cornholeStat},
        {"Score", "TOTAL SCORE", TrackIcons::Icon(Track::TotalScore), {0.98f, 0.70f, 0.12f, 1.0f}, &m_scoreStat},
        {"Victories", "VICTORIES", TrackIcons::Icon(Track::Victories), {0.20f, 0.70f, 0.40f, 1.0f}, &m_victoryStat},
        {"Tournaments", "TOURNAMENTS", TrackIcons::Icon(Track::Tournaments), {0.58f, 0.36f, 0.90f, 1.0f}, &m_tournamentStat},
        {"Items", "ITEMS OWNED", TrackIcons::Icon(Track::ItemsOwned), {0.90f, 0.30f, 0.55f, 1.0f}, &m_contentStat},
    };
    for (int i = 0; i < 6; ++i) {
        UILayout row = screen.Child(std::string("Gauge") + rows[i].name);
        // With the pivot on the top edge, y is the row's top. Rows are 236 + 18 = 254 apart, so
        // row 2 starts at -820 - 508 = -1328.
        row.Place({0.5f, 1.0f}, {0.0f, -FIRST_ROW_TOP - static_cast<float>(i) * (ROW_HEIGHT + ROW_GAP)},
                  {1140.0f, ROW_HEIGHT});
        row.rect().pivot = {0.5f, 1.0f};
        StatsGauge& gauge = row.object().AddComponent<StatsGauge>();
        gauge.BuildLayout(row, std::string("StatsPanel_") + rows[i].name, rows[i].title, rows[i].icon, rows[i].colour);
        *rows[i].gauge = &gauge;
    }
}

// Adds or removes the click handlers from one shared table, so that removal passes exactly the
// object and method pairs that were added. A new gauge needs a line here as well as in BuildLayout
// and Gauge.
void StatsPanel::Subscribe(bool add) {
    using Handler = void (StatsPanel::*)();
    const std::pair<StatsGauge*, Handler> pairs[6] = {
        {m_throwStat.get(), &StatsPanel::OnClickRVThrowUnlock},
        {m_cornholeStat.get(), &StatsPanel::OnClickRVCornholeUnlock},
        {m_scoreStat.get(), &StatsPanel::OnClickRVScoreUnlock},
        {m_victoryStat.get(), &StatsPanel::OnClickRVVictoryUnlock},
        {m_tournamentStat.get(), &StatsPanel::OnClickRVTournamentUnlock},
        {m_contentStat.get(), &StatsPanel::OnClickRVContentUnlock},
    };
    for (const auto& [gauge, handler] : pairs) {
        // A gauge that was never built is skipped, and the remaining ones are still connected.
        if (!gauge)
            continue;
        if (add)
            gauge->onClickRvUnlock.Add(this, handler);
        else
            gauge->onClickRvUnlock.Remove(this, handler);
    }
}

void StatsPanel::Awake() {
    AUIPanel::Awake();
    Subscribe(true);
}

void StatsPanel::OnDestroy() {
    // The handlers hold this panel's pointer, so they are taken off before the base class tears
    // the panel down.
    Subscribe(false);
    AUIPanel::OnDestroy();
}

void StatsPanel::OnEnable() { UpdateInfos(); }

// Maps a track to its gauge field. The result can be null, when the field is empty or the value
// matches no track, so callers have to test it.
StatsGauge* StatsPanel::Gauge(Track track) const {
    switch (track) {
    case Track::Throws: return m_throwStat.get();
    case Track::Cornholes: return m_cornholeStat.get();
    case Track::TotalScore: return m_scoreStat.get();
    case Track::Victories: return m_victoryStat.get();
    case Track::Tournaments: return m_tournamentStat.get();
    case Track::ItemsOwned: return m_contentStat.get();
    }
    return nullptr;
}

// Rereads the game data and overwrites the labels and gauges. It keeps no state of its own, so it
// can be called again after any change, as Claim does.
void StatsPanel::UpdateInfos() {
    const Zibbet::GameDatas& datas = Zibbet::ApplicationManager::datas();
    if (m_nameText)
        m_nameText->text = datas.playerName();
    if (m_levelText)
        m_levelText->text = std::to_string(datas.playerRank());
    if (m_worldWideRankText)
        m_worldWideRankText->text = FormatWorldRank(datas.playerWorldRank(), Zibbet::ApplicationManager::currentCulture());
    // The cast drops any fraction instead of rounding: a rate of 66.7 reads "66%".
    if (m_winRateText)
        m_winRateText->text = std::to_string(static_cast<long long>(datas.WinRate())) + "%";
    for (Track track : Zibbet::MissionTracks::ALL) {
        const auto view = Zibbet::MissionTracks::Of(track, datas, Zibbet::ApplicationManager::config());
        // The last argument is true while the track still has goals left, that is, while the view
        // is not finished.
        if (StatsGauge* gauge = Gauge(track))
            gauge->UpdateGauge(static_cast<float>(view.counter), static_cast<float>(view.goal), !view.finished);
    }
}

// Claims the track's current goal. The prize is looked up before the goal is cleared, because both
// calls work on whichever goal is current at that moment.
void StatsPanel::Claim(Track track) {
    Zibbet::GameDatas& datas = Zibbet::ApplicationManager::datas();
    const Zibbet::GameConfig& config = Zibbet::ApplicationManager::config();
    const Zibbet::UnlockableContentPtr prize =
        Zibbet::MissionTracks::CurrentPrize(track, datas, config, Zibbet::ApplicationManager::assets());
    if (!prize) {
        // Without a prize the goal stays to claim rather than being cleared for nothing.
        Engine::Log::Error("StatsPanel - no prize for the current goal of track " +
                           std::to_string(static_cast<int>(track)));
        return;
    }
    // When the goal could not be cleared, nothing is shown, so a click that comes without a
    // claimable goal opens no pop-up.
    if (!Zibbet::MissionTracks::ClearCurrent(track, datas, config))
        return;
    ShowUnlockPopUp(prize.get());
    // The goal has just been cleared, so the gauges are read again to show the track's new state.
    UpdateInfos();
}

void StatsPanel::ShowUnlockPopUp(const Zibbet::UnlockableContentScriptable* content) {
    // The pop-up is opened by the main scene's own UI manager. Under another kind of manager, or
    // none, the cast gives null and only the error is logged.
    auto* ui = dynamic_cast<Zibbet::Scene::MainSceneUIManager*>(UIManager());
    if (!ui) {
        Engine::Log::Error("StatsPanel - no main scene UI to show the prize");
        return;
    }
    if (ItemUnlockPopup* popup = ui->OpenPopup<ItemUnlockPopup>())
        popup->Init(Zibbet::ClaimType::Mission, content, ui);
}

} // namespace Zibbet::Scene::MainScene::UI
