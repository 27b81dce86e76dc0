#pragma once

#include "devkit/BotReport.h"

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace Zibbet::UI {
class AUIManager;
class PushButton;
}

namespace Zibbet {

// The autoplay player. It looks at the screen the game shows (the current panel, the popup over
// it, the calendar's canvas), waits as long as a person takes to read it, and taps the button a
// player would, by a touch injected at the button's rectangle on screen, only when that button is
// really the top-most thing there. In a match its BotPlayer swipes. Every choice (a name, a flag,
// retry or not, which errand from the menu) comes from its own generator seeded by the run's
// seed, so a seeded run repeats itself exactly. A screen it does not know, or one that never
// offers what it waits for, is waited on; after STUCK_SECONDS without progress it gives up,
// writes what it saw and the run fails.
class ScreenBot : public Engine::Component {
public:
    enum class Policy {
        Campaign,   // classic matches and whatever the game puts in the way (greetings, prizes, bonus stages)
        Everything, // also the shop, tournaments, missions, the gift, settings and statistics now and then
    };
    static constexpr Policy DEFAULT_POLICY = Policy::Everything;
    static std::optional<Policy> ParsePolicy(const std::string& name);
    static const char* PolicyName(Policy policy);

    static constexpr double PATIENCE_SECONDS = 150.0; // unscaled game seconds without any progress
    static constexpr double ROUNDS_WITHOUT_A_THROW = 4.0; // times the patience, however busy the taps
    static constexpr float SKILL = 0.75f;

    int matchesToPlay = 1;
    Policy policy = DEFAULT_POLICY;
    std::string reportPath;
    std::uint64_t seed = 0;
    double patienceSeconds = PATIENCE_SECONDS;
    // With a window: a picture of each screen the first time the bot is about to tap on it.
    std::string shotsFolder;
    // Where a window exists, saves a picture of the frame being drawn to a PNG (set by the program).
    static inline std::function<void(const std::string& path)> takeScreenshot;

    // Set once the run cannot end well: the report could not be written, or the bot got stuck.
    static inline bool reportFailed = false;
    static inline bool stuck = false;
    // The standard output closed under the bot (its reader went away): the run ends early.
    static inline bool outputClosed = false;
    // Set once the bot closed its report with the ledger line (a quit before the bot started has
    // none to close: the program writes it then).
    static inline bool reportClosed = false;

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    // What the bot sees now, as it names screens in its report ("MainPanel", "WinPopup", "DailyRewards").
    static std::string CurrentScreen();

private:
    // What the bot has done on the screen in front of it; a new screen starts a new visit.
    struct Visit {
        enum class Errand { None, Play, Shop, Stats, Tournament, Settings, Gift };
        Errand errand = Errand::None;
        int step = 0;
        std::set<int> triedTabs;
        bool freeCoinsTried = false;
        std::optional<bool> retry;
    };

    void Observe(const std::string& screen);
    // The next step on the screen in front of the bot; false when it has nothing to do there yet.
    bool Act(UI::AUIManager& ui);
    bool ActOnMenu(UI::AUIManager& ui);
    bool ActOnPopup(UI::AUIManager& ui);
    bool ActOnCalendar();
    bool ActOnShop(UI::AUIManager& ui);
    bool ActOnStats(UI::AUIManager& ui);
    bool ActOnTournament(UI::AUIManager& ui);
    bool TypeName(UI::AUIManager& ui);
    bool Tap(UI::PushButton* button);
    bool Back(UI::AUIManager& ui);
    void GiveUp(const std::string& screen);
    nlohmann::ordered_json Sight(const std::string& screen) const;
    double Uniform();
    bool Chance(double probability) { return Uniform() < probability; }
    double LookSeconds() { return 0.35 + 0.6 * Uniform(); }
    void MarkProgress();
    // The first time the bot acts on a screen, a picture of it (with --autoplay-shots in a window).
    void Picture(const std::string& screen);
    void SettleMatch();

    std::unique_ptr<BotReport> m_report;
    std::unique_ptr<Visit> m_visit = std::make_unique<Visit>();
    std::mt19937_64 m_rng;
    std::string m_screen;
    double m_nextActionAt = 0.0;
    double m_lastProgressAt = 0.0;
    double m_lastThrowAt = 0.0;
    int m_framesUntilQuit = -1;
    bool m_ledgerOpen = false;
    // The errands of one stretch between two matches: each at most once, so a screen that offers
    // nothing (a shop badge with no draw in reach, say) never holds the bot in a loop.
    std::set<int> m_errandsDone;
    std::set<std::string> m_pictured;
    int m_shots = 0;
    Engine::Subscription m_scored, m_thrown;
};

} // namespace Zibbet
