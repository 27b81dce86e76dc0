/*
 * Turns each finished match into a JSON line and tallies where coins and items came from. A finish
 * event captures the referee's outcome at once as the pending match, and WritePending later adds
 * the coins, rank, items and screens of that moment. PassThrough sets the screen that coin changes
 * are booked to, so it has to run before those changes arrive. OpenLedger fixes the starting
 * values that WriteLedger sets beside the final ones.
 */
#include "devkit/BotReport.h"

#include "core/ApplicationManager.h"
#include "match/GameManager.h"
#include "match/Level.h"
#include "match/MatchScoreboard.h"
#include "match/MoneyBonusLevel.h"
#include "screens/bonus/MoneyBonusPanel.h"
#include "ui/MainSceneManager.h"
#include "ui/MainSceneUIManager.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace Zibbet {

namespace {

const char* KindOf(const Level* level) { return level ? level->traits().reportKind : "classic"; }

} // namespace

// Sums four unlock lists, including whatever was owned before the run, so gains only show as a
// difference between two calls.
std::size_t BotReport::ItemsOwned() {
    GameDatas& datas = ApplicationManager::datas();
    return datas.unlockedBags().size() + datas.unlockedBoards().size() + datas.unlockedCharacters().size() +
           datas.unlockedFxs().size();
}

BotReport::BotReport(std::string path) : m_path(std::move(path)) {
    // An empty path skips the file altogether. A failure here also sets the flag that keeps Write
    // from logging the same error for each line.
    if (!m_path.empty() && !std::ofstream(m_path, std::ios::trunc)) { // a fresh report for this run
        Engine::Log::Error("Cannot write the match report to " + m_path);
        m_failed = true;
    }
    // Both handlers capture this object, so it must stay at its address while they are subscribed.
    m_matchEnd = Level::OnMatchFinished.Add([this] { OnMatchFinished(); });
    m_bonusEnd = MoneyBonusLevel::OnBonusStageFinished.Add([this] { OnMatchFinished(); });
}

void BotReport::OpenLedger() {
    m_coinsAtStart = ApplicationManager::datas().softCurrency();
    // The first count stays fixed for the final line, while m_items moves along with each
    // BookItems call.
    m_itemsAtStart = m_items = ItemsOwned();
    // Booked to the screen in front of the player: an advertisement's coins can arrive on the next one.
    m_coins = ApplicationManager::onCoinsChange.Add([this](std::uint64_t before, std::uint64_t after) {
        // The amounts are unsigned, so the smaller is taken from the larger to avoid wrapping: 100
        // to 70 books 30 as spent.
        if (after >= before)
            m_earned[m_screen] += after - before;
        else
            m_spent[m_screen] += before - after;
    });
}

void BotReport::BookItems(const std::string& screen) {
    const std::size_t items = ItemsOwned();
    // Only growth since the last call is booked: 10 to 12 adds 2. A drop books nothing but still
    // lowers the base for the next call.
    if (items > m_items)
        m_itemsGained[screen] += items - m_items;
    m_items = items;
}

void BotReport::WriteLedger() {
    if (m_ledgerWritten)
        return;
    m_ledgerWritten = true;
    nlohmann::ordered_json end;
    // Counts written matches, so one that is still pending is left out unless WritePending runs
    // first.
    end["matches"] = m_written;
    end["coinsAtStart"] = m_coinsAtStart;
    end["coins"] = ApplicationManager::datas().softCurrency();
    end["earned"] = m_earned;
    end["spent"] = m_spent;
    end["itemsAtStart"] = m_itemsAtStart;
    end["itemsOwned"] = ItemsOwned();
    end["itemsGained"] = m_itemsGained;
    nlohmann::ordered_json line;
    line["end"] = end;
    Write(line.dump());
}

void BotReport::PassThrough(const std::string& screen) {
    m_screen = screen;
    // Only consecutive repeats collapse: A, A, B, A is kept as A, B, A.
    if (m_screens.empty() || m_screens.back() != screen)
        m_screens.push_back(screen);
}

void BotReport::OnMatchFinished() {
    if (m_pending) // a retried match goes straight into the next one
        WritePending();
    const GameManager* manager = GameManager::Instance();
    const Level* level = manager ? manager->CurrentLevel() : nullptr;
    // The match as the level's referee decided it, just before the level said it has finished.
    const MatchOutcome outcome = level && level->outcome() ? *level->outcome() : MatchOutcome{};
    const bool bonus = outcome.kind == MatchKind::Bonus;
    // The scoreboard's text is parsed back into an object so that more keys can be appended; the
    // ordered type keeps them in insertion order.
    auto line = nlohmann::ordered_json::parse(MatchScoreboard::ReportLine(level, outcome));
    line["kind"] = KindOf(level);
    if (bonus) { // what the targets paid, before the payout multiplies it
        auto* scene = dynamic_cast<Scene::MainSceneManager*>(ApplicationManager::currentSceneManager());
        // If the scene, its UI or the panel is absent, the money is reported as 0.
        const auto* panel = scene && scene->UI() ? scene->UI()->GetPanel<Scene::MainScene::UI::MoneyBonusPanel>() : nullptr;
        line["money"] = panel ? panel->totalMoney() : 0.0f;
    }
    m_pending = std::move(line);
}

void BotReport::WritePending() {
    if (!m_pending)
        return;
    const GameDatas& datas = ApplicationManager::datas();
    nlohmann::ordered_json line = std::move(*m_pending);
    // Moving the value out leaves the optional engaged, so without the reset hasPendingMatch would
    // stay true.
    m_pending.reset();
    line["coins"] = datas.softCurrency();
    line["rank"] = datas.playerRank();
    line["itemsOwned"] = ItemsOwned();
    line["screens"] = m_screens;
    m_screens.clear();
    ++m_written;
    Print("match " + std::to_string(m_written) + ": " + line.dump() + "\n");
    Write(line.dump());
}

void BotReport::WriteStuck(const nlohmann::ordered_json& sight) {
    nlohmann::ordered_json line;
    line["stuck"] = sight;
    line["screens"] = m_screens;
    std::fprintf(stderr, "cornhole: the bot is stuck: %s\n", line.dump().c_str());
    Write(line.dump());
}

void BotReport::Print(const std::string& text) {
    if (m_outputClosed)
        return;
    // The flush makes a closed output show up now instead of staying hidden in the buffer.
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0)
        return;
    // Saved first, because the calls below may change errno.
    const int error = errno;
    std::clearerr(stdout);
    m_outputClosed = true;
    Engine::Log::Error(std::string("The standard output cannot be written (") + std::strerror(error) +
                       "); nothing more is printed there and the run ends");
}

void BotReport::Write(const std::string& line) {
    if (m_path.empty())
        return;
    std::ofstream report(m_path, std::ios::app);
    report << line << '\n';
    // Flushing before the test brings out a write error that would otherwise surface only when the
    // stream closes.
    report.flush();
    if (!report) {
        if (!m_failed)
            Engine::Log::Error("Cannot write the match report to " + m_path);
        m_failed = true;
    }
}

} // namespace Zibbet
