/*
 * Builds the gallery entries that show the tournament desk and its unlock announcements on sample
 * data. Entries() pairs each title with a callback, and nothing changes until that callback runs.
 * A desk callback writes its sample into the application's shared config and datas, then opens the
 * panel, so the values stay behind afterwards.
 */
#include "devkit/gallery/TournamentGallery.h"

#include "screens/menu/MainPanel.h"
#include "screens/tournament/TournamentPanel.h"
#include "screens/tournament/UnlockTournamentPopup.h"

#include "core/ApplicationManager.h"
#include "ui/AUIManager.h"
#include "ui/UIBuilder.h"
#include "devkit/gallery/GalleryTopCanvas.h"

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::AUIManager;
using Zibbet::UI::UIGallery;

namespace {

// Entries() fills this with designated initialisers, which must follow the declaration order. The
// default rank of 12 lies between the two unlock ranks OpenDesk sets, 8 and 19.
struct Sample {
    std::uint64_t rank = 12;
    bool international = false;
    bool worldUnlocked = false;
    std::vector<std::int32_t> beaten;
    std::int32_t drawn = -1;
    std::uint32_t coolDown = 0; // seconds from now, 0 for none
};

void OpenDesk(AUIManager& ui, const Sample& sample) {
    // The ranks the menu sets before it ever opens the desk.
    ApplicationManager::config().game.rankToUnlockTournament = 8;
    ApplicationManager::config().game.rankToUnlockInternationalTournament = 19;
    GameDatas& datas = ApplicationManager::datas();
    datas.SetPlayerName("ALEX");
    datas.SetSelectedFederationIndex(7);
    datas.SetSoftCurrency(1250);
    datas.SetPlayerRank(sample.rank);
    datas.SetTournamentIsUnlocked(true);
    datas.SetTournamentInternationalIsUnlocked(sample.worldUnlocked);
    datas.SetTournamentModeIsInternational(sample.international);
    (sample.international ? datas.nationsDefeated() : datas.federationDefeated()) = sample.beaten;
    // Only the chosen mode's opponent and cooldown are written; the other mode keeps what it had.
    if (sample.international)
        datas.SetLastRndOpponentNationIndex(sample.drawn);
    else
        datas.SetLastRndOpponentFederationIndex(sample.drawn);
    // The datas take an end time, not a duration: 5 h 42 min 7 s is 20527 seconds, added to the
    // current UTC time. Zero stays zero, for no cooldown.
    const std::uint32_t end = sample.coolDown ? ApplicationManager::utcTime() + sample.coolDown : 0;
    if (sample.international)
        datas.SetTournamentInternationalCooldownRemainingTime(end);
    else
        datas.SetTournamentUSACooldownRemainingTime(end);
    ui.HideTopCanvas<Zibbet::UI::GalleryTopCanvas>();
    ui.OpenPanel<TournamentPanel>();
}

UIGallery::Entry Desk(const char* title, Sample sample) {
    return {title, nullptr, [sample](AUIManager& ui) { OpenDesk(ui, sample); }};
}

UIGallery::Entry Announcement(const char* title, bool international) {
    return {title, nullptr, [international](AUIManager& ui) {
                ui.HideTopCanvas<Zibbet::UI::GalleryTopCanvas>();
                if (MainPanel* menu = ui.OpenPanel<MainPanel>())
                    menu->RefreshNameUI();
                if (auto* popup = ui.OpenPopup<UnlockTournamentPopup>())
                    popup->Init(international);
            }};
}

} // namespace

std::vector<UIGallery::Entry> TournamentGallery::Entries() {
    const std::vector<std::int32_t> three{4, 11, 23};
    // WORLD UNLOCKING has rank 19, exactly the international threshold, with the unlocked flag
    // still false; WORLD LOCKED stays below it at 12.
    std::vector<UIGallery::Entry> entries{
        Desk("TOURNAMENT", {.rank = 9, .drawn = 17}),
        Desk("TOURNAMENT, 3 BEATEN", {.beaten = three, .drawn = 17}),
        Desk("TOURNAMENT ROULETTE", {.beaten = three}),
        Desk("TOURNAMENT REST", {.beaten = three, .coolDown = 5 * 3600 + 42 * 60 + 7}),
        Desk("TOURNAMENT, WORLD LOCKED", {.rank = 12, .beaten = three, .drawn = 36}),
        Desk("WORLD TOURNAMENT", {.rank = 25, .international = true, .worldUnlocked = true, .beaten = {0, 5}, .drawn = 8}),
        Desk("WORLD UNLOCKING", {.rank = 19, .beaten = three, .drawn = 17}),
        Announcement("TOURNAMENT UNLOCKED", false),
        Announcement("WORLD UNLOCKED", true),
    };
    // One entry registers both screens for the whole list; the others leave addScreens null, which
    // Build skips.
    entries.front().addScreens = [](Zibbet::UI::UIBuilder& ui) {
        ui.Panel<TournamentPanel>();
        ui.Popup<UnlockTournamentPopup>();
    };
    return entries;
}

} // namespace Zibbet::Scene::MainScene::UI
