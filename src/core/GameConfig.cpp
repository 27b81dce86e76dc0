/*
 * Fills the game's configuration in two stages. LoadAuthored lays the fields of a JSON file over
 * the built-in defaults, section by section. Inititialize then subscribes to the remote settings,
 * and the first update copies the values of REMOTE_VALUES into the same object and fires
 * onInitialized. The stages share some fields, such as dailyReward and audioAds, where the later
 * write wins, so the authored file has to be applied before an update arrives. isInitialized lets
 * one update through for each call of Inititialize.
 */
#include "core/GameConfig.h"

#include "core/JsonField.h"

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/RemoteSettings.h"
#include "publisher/remoteconfig/MXRemoteConfig.h"

#include <nlohmann/json.hpp>

namespace Zibbet {

namespace {

using Json = nlohmann::json;

// Gives the section called name by reference, so root must outlive the result. A section that is
// absent or of the wrong type becomes a shared empty object, which lets the readers run without a
// check of their own; only the wrong type is logged.
const Json& Member(const Json& root, const char* name) {
    static const Json empty = Json::object();
    const auto it = root.find(name);
    if (it == root.end())
        return empty;
    if (!it->is_object()) {
        Engine::Log::Warning(std::string("GameConfig - \"") + name + "\" is not an object; keeping its defaults");
        return empty;
    }
    return *it;
}

void ReadApplication(const Json& json, GameConfig::ApplicationConfig& application) {
    const std::string context = "GameConfig - application.";
    JsonField::Read(json, "version", application.version, context);
    JsonField::Read(json, "targetFrameRate", application.targetFrameRate, context);
    JsonField::Read(json, "splashScreenDuration", application.splashScreenDuration, context);
    JsonField::Read(json, "enableRemoteSettings", application.enableRemoteSettings, context);
    JsonField::Read(json, "enableAds", application.enableAds, context);
    JsonField::Read(json, "enableOfflineEarning", application.enableOfflineEarning, context);
    JsonField::Read(json, "amplitudeAPIKey", application.amplitudeAPIKey, context);
    // A starting value only: the remote "DailyReward" entry overwrites it on the first update.
    JsonField::Read(json, "dailyReward", application.dailyReward, context);
}

void ReadAds(const Json& json, GameConfig::AdsSettings& ads) {
    const std::string context = "GameConfig - ads.";
    JsonField::Read(json, "lifetimeCollectBeforeInterstitial", ads.lifetimeCollectBeforeInterstitial, context);
    JsonField::Read(json, "delayBetweenInterstitials", ads.delayBetweenInterstitials, context);
    JsonField::Read(json, "delayFirstInterstitial", ads.delayFirstInterstitial, context);
    JsonField::Read(json, "banner", ads.banner, context);
    JsonField::Read(json, "useSmartBanner", ads.useSmartBanner, context);
    JsonField::Read(json, "interstitialTestAdUnit", ads.interstitialTestAdUnit, context);
    JsonField::Read(json, "rewardedVideoTestAdUnit", ads.rewardedVideoTestAdUnit, context);
    JsonField::Read(json, "audioAds", ads.audioAds, context);
    JsonField::Read(json, "odeeoLaunchRules", ads.odeeoLaunchRules, context);
}

// One entry per difficulty: {"throwChance": [bad, good, veryGood, perfect]}.
void ReadDifficulties(const Json& json, std::vector<GameConfig::DifficultyDatas>& difficulties) {
    const auto it = json.find("DifficultyDatasArray");
    if (it == json.end())
        return;
    // Entries are collected aside and moved in only when each one converts, so a single bad entry
    // leaves the whole default list in place instead of a mixture. An empty array passes and
    // empties the list.
    std::vector<GameConfig::DifficultyDatas> read;
    bool valid = it->is_array();
    for (std::size_t index = 0; valid && index < it->size(); ++index) {
        const Json& entry = (*it)[index];
        GameConfig::DifficultyDatas difficulty;
        // contains has to come before the subscript, because operator[] on a const object requires
        // the key to exist. A failed entry is still pushed below, but the loop then stops and the
        // collected list is dropped.
        valid = entry.is_object() && entry.contains("throwChance") &&
                JsonField::Convert(entry["throwChance"], difficulty.throwChance);
        read.push_back(std::move(difficulty));
    }
    if (valid)
        difficulties = std::move(read);
    else
        Engine::Log::Warning("GameConfig - game.DifficultyDatasArray has an unexpected value; keeping its defaults");
}

// The distance bands are read as pairs, nearest first: a band without its points, or one not
// further out than the band before it, would score a bag by the wrong band. Only the sound front
// of the arrays is kept.
void CheckDistanceBands(std::vector<float>& distances, std::vector<std::int32_t>& scores) {
    if (distances.size() != scores.size()) {
        Engine::Log::Error("GameConfig - game.scoreDistanceArray has " + std::to_string(distances.size()) +
                           " bands but game.scoreArray " + std::to_string(scores.size()) + "; only the bands both give are used");
        // With 4 distances and 3 scores both arrays are cut to 3, which keeps every remaining
        // index valid in both for the loop below.
        const std::size_t common = std::min(distances.size(), scores.size());
        distances.resize(common);
        scores.resize(common);
    }
    // Each band must lie strictly beyond the one before it, and the first beyond 0. For distances
    // 0.5, 1.0, 0.8, 2.0 the check fails at index 2, since 0.8 is not above 1.0; both arrays keep
    // their first 2 entries, and 2.0 goes too although it is further out. A first distance of 0
    // leaves no bands at all.
    for (std::size_t i = 0; i < distances.size(); ++i)
        if (!(distances[i] > (i == 0 ? 0.0f : distances[i - 1]))) {
            Engine::Log::Error("GameConfig - game.scoreDistanceArray is not ascending from a positive distance at band " +
                               std::to_string(i) + "; the bands from there on are dropped");
            distances.resize(i);
            scores.resize(i);
            break;
        }
}

void ReadGame(const Json& json, GameConfig::GameSettings& game) {
    const std::string context = "GameConfig - game.";
    JsonField::Read(json, "searchDelayRnd", game.searchDelayRnd, context);
    JsonField::Read(json, "fadeTransitionDuration", game.fadeTransitionDuration, context);
    JsonField::Read(json, "timeToTutorial", game.timeToTutorial, context);
    JsonField::Read(json, "loseItBtnDelay", game.loseItBtnDelay, context);
    JsonField::Read(json, "nationsZoomLvls", game.nationsZoomLvls, context);
    JsonField::Read(json, "nationsZoomOffsets", game.nationsZoomOffsets, context);
    ReadDifficulties(json, game.DifficultyDatasArray);
    JsonField::Read(json, "letWinCount", game.letWinCount, context);
    JsonField::Read(json, "softCurrencyGain", game.softCurrencyGain, context);
    JsonField::Read(json, "softCurrencyGainOnTournament", game.softCurrencyGainOnTournament, context);
    JsonField::Read(json, "softCurrencyGainOnLose", game.softCurrencyGainOnLose, context);
    JsonField::Read(json, "bonusLevelSoftCurrencyGain", game.bonusLevelSoftCurrencyGain, context);
    JsonField::Read(json, "classicRankGain", game.classicRankGain, context);
    JsonField::Read(json, "tournamentRankGain", game.tournamentRankGain, context);
    JsonField::Read(json, "baseWorldRankIncrementValue", game.baseWorldRankIncrementValue, context);
    JsonField::Read(json, "gameWonMissionGoalArray", game.gameWonMissionGoalArray, context);
    JsonField::Read(json, "throwCountMissionGoalArray", game.throwCountMissionGoalArray, context);
    JsonField::Read(json, "cornholeCountMissionGoalArray", game.cornholeCountMissionGoalArray, context);
    JsonField::Read(json, "totalScoreMissionGoalArray", game.totalScoreMissionGoalArray, context);
    JsonField::Read(json, "tournamentDoneCountMissionGoalArray", game.tournamentDoneCountMissionGoalArray, context);
    JsonField::Read(json, "contentUnlockedCountMissionGoalArray", game.contentUnlockedCountMissionGoalArray, context);
    JsonField::Read(json, "rankToUnlockTournament", game.rankToUnlockTournament, context);
    JsonField::Read(json, "rankToUnlockInternationalTournament", game.rankToUnlockInternationalTournament, context);
    JsonField::Read(json, "tournamentCoolDown", game.tournamentCoolDown, context);
    JsonField::Read(json, "firstBuyPrice", game.firstBuyPrice, context);
    JsonField::Read(json, "classicBuyPrice", game.classicBuyPrice, context);
    JsonField::Read(json, "bonusLevelCornHoleScore", game.bonusLevelCornHoleScore, context);
    JsonField::Read(json, "scoreDistanceArray", game.scoreDistanceArray, context);
    JsonField::Read(json, "scoreArray", game.scoreArray, context);
    // Has to follow both reads, since it compares the arrays with each other. It runs whatever the
    // file held, so built-in values left in either array are checked as well.
    CheckDistanceBands(game.scoreDistanceArray, game.scoreArray);
    JsonField::Read(json, "debugThrow", game.debugThrow, context);
}

} // namespace

GameConfig::~GameConfig() = default;

// When the file cannot be read, this returns before a field is touched, so the defaults stay
// whole.
bool GameConfig::LoadAuthored(const std::filesystem::path& path) {
    const auto text = Engine::FileIO::ReadAll(path);
    if (!text) {
        Engine::Log::Error("GameConfig - cannot read " + path.string() + "; using the built-in defaults");
        return false;
    }
    return ApplyAuthoredJson(*text);
}

bool GameConfig::ApplyAuthoredJson(const std::string& text) {
    // The last argument turns parse exceptions off: broken text yields a discarded value, which is
    // not an object, so the one test below catches both bad syntax and a root of another type.
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) {
        Engine::Log::Error("GameConfig - the authored configuration is not a JSON object; using the built-in defaults");
        return false;
    }
    // The sections are independent: a missing or malformed one does not hold back the others, and
    // the result is still true, even for an empty object. The readers use references into json,
    // which lives until the function returns.
    ReadApplication(Member(json, "application"), application);
    ReadAds(Member(json, "ads"), ads);
    ReadGame(Member(json, "game"), game);
    return true;
}

