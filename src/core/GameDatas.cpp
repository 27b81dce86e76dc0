/*
 * Loads the player's progress and preferences, keeps them in memory, and writes them back once
 * something has changed. LoadDatas has to come first, since WriteSaveFile refuses to write
 * progress before it. After that, a setter that changes a value goes through Write to MarkDirty,
 * which asks the application manager for a save, and SaveDatas later does the writing. What
 * ReadSaveFile meets on disk decides the rest of the session: a save it cannot parse is moved
 * aside, while one it cannot open sets m_saveProtected, which blocks writes of the progress file.
 */
#include "core/GameDatas.h"

#include "content/GameAssets.h"
#include "core/ApplicationManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PlayerPrefs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <cstdint>
#include <limits>

namespace Zibbet {

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 24 * 60 * 60;

void SetMixer(const char* parameter, float decibels) { Engine::AudioMixer::SetFloat(parameter, decibels); }

// Linear in decibels, not in amplitude: 0 gives -80 dB, 0.5 gives -40 dB and 1 gives 0 dB. Nothing
// is clamped here, so a volume above 1 would amplify.
float VolumeToDecibels(float volume) { return volume * 80.0f - 80.0f; }

int Size(const std::vector<std::int32_t>& list) { return static_cast<int>(list.size()); }

} // namespace

std::filesystem::path GameDatas::SavePath() { return Engine::DataFolder::Path() / SavedDatas::FILENAME; }

void GameDatas::LoadDatas() {
    m_playerPrefDatas = ReadPreferences();
    SavedDatas loaded = ReadSaveFile();
    m_dataLoaded = true;
    // The update runs on the local copy, so m_savedDatas receives the record only after it has
    // been adjusted to the game config.
    loaded.UpdateSaveDatas(m_config.game);
    m_savedDatas = std::move(loaded);
    // Raised last, so that handlers find both the preferences and the progress in place.
    onLoadComplete.Invoke();
}

void GameDatas::SaveDatas() {
    if (!m_dirty)
        return;
    // WriteSaveFile decides whether m_dirty is cleared. The preferences go out even when the
    // progress file failed or is protected; the flag then stays set and the next call writes both
    // again.
    WriteSaveFile();
    WritePreferences();
}

void GameDatas::MarkDirty() {
    // Set before the request, because SaveDatas returns at once while the flag is clear.
    m_dirty = true;
    ApplicationManager::SaveGameDatas();
}

// Protection is tested first because no write is attempted in that state, so m_lastWriteError
// would not explain it.
std::string GameDatas::unsavedReason() const {
    if (m_saveProtected)
        return SavePath().string() + " could not be opened at start, so it was left untouched";
    return m_lastWriteError.empty() ? "the save was not written" : m_lastWriteError;
}

void GameDatas::LoadSettings() {
    // The setters get the values they already hold, so Write sees no difference; the calls matter
    // for the mixer levels, which are set regardless.
    SetIsSoundActive(m_playerPrefDatas.soundActive);
    SetMusicVolume(m_playerPrefDatas.musicVolume);
    SetSfxVolume(m_playerPrefDatas.sfxVolume);
    m_dirty = false;
}

GameDatas::PlayerPrefDatas GameDatas::ReadPreferences() {
    using Engine::PlayerPrefs;
    PlayerPrefDatas prefs;
    // A key that was never stored leaves the default from PlayerPrefDatas in place. Booleans are
    // kept as integers, and any nonzero value reads as true.
    auto readBool = [](const char* key, bool& field) {
        if (PlayerPrefs::HasKey(key))
            field = PlayerPrefs::GetInt(key, field ? 1 : 0) != 0;
    };
    auto readFloat = [](const char* key, float& field) {
        if (PlayerPrefs::HasKey(key))
            field = PlayerPrefs::GetFloat(key, field);
    };
    readBool(PlayerPrefKey::SoundActive, prefs.soundActive);
    readBool(PlayerPrefKey::VibrationActive, prefs.vibrationActive);
    readFloat(PlayerPrefKey::MusicVolume, prefs.musicVolume);
    readFloat(PlayerPrefKey::SfxVolume, prefs.sfxVolume);
    readBool(PlayerPrefKey::EnableOENotifications, prefs.enableOENotifications);
    readBool(PlayerPrefKey::FirstTimeOEPopup, prefs.firstTimeOEPopup);
    return prefs;
}

