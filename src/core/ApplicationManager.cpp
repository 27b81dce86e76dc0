/*
 * Runs the application from start-up to quit: loads configuration and player data, saves on a
 * countdown, tracks launch days and changes currencies. Awake resets the static state and reads
 * the configuration, Start loads the data, and the load's completion event starts LoadRoutine,
 * which ends in the launch bookkeeping and sound preparation. Save requests merely set static
 * fields that Update acts on. The lifecycle methods check IsInstance, because a duplicate manager
 * must not touch that shared state.
 */
#include "content/GameAssets.h"
#include "core/ApplicationManager.h"

#include "content/GameAssetsLoader.h"
#include "core/AttributionMilestones.h"
#include "core/GameSounds.h"
#include "core/NicknameGenerator.h"
#include "core/RatePrompt.h"
#include "core/SocialLinks.h"
#include "core/UnlockableContents.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/Reachability.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/Locale.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/VerticalSync.h"
#include "publisher/attribution/MOxituneAdjustToken.h"
#include "publisher/analytics/MXAnalytics.h"
#include "publisher/mediation/MXMediation.h"
#include "publisher/mediation/sdk/MXSimulatedMaxSdk.h"


namespace Zibbet {

namespace {

const std::string LOG_PREFIX = "ApplicationManager - ";

// Before a manager exists (tools, early tests) the static accessors still answer, with defaults.
struct Detached {
    // Must stay above datas, which is constructed with a reference to it.
    GameConfig config;
    GameDatas datas{config};
};

// Built at the first call and then kept, so what is written without a manager can be read back by
// later calls.
Detached& DetachedData() {
    static Detached detached;
    return detached;
}

// What a test or tool put in place of the manager's own services.
struct Services {
    // A null pointer means no replacement. The objects are not owned here and must outlive their
    // use, until ClearServices or another replacement.
    GameDatas* datas = nullptr;
    GameConfig* config = nullptr;
    GameAssets* assets = nullptr;
};
Services s_services;

} // namespace

// m_gameConfig is declared before m_gameDatas in the class and so exists when it is dereferenced
// here; swapping the declarations would break this.
ApplicationManager::ApplicationManager()
    : m_gameConfig(std::make_unique<GameConfig>()), m_gameDatas(std::make_unique<GameDatas>(*m_gameConfig)) {}

ApplicationManager::~ApplicationManager() = default;

// ---------------------------------------------------------------------------- static access

GameDatas& ApplicationManager::datas() {
    // A replacement comes first, then the living manager, then the detached defaults; config()
    // follows the same order.
    if (s_services.datas)
        return *s_services.datas;
    ApplicationManager* manager = Instance();
    return manager ? *manager->m_gameDatas : DetachedData().datas;
}

GameConfig& ApplicationManager::config() {
    if (s_services.config)
        return *s_services.config;
    ApplicationManager* manager = Instance();
    return manager ? *manager->m_gameConfig : DetachedData().config;
}

GameAssets& ApplicationManager::assets() {
    if (s_services.assets)
        return *s_services.assets;
    // The scene may leave m_gameAssets null, so a manager alone is not enough to answer from.
    if (ApplicationManager* manager = Instance(); manager && manager->m_gameAssets)
        return *manager->m_gameAssets;
    // No catalogue was given: the built-in minimum keeps every operation safe.
    static GameAssets fallback = GameAssetsLoader::Load(nullptr, nullptr, nullptr);
    return fallback;
}

// Replacements add up over several calls: datas in one and config in the next leaves both in
// force. The manager's own lifecycle methods keep using m_gameDatas and m_gameConfig directly.
void ApplicationManager::UseServices(GameDatas* datas, GameConfig* config, GameAssets* assets) {
    if (datas)
        s_services.datas = datas;
    if (config)
        s_services.config = config;
    if (assets)
        s_services.assets = assets;
}

void ApplicationManager::ClearServices() { s_services = {}; }

// ---------------------------------------------------------------------------- lifecycle

void ApplicationManager::Awake() {
    Singleton::Awake(); // a second copy from re-entering the first scene takes itself away
    if (!IsInstance())
        return;
    // The statics outlive a manager, so a new one in the same process would inherit an old
    // countdown and day flags. This stays below the instance check, or a duplicate would wipe the
    // running manager's pending save.
    ResetProcessState();
    Engine::DontDestroyOnLoad(gameObject());
    m_gameConfig->LoadAuthored(Engine::AssetsFolder::Path() / GameConfig::AUTHORED_FILENAME);
    CheckCulture(SystemLanguageName());
    NicknameGenerator::Init();
    StartRoutine(RewardedVideoPoller());
}

void ApplicationManager::Start() {
    if (!IsInstance())
        return;
    m_gameConfig->Inititialize();
    // Added before LoadDatas, so a load that completes inside the call is still heard.
    GameDatas::onLoadComplete.Add(this, &ApplicationManager::OnLoadComplete);
    m_gameDatas->LoadDatas();
}

void ApplicationManager::Update() {
    // Done ahead of the countdown's early return, so the sound follows the advertisement even when
    // no save is pending.
    if (IsInstance())
        if (auto* ads = Engine::World::Current().FindSystem<Moxitune::MXSimulatedMaxSdk>())
            GameSounds::CoverWithAdvertisement(ads->presenter().IsPresenting());
    if (!IsInstance() || s_timeBeforeSave <= 0.0f)
        return;
    // Unscaled time keeps the wait the same whatever the game's time scale.
    s_timeBeforeSave -= Engine::Time::unscaledDeltaTime();
    if (s_timeBeforeSave > 0.0f && !s_saveDueNow)
        return;
    // Both fields are cleared before the save, so a request made while it runs is not lost.
    s_saveDueNow = false;
    s_timeBeforeSave = 0.0f;
    m_gameDatas->SaveDatas();
    // Plans the next attempt after a failed write; otherwise unsaved progress would wait for
    // another change to ask for a save.
    if (m_gameDatas->hasUnsavedProgress() && m_gameDatas->writeFailing())
        s_timeBeforeSave = m_gameDatas->retryDelaySeconds();
}

void ApplicationManager::OnApplicationPause(bool paused) {
    if (!IsInstance())
        return;
    Engine::Log::Info(LOG_PREFIX + "OnApplicationPause: " + (paused ? "true" : "false"));
    // A resume that comes before LoadRoutine has reached CheckAppLaunchTimes does the launch
    // bookkeeping here; later ones take the shorter focus path.
    if (paused)
        SaveOnLeaving();
    else if (!s_utcInitialized)
        CheckAppLaunchTimes();
    else
        CheckAppFocusTimes();
}

void ApplicationManager::OnApplicationQuit() {
    if (IsInstance())
        SaveOnLeaving();
}

// A paused game may never come back: the moment it was left is what the next start compares with.
void ApplicationManager::SaveOnLeaving() {
    if (m_gameDatas->dataLoaded())
        m_gameDatas->SetLastApplicationQuitTime(utcTime());
    // Saves directly instead of setting the countdown, as no further Update may come.
    m_gameDatas->SaveDatas();
}

void ApplicationManager::OnDestroy() {
    if (!IsInstance())
        return;
    // The event is static and outlives this object, so a handler left in it would be called on a
    // destroyed manager.
    GameDatas::onLoadComplete.Remove(this, &ApplicationManager::OnLoadComplete);
    m_gameDatas->SaveDatas();
}

// The culture is not reset here, since CheckCulture sets it again later in Awake.
void ApplicationManager::ResetProcessState() {
    s_timeBeforeSave = 0.0f;
    s_saveDueNow = false;
    s_utcInitialized = false;
    s_utcLaunchTime = 0;
    s_newDay = false;
    s_timeSinceFirstLaunch = Seconds{0};
    s_timeSinceLastAppQuit = Seconds{0};
}

void ApplicationManager::OnLoadComplete() { StartRoutine(LoadRoutine()); }

Engine::Routine ApplicationManager::LoadRoutine() {
    Engine::Haptics::SetEnabled(m_gameDatas->isVibrationActive());
    co_await Engine::NextFrame();
    UnlockableContents::UnlockVIPContent();
    m_gameDatas->SaveDatas();
    InitializeRatePrompt();
    // Raised after the save above, so a later save has to write the new count.
    m_gameDatas->SetSessionCount(m_gameDatas->sessionCount() + 1);
    m_gameDatas->LoadSettings();
    ApplyFrameRate();
    CheckAppLaunchTimes();
    // The sounds are made one a frame once the game runs, so the menu does not wait for them.
    while (GameSounds::PrepareNext())
        co_await Engine::NextFrame();
}

void ApplicationManager::ApplyFrameRate() {
    // The engine's physics step follows the frame rate in force: 1 / target frame rate.
    Engine::Time::SetTargetFrameRate(m_gameConfig->application.targetFrameRate);
    Engine::VerticalSync::SetCount(1);
}

void ApplicationManager::InitializeRatePrompt() {
    const SocialLinks& links = SocialLinks::Current();
    RatePrompt& prompt = RatePrompt::Instance();
    prompt.minimumLaunchCount = links.ratePromptMinimumLaunchCount;
    prompt.delayAfterInstallHours = links.ratePromptDelayAfterInstallHours;
    // The launch count and install delay come from SocialLinks, the other three conditions from
    // the struct's defaults. Init follows once all of them are set.
    prompt.Configure(RatePromptSettings{});
    prompt.Init();
}

void ApplicationManager::Quit() { Engine::World::Current().RequestQuit(); }

// ---------------------------------------------------------------------------- saving

void ApplicationManager::SaveGameDatas() {
    // While the disk refuses the save, changes wait for the retry already planned (its delay grows
    // with each failure) instead of bringing it forward.
    if (ApplicationManager* manager = Instance(); manager && manager->m_gameDatas->writeFailing()) {
        // A retry already counting down keeps its time: with 8 seconds left it stays at 8. A new
        // one is planned only if none is running.
        if (s_timeBeforeSave <= 0.0f)
            s_timeBeforeSave = manager->m_gameDatas->retryDelaySeconds();
        return;
    }
    // Requests at 0 s and 1 s lead to one save at about 2.5 s, so a burst of changes costs a
    // single write.
    s_timeBeforeSave = SAVE_DELAY;
}

void ApplicationManager::SaveGameDatasNow() {
    // Needed before the flag: Update returns early while the countdown is 0, so the flag alone
    // would save nothing.
    SaveGameDatas();
    const ApplicationManager* manager = Instance();
    // While writes fail the flag stays false, and the planned retry delay is respected.
    s_saveDueNow = !(manager && manager->m_gameDatas->writeFailing());
}

// ---------------------------------------------------------------------------- clock

std::uint32_t ApplicationManager::utcTime() {
    // The engine's clock is asked only when a world exists; tools and early calls get the system
    // clock.
    const auto now = Engine::World::HasCurrent() ? Engine::WallClock::Utc() : std::chrono::system_clock::now();
    // Fractions of a second are dropped. Unsigned 32 bits hold the count until the year 2106.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<Seconds>(now.time_since_epoch()).count());
}

std::chrono::system_clock::time_point ApplicationManager::ConvertTimeStampToDateTime(std::uint32_t timeStamp) {
    return std::chrono::system_clock::time_point(Seconds(timeStamp));
}

int ApplicationManager::DayOfYear(std::chrono::system_clock::time_point instant) {
    using namespace std::chrono;
    // Drops the time of day, so any hour of 1 February gives 31 + 1 = 32. The last day of the year
    // is 365, or 366 in a leap year.
    const sys_days day = floor<days>(instant);
    const year_month_day date(day);
    return static_cast<int>((day - sys_days(date.year() / January / 1)).count()) + 1;
}

void ApplicationManager::CheckAppLaunchTimes() {
    GameDatas& stored = *m_gameDatas;
    const std::uint32_t now = utcTime();
    // Both old times are copied before anything below writes to the stored ones; read later, the
    // last launch would equal now and the day difference would be 0.
    const auto lastLaunch = ConvertTimeStampToDateTime(stored.lastApplicationLaunchTime());
    const auto lastQuit = ConvertTimeStampToDateTime(stored.lastApplicationQuitTime());
    const auto nowDate = ConvertTimeStampToDateTime(now);

    stored.MendFutureTimes(now);
    // 0 means no launch was recorded yet. Filling it in first makes the time since the first
    // launch 0 rather than decades.
    if (stored.firstApplicationLaunchTime() == 0)
        stored.SetFirstApplicationLaunchTime(now);
    s_timeSinceFirstLaunch = std::chrono::duration_cast<Seconds>(nowDate - ConvertTimeStampToDateTime(stored.firstApplicationLaunchTime()));
    s_utcLaunchTime = now;

    // The flag is only raised here and in CheckAppFocusTimes, and stays up until
    // ResetProcessState.
    if (DayOfYear(lastQuit) != DayOfYear(nowDate))
        s_newDay = true;
    // Days of the year, not dates: a change of year or a clock set back gives d <= 0 and no change.
    const int dayDifference = DayOfYear(nowDate) - DayOfYear(lastLaunch);
    // A last launch on 10 March (day 69) and a start on 11 March (day 70) turn a run of 3 into 4;
    // a start on 13 March gives a difference of 3 and a run of 1. A second start on the same day
    // gives 0 and leaves the run alone.
    if (dayDifference == 1)
        stored.SetConsecutiveDaysLaunches(stored.consecutiveDaysLaunches() + 1);
    else if (dayDifference > 1)
        stored.SetConsecutiveDaysLaunches(1);

    // Without a recorded quit the duration stays 0 instead of counting from 1970.
    if (stored.lastApplicationQuitTime() != 0)
        s_timeSinceLastAppQuit = std::chrono::duration_cast<Seconds>(nowDate - lastQuit);
    // The next start counts its days from this one; without it every start would begin a new run of 1.
    stored.SetLastApplicationLaunchTime(now);
    // From here on a resume goes to CheckAppFocusTimes.
    s_utcInitialized = true;
    // Invoked last, so listeners read finished values.
    onUTCTimeUpdated.Invoke();
}

void ApplicationManager::CheckAppFocusTimes() {
    GameDatas& stored = *m_gameDatas;
    const std::uint32_t now = utcTime();
    // SaveOnLeaving stamped this at the pause, so the difference below is the time spent away.
    const auto lastQuit = ConvertTimeStampToDateTime(stored.lastApplicationQuitTime());
    const auto nowDate = ConvertTimeStampToDateTime(now);

    stored.SetLastApplicationLaunchTime(now);
    if (DayOfYear(lastQuit) != DayOfYear(nowDate))
        s_newDay = true;
    s_timeSinceLastAppQuit = std::chrono::duration_cast<Seconds>(nowDate - lastQuit);

    // Nothing is counted, nor the key created, unless it already exists.
    if (Engine::PlayerPrefs::HasKey(PLAYTIME_KEY)) {
        // Whole minutes only: 125 seconds count as 2, 59 as 0.
        const auto minutes = static_cast<std::int32_t>(s_timeSinceLastAppQuit.count() / 60);
        // A signed 32-bit sum that wraps around rather than overflowing.
        const auto playtime = static_cast<std::int32_t>(static_cast<std::uint32_t>(Engine::PlayerPrefs::GetInt(PLAYTIME_KEY)) +
                                                        static_cast<std::uint32_t>(minutes));
        Engine::PlayerPrefs::SetInt(PLAYTIME_KEY, playtime);
        if (playtime >= PLAYTIME_MILESTONE_MINUTES)
            AttributionMilestones::Send(Moxitune::MOxituneAdjustToken::PT1Token());
    }
    onUTCTimeUpdated.Invoke();
}

// ---------------------------------------------------------------------------- rewarded videos

bool ApplicationManager::canWatchRewardedVideo() {
    if (!isAdsEnabled()) {
        Engine::Log::Info("Hello here is the lady that stops the ads 404");
        return false;
    }
    if (!Engine::Reachability::IsReachable()) {
        Engine::Log::Info("Hello here is the lady that stops the ads 410");
        return false;
    }
    // Readiness is asked only of an initialised SDK, hence this test before the final one.
    if (!Moxitune::MXMediation::IsSdkInitialized()) {
        Engine::Log::Info("Hello here is the lady that stops the ads 415");
        return false;
    }
    // The interstitial's readiness, as the gate has always answered.
    return Moxitune::MXMediation::IsInterstitialReady();
}

// Checks at once, then every 1.5 seconds, and tells listeners only about changes. The field starts
// false, so the first event comes when a video becomes available.
Engine::Routine ApplicationManager::RewardedVideoPoller() {
    while (true) {
        const bool available = canWatchRewardedVideo();
        if (available != lastRewardedVideoAvailable) {
            // Stored before the event, so a listener that reads the field sees the new value.
            lastRewardedVideoAvailable = available;
            onRewardedVideoAvailabilityChange.Invoke(available);
        }
        co_await Engine::WaitForSeconds(REWARDED_POLL_INTERVAL);
    }
}

// ---------------------------------------------------------------------------- currencies

void ApplicationManager::ChangeCurrency(std::uint64_t (GameDatas::*read)() const, void (GameDatas::*write)(std::uint64_t),
                                        std::uint64_t newValue, const char* designEvent,
                                        Engine::Event<std::uint64_t, std::uint64_t>& notification) {
    // Goes through datas(), so currency changes also reach replaced or detached data.
    GameDatas& stored = datas();
    // Read before the write, because listeners receive both the old and the new balance.
    const std::uint64_t oldValue = (stored.*read)();
    (stored.*write)(newValue);
    SaveGameDatasNow();
    Moxitune::MXAnalytics::NewDesignEvent(designEvent, 0.0f);
    // The balance is read back rather than passed on, so listeners see what the setter really
    // stored.
    notification.Invoke(oldValue, (stored.*read)());
}

namespace {
// Callers only remove what the balance holds; should one ask for more, the balance stops at 0
// rather than wrapping round to a fortune.
std::uint64_t Without(std::uint64_t balance, std::uint64_t value) {
    if (value > balance)
        Engine::Log::Warning(LOG_PREFIX + "asked to remove " + std::to_string(value) + " from a balance of " +
                             std::to_string(balance) + "; the balance becomes 0");
    // Removing 50 from 30 returns 0, where the plain unsigned subtraction would give
    // 18446744073709551596.
    return value > balance ? 0 : balance - value;
}
} // namespace

void ApplicationManager::AddSoftCurrency(std::uint64_t value) {
    // With a balance of 100, adding 50 makes listeners of onCoinsChange receive 100 and 150.
    ChangeCurrency(&GameDatas::softCurrency, &GameDatas::SetSoftCurrency, datas().softCurrency() + value,
                   "SoftCurrency_in", onCoinsChange);
}

void ApplicationManager::RemoveSoftCurrency(std::uint64_t value) {
    ChangeCurrency(&GameDatas::softCurrency, &GameDatas::SetSoftCurrency, Without(datas().softCurrency(), value),
                   "SoftCurrency_out", onCoinsChange);
}

void ApplicationManager::AddHardCurrency(std::uint64_t value) {
    ChangeCurrency(&GameDatas::hardCurrency, &GameDatas::SetHardCurrency, datas().hardCurrency() + value,
                   "HardCurrency_in", onHardChange);
}

void ApplicationManager::RemoveHardCurrency(std::uint64_t value) {
    // Takes the same path as soft currency, with its own balance, analytics event and listeners.
    ChangeCurrency(&GameDatas::hardCurrency, &GameDatas::SetHardCurrency, Without(datas().hardCurrency(), value),
                   "HardCurrency_out", onHardChange);
}

// ---------------------------------------------------------------------------- culture

std::string ApplicationManager::SystemLanguageName() { return Engine::Locale::SystemLanguageName(); }

void ApplicationManager::CheckCulture(const std::string& systemLanguageName) {
    const auto& cultures = Engine::Locale::SpecificCultures();
    // Matches any part of the English name and takes the first hit, so the order of the culture
    // list decides between countries sharing a language.
    auto firstSpecific = [&](const std::string& languageName) -> const Engine::Locale::Culture* {
        for (const auto& culture : cultures)
            if (culture.englishName.find(languageName) != std::string::npos)
                return &culture;
        return nullptr;
    };
    // An empty name is kept out of the search: it would be found in every culture name and select
    // the first in the list.
    const Engine::Locale::Culture* culture = systemLanguageName.empty() ? nullptr : firstSpecific(systemLanguageName);
    if (!culture)
        culture = firstSpecific("English");
    // Used when the list holds no English culture either, so the identifier is not left empty.
    s_currentCulture = culture ? culture->name : "en_US";
    Engine::Log::Info(LOG_PREFIX + "Culture " + s_currentCulture + " for the language " + systemLanguageName);
}

} // namespace Zibbet
