#pragma once

#include "engine/core/Subscription.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Zibbet {

// The autoplay bot's diary: one JSON line per finished match (classic, tournament or bonus),
// written once the match's rewards have been paid, so its coins, rank and items are those the
// player walked away with. Each line also lists the screens passed through since the line before.
class BotReport {
public:
    // An empty path writes to stdout only. A path that cannot be written marks the report failed.
    explicit BotReport(std::string path);

    void PassThrough(const std::string& screen);
    // Keeps the match the level just finished until its rewards are settled.
    void OnMatchFinished();
    bool hasPendingMatch() const { return m_pending.has_value(); }
    // Writes the pending match with the player's coins, rank and items now.
    void WritePending();
    // The player's coins and items as this run found them; changes after it are booked to the
    // screen shown when they happened.
    void OpenLedger();
    void BookItems(const std::string& screen);
    // The last line of a run: where its coins and items came from and went.
    void WriteLedger();
    static std::size_t ItemsOwned();
    // One line of what the bot saw when it gave up.
    void WriteStuck(const nlohmann::ordered_json& sight);

    int matchesWritten() const { return m_written; }
    bool failed() const { return m_failed; }
    // The standard output was closed (its reader went away): the run should end.
    bool outputClosed() const { return m_outputClosed; }

private:
    void Write(const std::string& line);
    void Print(const std::string& text);

    std::string m_path;
    std::optional<nlohmann::ordered_json> m_pending;
    std::vector<std::string> m_screens;
    Engine::Subscription m_matchEnd, m_bonusEnd, m_coins;
    std::string m_screen;
    std::uint64_t m_coinsAtStart = 0;
    std::size_t m_itemsAtStart = 0, m_items = 0;
    std::map<std::string, std::uint64_t> m_earned, m_spent, m_itemsGained;
    bool m_ledgerWritten = false;
    int m_written = 0;
    bool m_failed = false;
    bool m_outputClosed = false;
};

} // namespace Zibbet
