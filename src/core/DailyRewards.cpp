#include "core/DailyRewards.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ProceduralSprites.h"
#include "publisher/notifications/MXNotification.h"
#include "publisher/notifications/NotificationMX.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace Zibbet {

using namespace std::chrono;
using Engine::PlayerPrefs;

namespace {
constexpr int COIN_SPRITE_SIZE = 128;
const Reward NO_REWARD{};
} // namespace

std::vector<Reward> DailyRewards::DefaultRewards() {
    const auto coin = Engine::UI::ProceduralSprites::Coin(COIN_SPRITE_SIZE);
    return {{"SKIN", 0, nullptr},    {"COINS", 200, coin}, {"BOARD", 0, nullptr},
            {"BAG", 0, nullptr},     {"COINS", 500, coin}, {"VIP GIFT", 0, nullptr},
            {"COINS", 1000, coin}};
}

bool DailyRewards::LoadAuthored(const std::filesystem::path& path) {
    const auto text = Engine::FileIO::ReadAll(path);
    if (!text) {
        Engine::Log::Error("DailyRewards - cannot read " + path.string() + "; using the built-in calendar");
        return false;
    }
    return ApplyAuthoredJson(*text);
}

bool DailyRewards::ApplyAuthoredJson(const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("rewards") || !json["rewards"].is_array() || json["rewards"].empty()) {
        Engine::Log::Error("DailyRewards - the authored calendar has no list of rewards; using the built-in calendar");
        return false;
    }
    std::vector<Reward> read;
    const auto coin = Engine::UI::ProceduralSprites::Coin(COIN_SPRITE_SIZE);
    for (const auto& day : json["rewards"]) {
        if (!day.is_object() || !day.value("unit", nlohmann::json()).is_string() ||
            !day.value("reward", nlohmann::json()).is_number_integer()) {
            Engine::Log::Error("DailyRewards - day " + std::to_string(read.size() + 1) +
                               " of the authored calendar is malformed; using the built-in calendar");
            return false;
        }
        Reward reward{day["unit"].get<std::string>(), day["reward"].get<int>(), nullptr};
        if (reward.reward >= 1)
            reward.sprite = coin;
        read.push_back(std::move(reward));
    }
    rewards = std::move(read);
    if (json.contains("keepOpen") && json["keepOpen"].is_boolean())
        keepOpen = json["keepOpen"].get<bool>();
    if (json.contains("popupTriggeredKey") && json["popupTriggeredKey"].is_string() &&
        !json["popupTriggeredKey"].get<std::string>().empty())
        POPUP_TRIGGERED = json["popupTriggeredKey"].get<std::string>();
    if (json.contains("notificationTime") && json["notificationTime"].is_string()) {
        const std::string time = json["notificationTime"].get<std::string>();
        if (ParseTimeOfDay(time))
            notificationTime = time;
        else
            Engine::Log::Error("DailyRewards - the reminder time \"" + time + "\" is not a time of day; keeping " +
                               notificationTime);
    }
    return true;
}

void DailyRewards::Awake() {
    if (rewards.empty() && !LoadAuthored(Engine::AssetsFolder::Path() / AUTHORED_FILENAME))
        rewards = DefaultRewards();
}

void DailyRewards::OnEnable() {
    ApplicationManager::config().onInitialized.Add(this, &DailyRewards::Initialize);
}

// A calendar made after the configuration is ready starts on its first frame, once the screen
// on the same object listens.
void DailyRewards::Start() {
    if (ApplicationManager::config().isInitialized && !isInitialized)
        Initialize();
}

void DailyRewards::OnDisable() { ApplicationManager::config().onInitialized.Remove(this, &DailyRewards::Initialize); }

void DailyRewards::Initialize() {
    if (ApplicationManager::config().application.dailyReward == 0)
        return;
    InitializeDate();
    CheckRewards();
    onInitialize.Invoke();
}

