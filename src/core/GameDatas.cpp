#include "core/GameDatas.h"

#include "core/ApplicationHooks.h"
#include "core/ApplicationManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PlayerPrefs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zibbet {

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 24 * 60 * 60;

void SetMixer(const char* parameter, float decibels) { Engine::AudioMixer::SetFloat(parameter, decibels); }

float VolumeToDecibels(float volume) { return volume * 80.0f - 80.0f; }

int Size(const std::vector<std::int32_t>& list) { return static_cast<int>(list.size()); }

} // namespace

std::filesystem::path GameDatas::SavePath() { return Engine::DataFolder::Path() / SavedDatas::FILENAME; }

void GameDatas::LoadDatas() {
    m_playerPrefDatas = ReadPreferences();
    SavedDatas loaded = ReadSaveFile();
    m_dataLoaded = true;
    loaded.UpdateSaveDatas(m_config.game);
    m_savedDatas = std::move(loaded);
    onLoadComplete.Invoke();
}

void GameDatas::SaveDatas() {
    if (!m_dirty)
        return;
    const bool written = WriteSaveFile();
    WritePreferences();
    // A failed write keeps the data due, so the next deferred, pause or quit save tries again
    // instead of leaving the progress only in memory.
    m_dirty = !written;
}

void GameDatas::LoadSettings() {
    SetIsSoundActive(m_playerPrefDatas.soundActive);
    SetMusicVolume(m_playerPrefDatas.musicVolume);
    SetSfxVolume(m_playerPrefDatas.sfxVolume);
    m_dirty = false;
}

GameDatas::PlayerPrefDatas GameDatas::ReadPreferences() {
    using Engine::PlayerPrefs;
    PlayerPrefDatas prefs;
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
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return SavedDatas{};
    std::string reason = "the file cannot be read";
    if (const auto bytes = Engine::FileIO::ReadAll(path))
        if (auto loaded = SavedDatas::FromSaveFile(*bytes, &reason))
            return std::move(*loaded);
    Engine::Log::Warning("GameDatas - discarding unreadable save " + path.string() + " (" + reason +
                         "); starting with new data");
    std::filesystem::remove(path, error);
    return SavedDatas{};
}

bool GameDatas::WriteSaveFile() const {
    if (!m_dataLoaded)
        return true;
    // Written beside the old file and renamed over it: a crash mid-write keeps the previous save.
    if (Engine::FileIO::WriteAtomic(SavePath(), m_savedDatas.ToSaveFile()))
        return true;
    Engine::Log::Error("GameDatas - the save file could not be written; progress stays in memory");
    return false;
}

void GameDatas::SetIsSoundActive(bool value) {
    Write(m_playerPrefDatas.soundActive, value);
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

void GameDatas::UpdateLastDailyGiftDate() { Write(m_savedDatas.lastDailyGiftDate, ApplicationManager::utcTime()); }

bool GameDatas::hasDailyGiftAvailable() const {
    const std::int64_t elapsed =
        static_cast<std::int64_t>(ApplicationManager::utcTime()) - static_cast<std::int64_t>(m_savedDatas.lastDailyGiftDate);
    return elapsed / SECONDS_PER_DAY > 0; // whole days, truncated toward zero
}

float GameDatas::WinRate() const {
    const std::uint64_t played = m_savedDatas.gameWonCount + m_savedDatas.gameLostCount;
    const float rate = static_cast<float>(m_savedDatas.gameWonCount) / static_cast<float>(played == 0 ? 1 : played) * 100.0f;
    return std::nearbyint(rate); // the default rounding mode: ties to even
}

std::uint64_t GameDatas::playerWorldRank() const {
    const CatalogueSizes sizes = ApplicationHooks::catalogueSizes ? ApplicationHooks::catalogueSizes() : CatalogueSizes{};
    const float v = m_config.game.baseWorldRankIncrementValue;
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
    constexpr float LIMIT = static_cast<float>(std::numeric_limits<std::uint64_t>::max());
    return rank >= LIMIT ? std::numeric_limits<std::uint64_t>::max() : static_cast<std::uint64_t>(rank);
}

std::int32_t GameDatas::contentUnlockedCount() const {
    return Size(m_savedDatas.unlockedBags) + Size(m_savedDatas.unlockedBoards) + Size(m_savedDatas.unlockedCharacters) +
           Size(m_savedDatas.unlockedFxs) - 4;
}

std::int32_t GameDatas::CurrentMissionIndex(const std::vector<bool>& clears) {
    const auto firstOpen = std::find(clears.begin(), clears.end(), false);
    return firstOpen == clears.end() ? 0 : static_cast<std::int32_t>(firstOpen - clears.begin());
}

} // namespace Zibbet
