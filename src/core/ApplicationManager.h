#pragma once

#include "core/GameConfig.h"
#include "core/GameDatas.h"
#include "core/Singleton.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Zibbet {

class GameAssets;

// The one application-wide object: it survives every scene change, holds the configuration, the
// asset catalogue and the player data, runs the start-up sequence, schedules saving, keeps the UTC
// day bookkeeping, answers whether a rewarded video may be shown and owns the currency operations.
class ApplicationManager : public Singleton<ApplicationManager> {
public:
    using Seconds = std::chrono::seconds;

    // Authored reference, filled by the scene before the manager wakes. The configuration is read
    // from the assets folder when the manager wakes.
    GameAssets* m_gameAssets = nullptr;

    bool lastRewardedVideoAvailable = false;

    ApplicationManager();
    ~ApplicationManager() override;

    // Static access for every part of the game: the one way to the process-wide services. Before
    // a manager exists the answers are defaults (and the built-in minimum catalogue).
    static ApplicationManager* singleton() { return Instance(); }
    static bool isInitialized() { return Instance() != nullptr; }
    static GameDatas& datas();
    static GameConfig& config();
    static GameAssets& assets();
    // Tests and tools that run without a manager put their own services in its place; a null keeps
    // the current one. Everything that asks the manager then sees them, screens and match alike.
    static void UseServices(GameDatas* datas, GameConfig* config, GameAssets* assets);
    static void ClearServices();
    static Engine::Component* currentSceneManager() { return s_currentSceneManager.get(); }
    static void SetCurrentSceneManager(Engine::Component* current) { s_currentSceneManager = current; }
    // The ICU identifier of the culture numbers are formatted in, like "fr_BE".
    static const std::string& currentCulture() { return s_currentCulture; }
    static const std::string& applicationVersion() { return config().application.version; }

    // The clock: whole UTC seconds since 1970-01-01T00:00:00.
    static std::uint32_t utcTime();
    static std::chrono::system_clock::time_point ConvertTimeStampToDateTime(std::uint32_t timeStamp);
    // 1-based day of the UTC calendar year.
    static int DayOfYear(std::chrono::system_clock::time_point instant);
    static bool utcInitialized() { return s_utcInitialized; }
    static std::uint32_t utcLaunchTime() { return s_utcLaunchTime; }
    static bool newDay() { return s_newDay; }
    static Seconds timeSinceFirstLaunch() { return s_timeSinceFirstLaunch; }
    static Seconds timeSinceLastAppQuit() { return s_timeSinceLastAppQuit; }

    // Asks for a save 1.5 s from now; every further request restarts the wait. Every change to the
    // saved data asks for it.
    static void SaveGameDatas();
    // Asks for the save with the next update, at most once a frame: what the player earned or paid
    // for (a match booked, coins, an item) does not wait for the changes to pause, so a kill right
    // after costs nothing.
    static void SaveGameDatasNow();
    static float timeBeforeSave() { return s_timeBeforeSave; }
    static void Quit();

    static bool isAdsEnabled() { return config().application.enableAds; }
    static bool canWatchRewardedVideo();

    static void AddSoftCurrency(std::uint64_t value);
    static void RemoveSoftCurrency(std::uint64_t value);
    static void AddHardCurrency(std::uint64_t value);
    static void RemoveHardCurrency(std::uint64_t value);

    static inline Engine::Event<bool> onRewardedVideoAvailabilityChange;
    static inline Engine::Event<> onUTCTimeUpdated;
    static inline Engine::Event<std::uint64_t, std::uint64_t> onCoinsChange;
    static inline Engine::Event<std::uint64_t, std::uint64_t> onHardChange;

    // Picks the first country-bound locale whose English name holds the language name, else the
    // first English one.
    static void CheckCulture(const std::string& systemLanguageName);
    // The device's language by its English name ("French"), from the process locale.
    static std::string SystemLanguageName();

    void CheckAppLaunchTimes();
    void SaveOnLeaving();
    void CheckAppFocusTimes();

    static constexpr float SAVE_DELAY = 1.5f;
    static constexpr float REWARDED_POLL_INTERVAL = 1.5f;
    static constexpr int PLAYTIME_MILESTONE_MINUTES = 15; // the first playtime attribution milestone
    static constexpr const char* PLAYTIME_KEY = "playtime";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void OnLoadComplete();
    Engine::Routine LoadRoutine();
    Engine::Routine RewardedVideoPoller();
    void ApplyFrameRate();
    // The store-rating prompt: its authored conditions, the store page and this launch counted.
    void InitializeRatePrompt();
    static void ChangeCurrency(std::uint64_t (GameDatas::*read)() const, void (GameDatas::*write)(std::uint64_t),
                               std::uint64_t newValue, const char* designEvent,
                               Engine::Event<std::uint64_t, std::uint64_t>& notification);
    static void ResetProcessState();

    std::unique_ptr<GameConfig> m_gameConfig;
    std::unique_ptr<GameDatas> m_gameDatas;

    static inline Engine::Ref<Engine::Component> s_currentSceneManager;
    static inline std::string s_currentCulture;
    static inline float s_timeBeforeSave = 0.0f;
    static inline bool s_saveDueNow = false;
    static inline bool s_utcInitialized = false;
    static inline std::uint32_t s_utcLaunchTime = 0;
    static inline bool s_newDay = false;
    static inline Seconds s_timeSinceFirstLaunch{0};
    static inline Seconds s_timeSinceLastAppQuit{0};
};

} // namespace Zibbet
