#pragma once

#include "engine/core/Event.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Zibbet {

// The authored tuning of the game. Its cohort fields are overwritten once per process by the
// publisher's remote configuration; until then the configuration is not initialised.
class GameConfig {
public:
    struct ApplicationConfig {
        std::string version = "1.0";
        std::int32_t targetFrameRate = 60;
        std::int32_t splashScreenDuration = 0;
        bool enableRemoteSettings = false;
        bool enableAds = false;
        bool enableOfflineEarning = false;
        std::string amplitudeAPIKey;
        std::int32_t dailyReward = 0;
    };

    struct AdsSettings {
        enum class Banner : std::int32_t { None = 0, Bottom = 1, Top = 2 };

        std::int32_t lifetimeCollectBeforeInterstitial = 1;
        float delayBetweenInterstitials = 0.0f;
        float delayFirstInterstitial = 0.0f;
        Banner banner = Banner::None;
        bool useSmartBanner = false;
        std::string interstitialTestAdUnit;
        std::string rewardedVideoTestAdUnit;
        bool isFirstInterstitial = false;
        std::int32_t audioAds = 0;
        std::int32_t odeeoLaunchRules = 0;
    };

    // Relative weights of the opponent's throw qualities, in ThrowType order (Bad, Good, VeryGood, Perfect).
    struct DifficultyDatas {
        std::vector<std::int32_t> throwChance;
    };

    struct GameSettings {
        glm::vec2 searchDelayRnd{0.0f, 0.0f};
        float fadeTransitionDuration = 0.5f;
        float timeToTutorial = 2.0f;
        float loseItBtnDelay = 3.0f;
        std::vector<float> nationsZoomLvls;
        std::vector<glm::vec2> nationsZoomOffsets;
        std::vector<DifficultyDatas> DifficultyDatasArray;
        std::int32_t letWinCount = 3;
        std::int32_t softCurrencyGain = 0;
        std::int32_t softCurrencyGainOnTournament = 0;
        std::int32_t softCurrencyGainOnLose = 0;
        std::int32_t bonusLevelSoftCurrencyGain = 0;
        std::int32_t classicRankGain = 1;
        std::int32_t tournamentRankGain = 3;
        float baseWorldRankIncrementValue = 0.16f;
        std::vector<std::int32_t> gameWonMissionGoalArray;
        std::vector<std::int32_t> throwCountMissionGoalArray;
        std::vector<std::int32_t> cornholeCountMissionGoalArray;
        std::vector<std::int32_t> totalScoreMissionGoalArray;
        std::vector<std::int32_t> tournamentDoneCountMissionGoalArray;
        std::vector<std::int32_t> contentUnlockedCountMissionGoalArray;
        std::int32_t rankToUnlockTournament = 8;
        std::int32_t rankToUnlockInternationalTournament = 20;
        std::uint32_t tournamentCoolDown = 28800;
        std::int32_t firstBuyPrice = 100;
        std::int32_t classicBuyPrice = 500;
        std::int32_t bonusLevelCornHoleScore = 0;
        std::vector<float> scoreDistanceArray;
        std::vector<std::int32_t> scoreArray;
        glm::vec2 debugThrow{0.0f, 0.0f};
        std::int32_t cohortGameplayType = 0;
        std::int32_t cohortThreeBags = 0;
        std::int32_t cohortControlType = 0;
        std::int32_t cohortBoardSize = 0;
        std::int32_t cohortOpponentSpeed = 0;
        std::int32_t cohortHighestDifficulty = 0;
        std::int32_t cohortSocialButtons = 0;
        bool useAPS = false;
        bool showCrossPromo = false;
        std::string CrossPromo;
        bool isGamePlayState = false;
        std::int32_t christmasEvent = 0;
        std::int32_t adjustPV = 0;
        std::int32_t lowerRankTournament = 0;
        std::int32_t appReview = 0;

        // Bags each player throws in a match.
        std::int32_t throwCount() const { return cohortThreeBags == 0 ? 4 : 3; }
        // Min and max seconds the opponent waits before a throw.
        glm::vec2 botThrowDelayRnd() const {
            return cohortOpponentSpeed == 0 ? glm::vec2(1.0f, 1.5f) : glm::vec2(0.25f, 0.7f);
        }
        // Pause between two throws, in seconds.
        float timeBetweenThrow() const { return cohortOpponentSpeed == 0 ? 0.5f : 0.2f; }
    };

    ApplicationConfig application;
    AdsSettings ads;
    GameSettings game;

    bool isInitialized = false;
    Engine::Event<> onInitialized;

    GameConfig() = default;
    ~GameConfig();
    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;

    // The authored configuration: a JSON object with "application", "ads" and "game" members.
    // Missing or mistyped members keep their defaults (each one logged); false if the file is unusable.
    bool LoadAuthored(const std::filesystem::path& path);
    bool ApplyAuthoredJson(const std::string& text);

    // Starts waiting for the remote values (the name is the one every caller knows).
    void Inititialize();
    // Applies the remote values the first time it is called in a process; later calls change nothing.
    void OnRemoteSettingsUpdate();

    // The 16 remote keys in the order they are read.
    static const std::vector<std::string>& RemoteKeys();

    static constexpr const char* AUTHORED_FILENAME = "config/GameConfig.json";

private:
    void ReadRemoteValues();

    // Both notifications outlive the configuration; these end with it.
    Engine::Subscription m_remoteConfigListener;
    Engine::Subscription m_engineRemoteListener;
};

} // namespace Zibbet