void GameDatas::WritePreferences() const {
    using Engine::PlayerPrefs;
    PlayerPrefs::SetInt(PlayerPrefKey::SoundActive, m_playerPrefDatas.soundActive ? 1 : 0);
    PlayerPrefs::SetInt(PlayerPrefKey::VibrationActive, m_playerPrefDatas.vibrationActive ? 1 : 0);
    PlayerPrefs::SetFloat(PlayerPrefKey::MusicVolume, m_playerPrefDatas.musicVolume);
    PlayerPrefs::SetFloat(PlayerPrefKey::SfxVolume, m_playerPrefDatas.sfxVolume);
    PlayerPrefs::SetInt(PlayerPrefKey::FirstTimeOEPopup, m_playerPrefDatas.firstTimeOEPopup ? 1 : 0);
}

GameDatas::SavedDatas GameDatas::ReadSaveFile() {
    const auto path = SavePath();
    Engine::FileIO::ReadFailure failure;
    const auto bytes = Engine::FileIO::ReadBounded(path, MAX_SAVE_BYTES, &failure);
    // No file at all is the normal first start: nothing is logged or protected, and the first save
    // creates the file.
    if (!bytes && failure.missing())
        return SavedDatas{};
    if (!bytes && failure.tooLarge()) {
        // No progress of this game is that large: a broken or planted file, read no further.
        KeepBrokenSaveAside(path, failure.reason);
        return SavedDatas{};
    }
    if (!bytes) {
        // Someone's progress may be in there: play on, but never write over it.
        m_saveProtected = true;
        Engine::Log::Error("GameDatas - the save " + path.string() + " cannot be opened (" + failure.reason +
                           "); playing on new data that will not be saved, and the file is left untouched");
        return SavedDatas{};
    }
    std::string reason;
    // On failure FromSaveFile fills reason, which ends up in the log line about the file being
    // moved aside.
    if (auto loaded = SavedDatas::FromSaveFile(*bytes, &reason))
        return std::move(*loaded);
    KeepBrokenSaveAside(path, reason);
    return SavedDatas{};
}

// Renames an unreadable save to a name stamped with the UTC time, so that the next write cannot
// replace it, then prunes older copies. If the rename fails, the file is still in the way, so the
// session becomes protected instead.
void GameDatas::KeepBrokenSaveAside(const std::filesystem::path& path, const std::string& reason) {
    const std::time_t now = ApplicationManager::utcTime();
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::error_code error;
    // Names sort by time; saves broken within one second are numbered after it.
    const std::string prefix = path.filename().string() + BROKEN_SUFFIX;
    // Splits a name into its stamp and its number within that second. The stamp contains no dash,
    // so the first dash starts the number, and a name without one counts as 1. Comparing numbers
    // rather than text puts "-10" after "-9". The name must start with prefix, which the directory
    // scan below ensures.
    auto order = [&prefix](const std::filesystem::path& file) {
        const std::string rest = file.filename().string().substr(prefix.size());
        const auto dash = rest.find('-');
        return std::make_pair(rest.substr(0, dash), dash == std::string::npos ? 1 : std::atoi(rest.c_str() + dash + 1));
    };
    std::vector<std::filesystem::path> broken;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error))
        if (entry.path().filename().string().starts_with(prefix))
            broken.push_back(entry.path());
    std::sort(broken.begin(), broken.end(), [&](const auto& a, const auto& b) { return order(a) < order(b); });
    // Finds the highest number already used for this second. With no match copy stays 0 and the
    // name gets no number; one plain match gives 1, so the new file ends in "-2", and the one
    // after that in "-3".
    int copy = 0;
    for (const auto& file : broken)
        if (order(file).first == stamp)
            copy = std::max(copy, order(file).second);
    const std::filesystem::path aside =
        path.string() + BROKEN_SUFFIX + stamp + (copy == 0 ? "" : "-" + std::to_string(copy + 1));

    std::filesystem::rename(path, aside, error);
    if (error) {
        m_saveProtected = true;
        Engine::Log::Error("GameDatas - the save " + path.string() + " cannot be read (" + reason +
                           ") nor moved aside (" + error.message() +
                           "); playing on new data that will not be saved, and the file is left untouched");
        return;
    }
    Engine::Log::Warning("GameDatas - the save could not be read (" + reason + "); kept it as " + aside.string() +
                         " and starting with new data");
    // Only the newest few broken saves stay.
    broken.push_back(aside);
    // The list runs from oldest to newest with the new file last, so removal starts at the front.
    // With 6 entries and 5 kept, only index 0 satisfies i + 5 < 6. A failed removal is ignored.
    for (std::size_t i = 0; i + BROKEN_SAVES_KEPT < broken.size(); ++i)
        std::filesystem::remove(broken[i], error);
}

