/*
 * Supplies the gallery with statistics and calendar samples made from invented progress. Each
 * statistics entry builds a new sample player, makes it the application's current one and
 * refreshes the panel. Each calendar entry rewrites the stored keys of one shared sample calendar,
 * then has the screen read them again. That calendar is created by AddScreens, which only the
 * first entry carries, so it must have run before a calendar entry can show anything.
 */
#include "devkit/gallery/MissionsGallery.h"

#include "core/ApplicationManager.h"
#include "core/DailyRewards.h"
#include "core/GameDatas.h"
#include "screens/missions/DailyRewardsInterface.h"
#include "screens/missions/StatsPanel.h"
#include "ui/AUIManager.h"
#include "ui/UIBuilder.h"

#include "engine/core/Ref.h"

#include "engine/platform/PlayerPrefs.h"

#include <memory>

namespace Zibbet::Scene::MainScene::UI {

namespace {

// The sample calendar, apart from the menu's own (which keeps the player's days).
Engine::Ref<DailyRewardsInterface> s_sampleCalendar;

// The three stages of progress that SamplePlayer can build.
enum class StatsSample { Fresh, OneFull, FinishedTrack };
enum class CalendarSample { DayOneDue, DayThreeClaimed, SixthDayOffer, PrizePanel };

// The sample player: clear lists as long as the goals, as a loaded save has them.
Zibbet::GameDatas& SamplePlayer(StatsSample sample) {
    // One player is kept at a time: each call replaces the last, so a returned reference is good
    // only until the next call.
    static std::unique_ptr<Zibbet::GameDatas> player;
    player = std::make_unique<Zibbet::GameDatas>(Zibbet::ApplicationManager::config());
    const auto& game = Zibbet::ApplicationManager::config().game;
    // Gives a clear list one false flag per goal, so that four goals make four flags. The indexed
    // writes further down rely on this length and need at least one throw goal, two score goals
    // and two win goals in the configuration.
    auto pad = [](std::vector<bool>& clears, const std::vector<std::int32_t>& goals) { clears.assign(goals.size(), false); };
    pad(player->throwCountMissionClearArray(), game.throwCountMissionGoalArray);
    pad(player->cornholeCountMissionClearArray(), game.cornholeCountMissionGoalArray);
    pad(player->totalScoreMissionClearArray(), game.totalScoreMissionGoalArray);
    pad(player->gameWonMissionClearArray(), game.gameWonMissionGoalArray);
    pad(player->tournamentDoneCountMissionClearArray(), game.tournamentDoneCountMissionGoalArray);
    pad(player->contentUnlockedCountMissionClearArray(), game.contentUnlockedCountMissionGoalArray);
    player->SetPlayerName("Sunny Tosser");
    // The fresh player stops here, with a name, no counts set and no mission cleared.
    if (sample == StatsSample::Fresh)
        return *player;
    player->SetThrowCount(57);
    player->SetCornholeCount(3);
    player->SetTotalScore(212);
    player->SetGameWonCount(9);
    player->SetGameLostCount(4);
    player->SetTournamentDoneCount(1);
    // Counts and clear flags are set separately; setting a count here does not mark its missions,
    // so the flags have to be written to match.
    player->throwCountMissionClearArray()[0] = true;
    player->totalScoreMissionClearArray()[0] = true;
    player->totalScoreMissionClearArray()[1] = true;
    player->gameWonMissionClearArray()[0] = true;
    player->gameWonMissionClearArray()[1] = true;
    if (sample == StatsSample::FinishedTrack) {
        // Replaces the 9 wins set above and marks every win mission cleared, so the track has no
        // goal left; the other tracks stay as in the OneFull sample.
        player->SetGameWonCount(230);
        auto& wins = player->gameWonMissionClearArray();
        wins.assign(wins.size(), true);
    }
    return *player;
}

Zibbet::UI::UIGallery::Entry Stats(const char* title, StatsSample sample) {
    return {title, nullptr, [sample](Zibbet::UI::AUIManager& ui) {
                // The sample player has to be in place before the panel opens and reads its
                // figures.
                Zibbet::ApplicationManager::UseServices(&SamplePlayer(sample), nullptr, nullptr);
                if (StatsPanel* panel = ui.OpenPanel<StatsPanel>())
                    panel->UpdateInfos();
            }};
}

Zibbet::UI::UIGallery::Entry Calendar(const char* title, CalendarSample sample) {
    return {title, nullptr, [sample](Zibbet::UI::AUIManager&) {
                DailyRewardsInterface* screen = s_sampleCalendar.get();
                // Without the sample calendar, or without its reward logic, the entry does
                // nothing.
                if (!screen || !screen->dailyRewards)
                    return;
                Zibbet::DailyRewards& logic = *screen->dailyRewards;
                using Engine::PlayerPrefs;
                const std::string today = Zibbet::DailyRewards::DateText(Zibbet::DailyRewards::Today());
                // All calendar samples share the same stored keys, so what the previous one wrote
                // is cleared first. For DayOneDue this is all that is needed: with no prize taken,
                // day 1 is next.
                logic.Reset();
                switch (sample) {
                case CalendarSample::DayOneDue: break;
                case CalendarSample::DayThreeClaimed:
                    // Day 3 is the last prize taken and carries today's date, so today's claim is
                    // already used.
                    PlayerPrefs::SetInt(logic.Key(Zibbet::DailyRewards::LAST_REWARD), 3);
                    PlayerPrefs::SetString(logic.Key(Zibbet::DailyRewards::LAST_REWARD_DATE), today);
                    break;
                case CalendarSample::SixthDayOffer:
                    // Five prizes are taken, the fifth today, which makes day 6 the next one
                    // although its own day has not come yet.
                    PlayerPrefs::SetInt(logic.Key(Zibbet::DailyRewards::LAST_REWARD), 5);
                    PlayerPrefs::SetString(logic.Key(Zibbet::DailyRewards::LAST_REWARD_DATE), today);
                    break;
                case CalendarSample::PrizePanel:
                    // Two prizes are taken, the last one yesterday, so day 3 is due today; this
                    // matches the 3 passed to OnClaimPrize below.
                    PlayerPrefs::SetInt(logic.Key(Zibbet::DailyRewards::LAST_REWARD), 2);
                    logic.StoreYesterdayAsLastRewardDate();
                    break;
                }
                // The screen object is reused between samples, so the flag is cleared before the
                // interface is refreshed from the new keys. The keys must be written before this
                // point.
                screen->readyToClaim = false;
                screen->SetDailyRewardsUI();
                screen->OnClickShowDailyReward();
                // The panel a claim opens, without handing the prize to anyone.
                if (sample == CalendarSample::PrizePanel)
                    screen->OnClaimPrize(3);
            }};
}

// The statistics panel comes with the other screens of the gallery.
void AddScreens(Zibbet::UI::UIBuilder&) {
    // The separate id sets this calendar apart from the menu's, and the stored reference is what
    // the calendar entries work on.
    s_sampleCalendar = &DailyRewardsInterface::Build(false, MissionsGallery::SAMPLE_CALENDAR_ID);
}

} // namespace

std::vector<Zibbet::UI::UIGallery::Entry> MissionsGallery::Entries() {
    // Held in a variable so that AddScreens can be attached; the other entries leave it null, so
    // the screens are added once. This entry has to stay first in the list.
    auto fresh = Stats("STATISTICS", StatsSample::Fresh);
    fresh.addScreens = AddScreens;
    return {std::move(fresh),
            Stats("STATISTICS, GAUGE FULL", StatsSample::OneFull),
            Stats("STATISTICS, TRACK DONE", StatsSample::FinishedTrack),
            Calendar("CALENDAR, DAY 1 DUE", CalendarSample::DayOneDue),
            Calendar("CALENDAR, DAY 3 CLAIMED", CalendarSample::DayThreeClaimed),
            Calendar("CALENDAR, SIXTH DAY", CalendarSample::SixthDayOffer),
            Calendar("CALENDAR, PRIZE", CalendarSample::PrizePanel)};
}

} // namespace Zibbet::Scene::MainScene::UI
