#pragma once

#include "content/UnlockableContentScriptable.h"
#include "core/DailyRewardsCore.h"
#include "core/Reward.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Zibbet {

// The reward calendar: one prize per local calendar day along a run of days. What was claimed
// is kept in the device preferences; a missed day does not break the run, and once the last
// day is claimed the next check starts a new run at day 1.
class DailyRewards : public DailyRewardsCore<DailyRewards> {
public:
    static constexpr const char* LAST_REWARD_DATE = "LastRewardDate";
    static constexpr const char* LAST_REWARD = "LastReward";
    static constexpr const char* NOT_FIRST_TIME_GAME_OPEN = "NotFirstTimeGameOpen";
    // Written just before the save during a claim, removed once the claim is on disk.
    static constexpr const char* CLAIM_IN_PROGRESS = "DailyRewardClaimInProgress";
    static constexpr const char* AUTHORED_FILENAME = "config/DailyRewards.json";
    static constexpr const char* NOTIFICATION_TITLE = "\U0001F381 Free Daily Gift \U0001F381";
    static constexpr const char* NOTIFICATION_TEXT = "\U0001F680 Come and collect it for free \U0001F38A";
    static constexpr std::array<int, 4> NOTIFICATION_IDS{10, 11, 12, 13};
    static constexpr const char* DEFAULT_NOTIFICATION_TIME = "10:00";

    std::vector<Reward> rewards;
    int availableReward = 0;
    int lastReward = 0;
    bool keepOpen = true;
    std::string POPUP_TRIGGERED = "DailyRewardPopupTriggered";
    std::string notificationTime = DEFAULT_NOTIFICATION_TIME;
    Engine::Event<int> onClaimPrize;

    UnlockableContentPtr unlockableBag;
    UnlockableContentPtr unlockableCharacter;
    UnlockableContentPtr unlockableBoard;
    UnlockableContentPtr unlockableVip;

    // Reads the days, keepOpen, the pop-up key and the reminder time; keeps the built-in ones
    // when the file is missing or unreadable.
    bool LoadAuthored(const std::filesystem::path& path);
    bool ApplyAuthoredJson(const std::string& text);
    // The shipped calendar, used when nothing authored can be read.
    static std::vector<Reward> DefaultRewards();

    void Initialize();
    void CheckRewards();
    void ClaimPrize();
    bool isRewardAvailable() const;
    // Day d from 1; an empty reward for a day the calendar does not have.
    const Reward& GetReward(int day) const;
    int dayCount() const { return static_cast<int>(rewards.size()); }
    void Reset();
    void SendNotification();
    // Makes a prize due now, as if the last claim had been yesterday.
    void StoreYesterdayAsLastRewardDate();
    // A claim cut short by a kill between its two writes (the prize to the save, the day to the
    // preferences): the day is recorded when the save holds the prize, and given back when not.
    void FinishInterruptedClaim();

    // Seconds from now to each of the four reminders: the next `notificationTime` at least a
    // day away, then a day apart.
    static std::array<std::int64_t, 4> ReminderDelays(std::chrono::seconds timeOfDay, std::chrono::seconds notifyAt);
    // "HH:MM" or "HH:MM:SS" as a time of day.
    static std::optional<std::chrono::seconds> ParseTimeOfDay(const std::string& text);
    // The stored date's text: "2026-12-24".
    static std::string DateText(std::chrono::year_month_day date);
    static std::optional<std::chrono::year_month_day> ParseDate(const std::string& text);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void StoreLastRewardDate(std::chrono::year_month_day date);
    void MendFutureDate();
};

} // namespace Zibbet