namespace {

// The remote values in the order they are read, each with where it goes.
struct RemoteValue {
    const char* key;
    // A plain function pointer, which the lambdas below convert to because they capture nothing;
    // the target object is passed in on each call.
    void (*apply)(GameConfig& config, int value);
};

// RemoteKeys and ReadRemoteValues both walk this table, so one new row adds a value to the key
// list and to the update together.
const RemoteValue REMOTE_VALUES[] = {
    {"GameplayType", [](GameConfig& c, int v) { c.game.cohortGameplayType = v; }},
    {"ThreeBags", [](GameConfig& c, int v) { c.game.cohortThreeBags = v; }},
    {"ControlType2", [](GameConfig& c, int v) { c.game.cohortControlType = v; }},
    {"BoardSize", [](GameConfig& c, int v) { c.game.cohortBoardSize = v; }},
    {"OpponentSpeed", [](GameConfig& c, int v) { c.game.cohortOpponentSpeed = v; }},
    {"HighestDifficulty", [](GameConfig& c, int v) { c.game.cohortHighestDifficulty = v; }},
    {"SocialButtons", [](GameConfig& c, int v) { c.game.cohortSocialButtons = v; }},
    {"CrossPromo",
     [](GameConfig& c, int v) {
         // The number is kept as text and the flag is derived from that text: 1 becomes "1" and
         // shows the promotion, while 0 or 2 hides it.
         c.game.CrossPromo = std::to_string(v);
         c.game.showCrossPromo = c.game.CrossPromo == "1";
     }},
    {"APSActivated", [](GameConfig& c, int v) { c.game.useAPS = v == 1; }},
    {"AudioAds", [](GameConfig& c, int v) { c.ads.audioAds = v; }},
    {"OdeeoLaunchRules", [](GameConfig& c, int v) { c.ads.odeeoLaunchRules = v; }},
    {"AdjustPV", [](GameConfig& c, int v) { c.game.adjustPV = v; }},
    {"ChristmasEvent", [](GameConfig& c, int v) { c.game.christmasEvent = v; }},
    {"lowerRankTournament", [](GameConfig& c, int v) { c.game.lowerRankTournament = v; }},
    {"AppReview", [](GameConfig& c, int v) { c.game.appReview = v; }},
    {"DailyReward", [](GameConfig& c, int v) { c.application.dailyReward = v; }},
};

} // namespace