void GameDatas::WriteSaveFile() {
    // Before loading, m_savedDatas holds only defaults, and writing them would replace the real
    // progress. The request is dropped, not postponed.
    if (!m_dataLoaded) {
        m_dirty = false;
        return;
    }
    if (m_saveProtected)
        return; // the progress stays due: it is not on disk
    // Written beside the old file and renamed over it: a crash mid-write keeps the previous save.
    std::string error;
    if (Engine::FileIO::WriteAtomic(SavePath(), m_savedDatas.ToSaveFile(), &error)) {
        m_dirty = false;
        // Succeeded returns how many attempts had failed before this one, so an ordinary save,
        // with 0, logs nothing.
        if (const int failures = m_writeRetry.Succeeded())
            Engine::Log::Info("GameDatas - the save file is written again after " + std::to_string(failures) +
                              " failed attempts");
        return;
    }
    // A failed write keeps the data due and is retried later; one line says so, not one per try.
    m_lastWriteError = error;
    if (m_writeRetry.Failed(0.0))
        Engine::Log::Error("GameDatas - the save file could not be written (" + error +
                           "); progress stays in memory and saving is retried");
}

void GameDatas::SetIsSoundActive(bool value) {
    Write(m_playerPrefDatas.soundActive, value);
    // Muting uses a mixer parameter of its own, so the music and effects volumes survive and
    // return when sound is switched on again.
    SetMixer("Master", value ? 0.0f : -80.0f);
}

void GameDatas::SetMusicVolume(float value) {
    Write(m_playerPrefDatas.musicVolume, value);
    SetMixer("Music", VolumeToDecibels(value));
}

void GameDatas::SetSfxVolume(float value) {
    Write(m_playerPrefDatas.sfxVolume, value);
    SetMixer("Sfx", VolumeToDecibels(value));
}

std::chrono::system_clock::time_point GameDatas::lastDailyGiftDate() const {
    return ApplicationManager::ConvertTimeStampToDateTime(m_savedDatas.lastDailyGiftDate);
}

// Restarts the wait: hasDailyGiftAvailable turns true again 86400 seconds after this moment.
void GameDatas::UpdateLastDailyGiftDate() { Write(m_savedDatas.lastDailyGiftDate, ApplicationManager::utcTime()); }

void GameDatas::MendFutureTimes(std::uint32_t now) {
    // Changes a field only when it lies past latest; a value equal to latest stays. The repair
    // goes through Write, so it is also due for saving.
    const auto mend = [this](const char* name, std::uint32_t& field, std::uint64_t latest, std::uint32_t value) {
        if (field <= latest)
            return;
        Engine::Log::Warning(std::string("GameDatas - ") + name + " " + std::to_string(field) +
                             " lies beyond what the clock allows (" + std::to_string(latest) +
                             "), a clock once set ahead; using " + std::to_string(value));
        Write(field, value);
    };
    // Summed in 64 bits, because a 32-bit sum could wrap to a small number and make valid times
    // look too late.
    const std::uint64_t tomorrow = std::uint64_t{now} + SECONDS_PER_DAY;
    mend("lastDailyGiftDate", m_savedDatas.lastDailyGiftDate, tomorrow, now);
    mend("lastDailyVIPGiftDate", m_savedDatas.lastDailyVIPGiftDate, tomorrow, now);
    mend("lastWeeklyVIPGiftDate", m_savedDatas.lastWeeklyVIPGiftDate, tomorrow, now);
    const std::uint64_t fullCooldown = std::uint64_t{now} + m_config.game.tournamentCoolDown;
    // The cooldown fields are treated as end times, not durations, and hold 32 bits, so the
    // replacement is capped to fit.
    const auto cooldownEnd = static_cast<std::uint32_t>(std::min<std::uint64_t>(fullCooldown, UINT32_MAX));
    mend("tournamentUSACooldownRemainingTime", m_savedDatas.tournamentUSACooldownRemainingTime, fullCooldown,
         cooldownEnd);
    mend("tournamentInternationalCooldownRemainingTime", m_savedDatas.tournamentInternationalCooldownRemainingTime,
         fullCooldown, cooldownEnd);
}

