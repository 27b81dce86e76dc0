#pragma once

#include "match/LevelDifficulty.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Zibbet {

// The tournament's rules that depend on numbers only: the opponent's strength by how many of its
// kind the player has beaten, the list of beaten opponents, the counter and the cooldown clock.
class TournamentRules {
public:
    // Hard for the first opponent, then one step up after 1, 6 and 11 beaten.
    static LevelDifficulty Difficulty(std::size_t beatenCount);

    // Appends the opponent unless it is already listed; true when it was appended.
    static bool RecordBeaten(std::vector<std::int32_t>& beaten, std::int32_t opponentIndex);

    // "03/50" for one to nine beaten, otherwise without the leading zero ("0/50", "12/50").
    static std::string CounterText(std::size_t beaten, std::size_t total);

    // Seconds left until a stored end time, as a signed 32-bit difference: a clock set back makes the
    // wait longer and an end time far in the future reads as long past (it wraps negative), so a
    // corrupted value never hangs the tournament.
    static std::int32_t SecondsLeft(std::uint32_t endTime, std::uint32_t now);
    static bool IsCoolDownFinished(std::uint32_t endTime, std::uint32_t now) { return SecondsLeft(endTime, now) <= 0; }

    // "01:05:09"; nothing below zero.
    static std::string CoolDownLabel(std::int32_t seconds);

    // The stadium's podium colour: the opponent's colour scaled by the luminance of the authored one,
    // all four channels.
    static glm::vec4 PodiumTint(const glm::vec4& opponentColor, const glm::vec4& authoredColor);
};

} // namespace Zibbet
