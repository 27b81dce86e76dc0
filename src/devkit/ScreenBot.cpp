#include "devkit/ScreenBot.h"

#include "devkit/BotPlayer.h"

#include "core/ApplicationManager.h"
#include "match/Cornbag.h"
#include "match/GameManager.h"
#include "screens/menu/ChristmasPopup.h"
#include "screens/missions/DailyRewardsInterface.h"
#include "screens/hud/GamePanel.h"
#include "screens/endmatch/ItemUnlockPopup.h"
#include "screens/endmatch/LosePopup.h"
#include "screens/menu/MainPanel.h"
#include "screens/bonus/MoneyBonusPanel.h"
#include "screens/menu/RatingPopup.h"
#include "screens/menu/SelectFlagPopup.h"
#include "screens/menu/SettingsPopup.h"
#include "screens/shop/ShopV2Panel.h"
#include "screens/missions/StatsGauge.h"
#include "screens/missions/StatsPanel.h"
#include "screens/tournament/TournamentPanel.h"
#include "screens/tournament/UnlockTournamentPopup.h"
#include "screens/endmatch/WinPopup.h"
#include "ui/AUIManager.h"
#include "ui/InformationPopup.h"
#include "ui/LeaveGamePopup.h"
#include "ui/MainSceneManager.h"
#include "ui/PushButton.h"
#include "publisher/mediation/sdk/MXSimulatedMaxSdk.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <array>
#include <cstdio>
#include <filesystem>