bool GameDatas::hasDailyGiftAvailable() const {
    // Signed subtraction keeps a gift date in the future negative instead of wrapping to a huge
    // elapsed time. 86399 seconds divide to 0 days and give no gift, 86400 give 1, and a negative
    // result never passes the test.
    const std::int64_t elapsed =
        static_cast<std::int64_t>(ApplicationManager::utcTime()) - static_cast<std::int64_t>(m_savedDatas.lastDailyGiftDate);
    return elapsed / SECONDS_PER_DAY > 0; // whole days, truncated toward zero
}

float GameDatas::WinRate() const {
    const std::uint64_t played = m_savedDatas.gameWonCount + m_savedDatas.gameLostCount;
    // With no games played the divisor becomes 1 and the rate is 0. One win in 8 games gives 12.5,
    // which rounds to 12, while 3 in 8 give 37.5, which rounds to 38.
    const float rate = static_cast<float>(m_savedDatas.gameWonCount) / static_cast<float>(played == 0 ? 1 : played) * 100.0f;
    return std::nearbyint(rate); // the default rounding mode: ties to even
}

// Turns what is still missing into a rank, where 1 is the best. A missing level weighs 4, an item
// 1, a federation 8 and a nation 16, each times v, and the sum is raised to the fourth power. With
// v = 1, two levels to go and everything else complete, b is 8 and the rank 4096.
std::uint64_t GameDatas::playerWorldRank() const {
    const CatalogueSizes sizes = ApplicationManager::assets().Sizes();
    const float v = m_config.game.baseWorldRankIncrementValue;
    // Levels past 100 count as none to go, so they cannot offset other missing content.
    const float levelsToGo = static_cast<float>(std::max(0, 100 - m_savedDatas.totalLevelDoneCount));
    const float b = 4.0f * v * levelsToGo + v * static_cast<float>(sizes.bags - Size(m_savedDatas.unlockedBags)) +
                    v * static_cast<float>(sizes.boards - Size(m_savedDatas.unlockedBoards)) +
                    v * static_cast<float>(sizes.characters - Size(m_savedDatas.unlockedCharacters)) +
                    v * static_cast<float>(sizes.fxs - Size(m_savedDatas.unlockedFxs)) +
                    8.0f * v * static_cast<float>(sizes.federations - Size(m_savedDatas.federationDefeated)) +
                    16.0f * v * static_cast<float>(sizes.nations - Size(m_savedDatas.nationsDefeated));
    if (b <= 0.0f)
        return 1;
    const float rank = std::pow(b, 4.0f);
    // A float cannot hold the largest 64-bit integer and rounds it up to 2^64. The >= test
    // therefore catches every rank the cast could not represent, where converting would be
    // undefined.
    constexpr float LIMIT = static_cast<float>(std::numeric_limits<std::uint64_t>::max());
    return rank >= LIMIT ? std::numeric_limits<std::uint64_t>::max() : static_cast<std::uint64_t>(rank);
}

std::int32_t GameDatas::contentUnlockedCount() const {
    // One entry in each of the four lists counts as 0. Lists of 3, 1, 2 and 1 give 7 - 4 = 3.
    return Size(m_savedDatas.unlockedBags) + Size(m_savedDatas.unlockedBoards) + Size(m_savedDatas.unlockedCharacters) +
           Size(m_savedDatas.unlockedFxs) - 4;
}

// Returns the position of the first mission not cleared: true, true, false gives 2. An empty or
// fully cleared list gives 0, the same as when the first mission is open, so the index alone does
// not tell these apart.
std::int32_t GameDatas::CurrentMissionIndex(const std::vector<bool>& clears) {
    const auto firstOpen = std::find(clears.begin(), clears.end(), false);
    return firstOpen == clears.end() ? 0 : static_cast<std::int32_t>(firstOpen - clears.begin());
}

} // namespace Zibbet