const std::vector<std::string>& GameConfig::RemoteKeys() {
    // Built on the first call and kept for the rest of the program, so callers may hold the
    // reference. The keys stand in table order.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (const auto& remote : REMOTE_VALUES)
            all.emplace_back(remote.key);
        return all;
    }();
    return keys;
}

void GameConfig::Inititialize() {
    // Cleared before subscribing, so that the next update is accepted even when this object was
    // initialized before.
    isInitialized = false;
    m_remoteConfigListener =
        Moxitune::MXRemoteConfig::Callbacks().OnInitialized.Add([this](bool) { OnRemoteSettingsUpdate(); });
    // Depends on the authored enableRemoteSettings, so the file must be applied first. The
    // active() test keeps a repeated call from subscribing twice. Both sources lead to the same
    // handler, and whichever reports first does the work.
    if (application.enableRemoteSettings && !m_engineRemoteListener.active())
        m_engineRemoteListener = Engine::RemoteSettings::OnUpdated.Add([this] { OnRemoteSettingsUpdate(); });
}

void GameConfig::OnRemoteSettingsUpdate() {
    Engine::Log::Info("odeeo param = " + std::to_string(ads.audioAds));
    // With two sources, a second report is expected; it must neither overwrite values already in
    // use nor announce the configuration again.
    if (isInitialized)
        return;
    // Set ahead of the listeners, so that one which tests the flag sees a ready configuration and
    // one which causes another update does not start this again.
    isInitialized = true;
    // The values must be in before onInitialized fires, because listeners use them at once:
    // DailyRewards::Initialize returns early when dailyReward is 0.
    ReadRemoteValues();
    Engine::Log::Info("GameConfig - OnRemoteSettingsUpdate()");
    onInitialized.Invoke();
    // Listeners are told once and then dropped. Code that subscribes after this point has to test
    // isInitialized itself, as DailyRewards::Start does.
    onInitialized.RemoveAll();
    // Logged before and after the read, so the log shows the authored number next to the remote
    // one.
    Engine::Log::Info("odeeo param = " + std::to_string(ads.audioAds));
}

void GameConfig::ReadRemoteValues() {
    // Each result is written without comparing it to the present value, so a 0 replaces an
    // authored setting just as any other number does.
    for (const auto& remote : REMOTE_VALUES)
        remote.apply(*this, Moxitune::MXRemoteConfig::GetIntValue(remote.key));
}

} // namespace Zibbet