namespace Zibbet {

namespace Screens = Scene::MainScene::UI;
using UI::PushButton;

namespace {

constexpr int TAP_FINGER = Engine::InputSystem::kMouseFingerId + 7;
constexpr std::array<const char*, 8> NAMES = {"ACE", "BEANIE", "TOSSER", "HOLEY", "SLIDER", "LOBBER", "CORNY", "BAGGY"};

UI::AUIManager* SceneUI() {
    auto* scene = dynamic_cast<Scene::MainSceneManager*>(ApplicationManager::currentSceneManager());
    return scene ? scene->UI() : nullptr;
}

bool Shown(const Screens::DailyRewardsInterface* calendar) { return calendar && calendar->isShown(); }

// A button a finger can press now: on screen, switched on and the top-most thing under its centre.
bool Tappable(PushButton* button) {
    if (!button || !button->gameObject().activeInHierarchy() || !button->isInteractable())
        return false;
    const auto* rect = button->GetComponent<Engine::UI::RectTransform>();
    if (!rect)
        return false;
    const glm::vec2 centre = rect->screenBounds().center();
    const auto* ui = Engine::World::Current().FindSystem<Engine::UI::UISystem>();
    const Engine::UI::Graphic* hit = ui ? ui->Raycast(centre) : nullptr;
    for (const Engine::GameObject* object = hit ? &hit->gameObject() : nullptr; object; object = object->parentObject())
        if (object == &button->gameObject())
            return true;
    return false;
}

PushButton* FirstTappable(std::initializer_list<PushButton*> buttons) {
    for (PushButton* button : buttons)
        if (Tappable(button))
            return button;
    return nullptr;
}

} // namespace

std::optional<ScreenBot::Policy> ScreenBot::ParsePolicy(const std::string& name) {
    if (name == "campaign")
        return Policy::Campaign;
    if (name == "everything")
        return Policy::Everything;
    return std::nullopt;
}

const char* ScreenBot::PolicyName(Policy policy) { return policy == Policy::Campaign ? "campaign" : "everything"; }

std::string ScreenBot::CurrentScreen() {
    if (Shown(Screens::DailyRewardsInterface::Find()))
        return "DailyRewards";
    UI::AUIManager* ui = SceneUI();
    if (!ui)
        return "Loading";
    if (const UI::AUIPopup* popup = ui->activePopup())
        return UI::UITypeName(typeid(*popup));
    if (const UI::AUIPanel* panel = ui->currentPanel())
        return UI::UITypeName(typeid(*panel));
    return "None";
}

void ScreenBot::Start() {
    m_rng.seed(seed);
    m_report = std::make_unique<BotReport>(reportPath);
    reportFailed = reportFailed || m_report->failed();
    gameObject().AddComponent<BotPlayer>().skill = SKILL;
    m_scored = Cornbag::OnCornBagScoreAction.Add([this](int, int, int, glm::vec3) { MarkProgress(); });
    m_thrown = Cornbag::OnCornbagThrowed.Add([this] {
        MarkProgress();
        m_lastThrowAt = m_lastProgressAt;
        Picture(m_screen); // a match is pictured with its first bag in the air
        // A retried match goes on without the menu: the one before is settled by its first throw.
        if (m_report->hasPendingMatch())
            SettleMatch();
    });
    m_errandsDone.clear();
    m_visit = std::make_unique<Visit>();
    MarkProgress();
    m_lastThrowAt = m_lastProgressAt;
}

void ScreenBot::OnApplicationQuit() {
    if (!m_report)
        return;
    m_report->BookItems(m_screen);
    m_report->WriteLedger();
    reportClosed = true;
    reportFailed = reportFailed || m_report->failed();
}

double ScreenBot::Uniform() { return static_cast<double>(m_rng() >> 11) * (1.0 / 9007199254740992.0); }

void ScreenBot::SettleMatch() {
    m_report->WritePending();
    m_errandsDone.clear();
    if (m_report->outputClosed() && !outputClosed) {
        outputClosed = true; // nobody reads on: quit, saving as any quit does
        if (m_framesUntilQuit < 0)
            m_framesUntilQuit = 0;
        return;
    }
    // The count is reached, even inside a retried match: quit at the start of the next update,
    // never inside a throw's notification, whose counters would change after the quit's save.
    if (m_report->matchesWritten() >= matchesToPlay && m_framesUntilQuit < 0)
        m_framesUntilQuit = 0;
}

void ScreenBot::Picture(const std::string& screen) {
    if (shotsFolder.empty() || !takeScreenshot || !m_pictured.insert(screen).second)
        return;
    char number[16];
    std::snprintf(number, sizeof number, "%02d-", ++m_shots);
    takeScreenshot(shotsFolder + "/" + number + screen + ".png");
}

void ScreenBot::MarkProgress() { m_lastProgressAt = Engine::Time::unscaledTime(); }

void ScreenBot::Update() {
    if (m_framesUntilQuit >= 0) { // the last picture is being taken
        if (m_framesUntilQuit-- == 0)
            ApplicationManager::Quit();
        return;
    }
    const double now = Engine::Time::unscaledTime();
    const std::string screen = CurrentScreen();
    if (!m_ledgerOpen && ApplicationManager::isInitialized() && screen != "Loading") {
        m_ledgerOpen = true; // the save is loaded by the time a screen shows
        m_report->OpenLedger();
    }
    m_report->BookItems(m_screen);
    if (screen != m_screen)
        Observe(screen);
    // Taps alone are no progress when they go round in circles: no throw for a long while is stuck too.
    if (now - m_lastProgressAt > patienceSeconds || now - m_lastThrowAt > ROUNDS_WITHOUT_A_THROW * patienceSeconds) {
        GiveUp(screen);
        return;
    }
    UI::AUIManager* ui = SceneUI();
    if (!ui || now < m_nextActionAt)
        return;
    // An advertisement covers the whole screen: a player watches it and touches nothing of the game.
    if (auto* ads = Engine::World::Current().FindSystem<Moxitune::MXSimulatedMaxSdk>(); ads && ads->presenter().IsPresenting()) {
        MarkProgress();
        return;
    }
    if (Act(*ui)) {
        Picture(screen); // the frame drawn now is the screen as the bot saw it before its tap
        MarkProgress();
        m_nextActionAt = now + LookSeconds();
    }
    reportFailed = reportFailed || m_report->failed();
}

void ScreenBot::Observe(const std::string& screen) {
    m_screen = screen;
    m_visit = std::make_unique<Visit>();
    m_report->PassThrough(screen);
    MarkProgress();
    m_nextActionAt = Engine::Time::unscaledTime() + LookSeconds(); // a look before the first tap
}

bool ScreenBot::Act(UI::AUIManager& ui) {
    // The calendar first, unless a popup opened over it (a tournament unlocked the same start): then
    // that popup, as a player would answer what lies on top.
    if (Shown(Screens::DailyRewardsInterface::Find()))
        return ActOnCalendar() || (ui.activePopup() && ActOnPopup(ui));
    if (ui.activePopup())
        return ActOnPopup(ui);
    UI::AUIPanel* panel = ui.currentPanel();
    if (dynamic_cast<Screens::MainPanel*>(panel))
        return ActOnMenu(ui);
    if (auto* bonus = dynamic_cast<Screens::MoneyBonusPanel*>(panel))
        return Tap(bonus->m_VIPCollectBtn.get());
    if (dynamic_cast<Screens::ShopV2Panel*>(panel))
        return ActOnShop(ui);
    if (dynamic_cast<Screens::StatsPanel*>(panel))
        return ActOnStats(ui);
    if (dynamic_cast<Screens::TournamentPanel*>(panel))
        return ActOnTournament(ui);
    return false; // the match (the BotPlayer throws), or a screen the bot does not know: it waits
}

bool ScreenBot::ActOnMenu(UI::AUIManager& ui) {
    auto* menu = dynamic_cast<Screens::MainPanel*>(ui.currentPanel());
    if (m_report->hasPendingMatch() || m_report->matchesWritten() >= matchesToPlay) {
        SettleMatch();
        return true;
    }
    if (menu->m_nameInputField && menu->m_nameInputField->isFocused())
        return TypeName(ui);
    // A first-time player has no flag yet: the name comes first, then the flag.
    if (Tap(menu->m_inputBtn.get()))
        return true;

    using Errand = Visit::Errand;
    if (m_visit->errand == Errand::None) {
        const auto open = [this](Errand errand) { return !m_errandsDone.contains(static_cast<int>(errand)); };
        const auto badge = [](const Engine::Ref<Engine::GameObject>& go) { return go && go->activeInHierarchy(); };
        Errand errand = Errand::Play;
        if (policy == Policy::Everything) {
            if (open(Errand::Gift) && Tappable(menu->m_giftBtn.get()))
                errand = Errand::Gift;
            else if (open(Errand::Stats) && badge(menu->m_statsNotificationGO))
                errand = Errand::Stats;
            else if (open(Errand::Shop) && badge(menu->m_shopNotificationGO))
                errand = Errand::Shop;
            else if (open(Errand::Tournament) && Tappable(menu->m_tournamentBtn.get()) &&
                     Screens::MainPanel::HasTournamentAvailable() && !menu->enemyFound() && Chance(0.6))
                errand = Errand::Tournament;
            else if (open(Errand::Settings) && Chance(0.08))
                errand = Errand::Settings;
            else if (open(Errand::Stats) && Chance(0.08))
                errand = Errand::Stats;
        }
        m_visit->errand = errand;
        if (errand != Errand::Play)
            m_errandsDone.insert(static_cast<int>(errand));
    }
    switch (m_visit->errand) {
    case Errand::Gift: return Tap(menu->m_giftBtn.get()) || (m_visit->errand = Errand::Play, false);
    case Errand::Stats: return Tap(menu->m_statsBtn.get()) || (m_visit->errand = Errand::Play, false);
    case Errand::Shop: return Tap(menu->m_shopBtn.get()) || (m_visit->errand = Errand::Play, false);
    case Errand::Tournament: return Tap(menu->m_tournamentBtn.get()) || (m_visit->errand = Errand::Play, false);
    case Errand::Settings: return Tap(menu->m_settingsBtn.get()) || (m_visit->errand = Errand::Play, false);
    default: break;
    }
    return menu->enemyFound() && Tap(menu->m_startBtn.get());
}

bool ScreenBot::TypeName(UI::AUIManager&) {
    auto* menu = dynamic_cast<Screens::MainPanel*>(SceneUI()->currentPanel());
    Engine::UI::InputField& field = *menu->m_nameInputField;
    // The keyboard types it and Return ends the edit.
    field.InsertText(NAMES[m_rng() % NAMES.size()]);
    field.DeactivateInputField();
    return true;
}

bool ScreenBot::ActOnPopup(UI::AUIManager& ui) {
    UI::AUIPopup* popup = ui.activePopup();
    if (auto* flags = dynamic_cast<Screens::SelectFlagPopup*>(popup)) {
        if (m_visit->step > 0 && Tap(flags->m_confirmBtn.get()))
            return true;
        std::vector<PushButton*> choices;
        for (const auto& button : flags->m_btns)
            if (Tappable(button.get()))
                choices.push_back(button.get());
        if (choices.empty())
            return false;
        ++m_visit->step;
        return Tap(choices[m_rng() % choices.size()]);
    }
    if (auto* win = dynamic_cast<Screens::WinPopup*>(popup)) {
        // A tournament win offers the beaten opponent's item on a card inside the popup.
        Screens::ItemUnlockPopup* prize = win->m_unlockPopUp.get();
        PushButton* claim = prize && !prize->isClosing() ? prize->m_claimVIPBtn.get() : nullptr;
        return Tap(FirstTappable({claim, win->m_VIPCollectBtn.get(), win->m_VIPTournamentCollectBtn.get(),
                                  win->m_nextToItemUnlockBtn.get()}));
    }
    if (auto* lose = dynamic_cast<Screens::LosePopup*>(popup)) {
        if (!m_visit->retry)
            m_visit->retry = Chance(0.35);
        if (*m_visit->retry && Tap(lose->m_RV_RetryBtn.get()))
            return true;
        return Tap(lose->m_noThanksBtn.get());
    }
    if (auto* prize = dynamic_cast<Screens::ItemUnlockPopup*>(popup))
        return !prize->isClosing() && Tap(prize->m_claimVIPBtn.get());
    if (auto* unlock = dynamic_cast<Screens::UnlockTournamentPopup*>(popup))
        return Tap(unlock->m_okBtn.get());
    if (auto* rating = dynamic_cast<Screens::RatingPopup*>(popup))
        // Likes it now and then; never leaves for the store page in the middle of a run.
        return Tap(FirstTappable({Chance(0.5) ? rating->m_yesLikeButton.get() : rating->m_noLikeButton.get(),
                                  rating->m_noRateButton.get()}));
    if (auto* leave = dynamic_cast<Screens::LeaveGamePopup*>(popup))
        return Tap(leave->m_declineButton.get());
    if (auto* settings = dynamic_cast<Screens::SettingsPopup*>(popup)) {
        // Flips the vibration and back, as a player trying the switch does, then closes.
        if (m_visit->step < 2 && Tap(settings->m_vibrationBtn.get()))
            return ++m_visit->step, true;
        return Tap(settings->m_closeButton.get());
    }
    if (dynamic_cast<Screens::ChristmasPopup*>(popup) || dynamic_cast<UI::InformationPopup*>(popup))
        return Tap(static_cast<UI::AClosablePopup*>(popup)->m_closeButton.get());
    return false; // a processing spinner, or a popup the bot does not know: it waits
}

bool ScreenBot::ActOnCalendar() {
    Screens::DailyRewardsInterface* calendar = Screens::DailyRewardsInterface::Find();
    // The prize first, the early one too (for an advertisement), then the way out.
    return Tap(FirstTappable({calendar->buttonCloseReward.get(), calendar->buttonClaim.get(),
                              calendar->buttonClaimVideo.get(), calendar->buttonClose.get(), calendar->buttonQuit.get(),
                              calendar->buttonLoseIt.get()}));
}

bool ScreenBot::ActOnShop(UI::AUIManager& ui) {
    auto* shop = dynamic_cast<Screens::ShopV2Panel*>(ui.currentPanel());
    const std::array<PushButton*, Screens::ShopV2Panel::TAB_COUNT> tabs = {
        shop->m_bagTabBtn.get(), shop->m_boardTabBtn.get(), shop->m_skinTabBtn.get(), shop->m_fxTabBtn.get()};
    // On each tab a draw while the coins reach (the shop equips what it drew), then the next tab.
    if (Tap(shop->m_randomBuyBtn.get()))
        return true;
    if (!m_visit->freeCoinsTried && Tappable(shop->m_freeMoneyRVBtn.get())) {
        m_visit->freeCoinsTried = true;
        if (Chance(0.25))
            return Tap(shop->m_freeMoneyRVBtn.get());
    }
    m_visit->triedTabs.insert(shop->currentTabIndex());
    for (int tab = 0; tab < Screens::ShopV2Panel::TAB_COUNT; ++tab)
        if (!m_visit->triedTabs.contains(tab) && Tappable(tabs[static_cast<std::size_t>(tab)]))
            return Tap(tabs[static_cast<std::size_t>(tab)]);
    return Back(ui);
}

bool ScreenBot::ActOnStats(UI::AUIManager& ui) {
    auto* stats = dynamic_cast<Screens::StatsPanel*>(ui.currentPanel());
    for (const auto* gauge : {stats->m_throwStat.get(), stats->m_cornholeStat.get(), stats->m_scoreStat.get(),
                              stats->m_victoryStat.get(), stats->m_tournamentStat.get(), stats->m_contentStat.get()})
        if (gauge && Tap(gauge->m_RVbtn.get()))
            return true; // a full gauge's prize
    return Back(ui);
}

bool ScreenBot::ActOnTournament(UI::AUIManager& ui) {
    auto* desk = dynamic_cast<Screens::TournamentPanel*>(ui.currentPanel());
    if (m_visit->step > 0)
        return false; // the match is on its way
    // Now and then a redraw of the opponent, or a skip of the cooldown, for an advertisement.
    if (!m_visit->freeCoinsTried) {
        m_visit->freeCoinsTried = true;
        if (Chance(0.2) && Tap(FirstTappable({desk->m_RV_ChangeFederationBtn.get(), desk->m_RV_skipCooldownBtn.get()})))
            return true;
    }
    if (Tap(desk->m_playBtn.get()))
        return ++m_visit->step, true;
    return Tap(desk->m_homeBtn.get()) || Back(ui);
}

bool ScreenBot::Back(UI::AUIManager& ui) {
    UI::AUIPanel* panel = ui.currentPanel();
    return panel && Tap(panel->m_backButton.get());
}

bool ScreenBot::Tap(PushButton* button) {
    if (!Tappable(button))
        return false;
    const glm::vec2 centre = button->GetComponent<Engine::UI::RectTransform>()->screenBounds().center();
    Engine::InputScript tap; // a press and a release on the next two frames
    tap.Touch(0, TAP_FINGER, Engine::TouchPhase::Began, centre).Touch(1, TAP_FINGER, Engine::TouchPhase::Ended, centre);
    Engine::World::Current().GetSystem<Engine::InputSystem>().Play(tap);
    return true;
}

nlohmann::ordered_json ScreenBot::Sight(const std::string& screen) const {
    nlohmann::ordered_json sight;
    sight["screen"] = screen;
    UI::AUIManager* ui = SceneUI();
    const UI::AUIPanel* panel = ui ? ui->currentPanel() : nullptr;
    const UI::AUIPopup* popup = ui ? ui->activePopup() : nullptr;
    sight["panel"] = panel ? UI::UITypeName(typeid(*panel)) : "none";
    sight["popup"] = popup ? UI::UITypeName(typeid(*popup)) : "none";
    sight["calendarShown"] = Shown(Screens::DailyRewardsInterface::Find());
    const GameManager* manager = GameManager::Instance();
    sight["canThrow"] = manager && manager->canInput;
    sight["secondsWaited"] = Engine::Time::unscaledTime() - m_lastProgressAt;
    sight["secondsSinceAThrow"] = Engine::Time::unscaledTime() - m_lastThrowAt;
    sight["matchesWritten"] = m_report->matchesWritten();
    return sight;
}

void ScreenBot::GiveUp(const std::string& screen) {
    stuck = true;
    m_report->WriteStuck(Sight(screen));
    reportFailed = reportFailed || m_report->failed();
    m_framesUntilQuit = 0;
    if (takeScreenshot) {
        const std::string shot =
            ((shotsFolder.empty() ? Engine::DataFolder::Path() : std::filesystem::path(shotsFolder)) / "bot-stuck.png").string();
        Engine::Log::Warning("The bot's last screen (" + screen + ") goes to " + shot);
        takeScreenshot(shot);
        m_framesUntilQuit = 2; // the picture is taken when the frame renders
    }
}

} // namespace Zibbet