std::string DailyRewards::DateText(year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::optional<year_month_day> DailyRewards::ParseDate(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d-%u-%u%c", &y, &m, &d, &rest) != 3)
        return std::nullopt;
    const year_month_day date{year{y}, month{m}, day{d}};
    if (!date.ok())
        return std::nullopt;
    return date;
}

bool DailyRewards::isRewardAvailable() const {
    const std::string key = Key(LAST_REWARD_DATE);
    if (!PlayerPrefs::HasKey(key))
        return true;
    const auto stored = ParseDate(PlayerPrefs::GetString(key));
    if (!stored) {
        // An unreadable date must not keep the player from the calendar for good.
        Engine::Log::Warning("DailyRewards - the last claim date \"" + PlayerPrefs::GetString(key) +
                             "\" is unreadable; a reward is due");
        return true;
    }
    // A clock moved back leaves the stored date ahead: nothing is due until the clock passes it.
    return sys_days{Today()} > sys_days{*stored};
}

void DailyRewards::CheckRewards() {
    lastReward = std::clamp(PlayerPrefs::GetInt(Key(LAST_REWARD), 0), 0, dayCount());
    if (!isRewardAvailable()) {
        availableReward = 0;
        if (lastReward == dayCount()) {
            lastReward = 0;
            PlayerPrefs::SetInt(Key(LAST_REWARD), lastReward);
        }
        return;
    }
    // After the last day the next due day starts a new run.
    availableReward = lastReward >= dayCount() ? 1 : lastReward + 1;
    if (lastReward >= dayCount())
        lastReward = 0;
}

const Reward& DailyRewards::GetReward(int day) const {
    return day >= 1 && day <= dayCount() ? rewards[static_cast<std::size_t>(day - 1)] : NO_REWARD;
}

void DailyRewards::ClaimPrize() {
    if (availableReward > 0) {
        const int day = availableReward;
        onClaimPrize.Invoke(day);
        Engine::Log::Info("DailyRewards - day " + std::to_string(day) + " claimed: " + GetReward(day).unit);
        PlayerPrefs::SetInt(Key(LAST_REWARD), day);
        PlayerPrefs::SetInt(POPUP_TRIGGERED, 0);
        StoreLastRewardDate(Today());
        // The prize first, then the claim: a kill between the two writes leaves the prize kept
        // (never lost); both files are written now rather than at the next deferred save.
        ApplicationManager::datas().SaveDatas();
        PlayerPrefs::Save();
        if (ApplicationManager::config().application.dailyReward == 1)
            SendNotification();
    } else {
        Engine::Log::Error("Error! The player is trying to claim the same reward twice.");
    }
    CheckRewards();
}

void DailyRewards::Reset() {
    PlayerPrefs::DeleteKey(Key(LAST_REWARD));
    PlayerPrefs::DeleteKey(Key(LAST_REWARD_DATE));
}

void DailyRewards::StoreLastRewardDate(year_month_day date) { PlayerPrefs::SetString(Key(LAST_REWARD_DATE), DateText(date)); }

void DailyRewards::StoreYesterdayAsLastRewardDate() {
    StoreLastRewardDate(year_month_day{sys_days{Today()} - days{1}});
}

std::optional<seconds> DailyRewards::ParseTimeOfDay(const std::string& text) {
    unsigned h = 0, m = 0, s = 0;
    char rest = 0;
    const int read = std::sscanf(text.c_str(), "%u:%u:%u%c", &h, &m, &s, &rest);
    if ((read != 2 && read != 3) || h > 23 || m > 59 || s > 59)
        return std::nullopt;
    return hours{h} + minutes{m} + seconds{s};
}

std::array<std::int64_t, 4> DailyRewards::ReminderDelays(seconds timeOfDay, seconds notifyAt) {
    // Today at the reminder time, counted from now, one day further: between a few seconds and
    // two days ahead, so a claim made before the reminder time is not reminded of the same day.
    const seconds first = notifyAt - timeOfDay + hours{24};
    std::array<std::int64_t, 4> delays{};
    for (std::size_t i = 0; i < delays.size(); ++i)
        delays[i] = (first + hours{24} * static_cast<int>(i)).count();
    return delays;
}

void DailyRewards::SendNotification() {
    const auto notifyAt = ParseTimeOfDay(notificationTime).value_or(*ParseTimeOfDay(DEFAULT_NOTIFICATION_TIME));
    const sys_seconds now = LocalNow();
    const seconds timeOfDay = now - floor<days>(now);
    const auto delays = ReminderDelays(timeOfDay, notifyAt);
    for (int id : NOTIFICATION_IDS)
        Moxitune::MXNotification::RemoveNotification(id);
    for (std::size_t i = 0; i < delays.size(); ++i) {
        NotificationMX notification;
        notification.title = NOTIFICATION_TITLE;
        notification.body = NOTIFICATION_TEXT;
        notification.id = NOTIFICATION_IDS[i];
        notification.hours = static_cast<int>(delays[i] / 3600);
        notification.minutes = static_cast<int>(delays[i] / 60 % 60);
        notification.seconds = static_cast<int>(delays[i] % 60);
        Engine::Log::Info("DailyRewards - reminder " + std::to_string(notification.id) + " in " +
                          std::to_string(notification.hours) + " h " + std::to_string(notification.minutes) +
                          " min " + std::to_string(notification.seconds) + " s");
        notification.sendNotification();
    }
}

} // namespace Zibbet
