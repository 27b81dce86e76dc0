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
#include <sstream>

namespace Zibbet {

using namespace std::chrono;
using Engine::PlayerPrefs;

namespace {
constexpr int COIN_SPRITE_SIZE = 128;
const Reward NO_REWARD{};

// What the save holds once a claim's prize is in, and the claim itself, as one line of text:
// "day date previousDate coins items" ("-" for no previous date).
struct ClaimNote {
    int day = 0;
    std::string date;
    std::string previousDate;
    std::uint64_t softCurrency = 0;
    std::int64_t contentUnlocked = 0;

    std::string Text() const {
        return std::to_string(day) + " " + date + " " + (previousDate.empty() ? "-" : previousDate) + " " +
               std::to_string(softCurrency) + " " + std::to_string(contentUnlocked);
    }
    static std::optional<ClaimNote> Parse(const std::string& text) {
        std::istringstream in(text);
        ClaimNote note;
        std::string rest;
        if (!(in >> note.day >> note.date >> note.previousDate >> note.softCurrency >> note.contentUnlocked) ||
            (in >> rest) || note.day < 1 || !DailyRewards::ParseDate(note.date))
            return std::nullopt;
        if (note.previousDate == "-")
            note.previousDate.clear();
        return note;
    }
};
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
    FinishInterruptedClaim();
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

// A claim day later than tomorrow comes from a clock once set ahead (a start in 2099): honoured,
// it would lock the calendar until then. The next prize is due tomorrow instead.
void DailyRewards::MendFutureDate() {
    const auto stored = ParseDate(PlayerPrefs::GetString(Key(LAST_REWARD_DATE)));
    const year_month_day today = Today();
    if (!stored || sys_days{*stored} <= sys_days{today} + days{1})
        return;
    Engine::Log::Warning("DailyRewards - the last claim date " + DateText(*stored) +
                         " is later than tomorrow, a clock once set ahead; counting it as today");
    StoreLastRewardDate(today);
}

void DailyRewards::CheckRewards() {
    MendFutureDate();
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
        const year_month_day today = Today();
        onClaimPrize.Invoke(day);
        Engine::Log::Info("DailyRewards - day " + std::to_string(day) + " claimed: " + GetReward(day).unit);
        // The prize goes to the save and the day to the preferences, two files. A note of what the
        // save holds with the prize in goes first, so a start after a kill between the writes can
        // tell which one was missed. Both are written now, not at the next deferred save.
        GameDatas& datas = ApplicationManager::datas();
        const ClaimNote note{day, DateText(today), PlayerPrefs::GetString(Key(LAST_REWARD_DATE)), datas.softCurrency(),
                             datas.contentUnlockedCount()};
        PlayerPrefs::SetString(Key(CLAIM_IN_PROGRESS), note.Text());
        PlayerPrefs::Save();
        datas.MarkDirty(); // an item is unlocked in place, which alone would not reach the disk
        datas.SaveDatas();
        PlayerPrefs::SetInt(Key(LAST_REWARD), day);
        PlayerPrefs::SetInt(POPUP_TRIGGERED, 0);
        StoreLastRewardDate(today);
        // While the disk refuses the save, the note stays: the next start judges by what reached it.
        if (!datas.dirty())
            PlayerPrefs::DeleteKey(Key(CLAIM_IN_PROGRESS));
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
    PlayerPrefs::DeleteKey(Key(CLAIM_IN_PROGRESS));
}

void DailyRewards::FinishInterruptedClaim() {
    const std::string key = Key(CLAIM_IN_PROGRESS);
    if (!PlayerPrefs::HasKey(key))
        return;
    const std::string text = PlayerPrefs::GetString(key);
    PlayerPrefs::DeleteKey(key);
    const auto note = ClaimNote::Parse(text);
    const GameDatas& datas = ApplicationManager::datas();
    if (!note) {
        Engine::Log::Warning("DailyRewards - an unreadable note of an interrupted claim (\"" + text + "\") is dropped");
    } else if (datas.softCurrency() == note->softCurrency && datas.contentUnlockedCount() == note->contentUnlocked) {
        // The save holds the prize: the day counts as claimed, so it is never paid twice.
        PlayerPrefs::SetInt(Key(LAST_REWARD), note->day);
        PlayerPrefs::SetString(Key(LAST_REWARD_DATE), note->date);
        PlayerPrefs::SetInt(POPUP_TRIGGERED, 0);
        Engine::Log::Warning("DailyRewards - the claim of day " + std::to_string(note->day) +
                             " was cut short after its prize was saved; the day is recorded as claimed");
    } else {
        // The prize never reached the save: the preferences go back to the day before the claim.
        const int previous = note->day - 1;
        if (PlayerPrefs::GetInt(Key(LAST_REWARD), 0) == note->day &&
            PlayerPrefs::GetString(Key(LAST_REWARD_DATE)) == note->date) {
            PlayerPrefs::SetInt(Key(LAST_REWARD), previous);
            PlayerPrefs::SetString(Key(LAST_REWARD_DATE), note->previousDate);
            if (note->previousDate.empty())
                PlayerPrefs::DeleteKey(Key(LAST_REWARD_DATE));
        }
        Engine::Log::Warning("DailyRewards - the claim of day " + std::to_string(note->day) +
                             " was cut short before its prize was saved; the day can be claimed again");
    }
    PlayerPrefs::Save();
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
