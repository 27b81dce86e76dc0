#pragma once

#include "match/LevelDifficulty.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Zibbet {

// The tournament's rules that depend on numbers only: the opponent's strength by how many of its
// kind the player has beaten, the list of beaten opponents, the counter and the cooldown clock.
class TournamentRules {
public:
    // Hard for the first opponent, then one step up after 1, 6 and 11 beaten.
    static LevelDifficulty Difficulty(std::size_t beatenCount);

    // "03/50" for one to nine beaten, otherwise without the leading zero ("0/50", "12/50").
    static std::string CounterText(std::size_t beaten, std::size_t total);

    // Seconds left until a stored end time, as a signed 32-bit difference: a clock set back makes the
    // wait longer and an end time far in the future reads as long past (it wraps negative), so a
    // corrupted value never hangs the tournament.
    static std::int32_t SecondsLeft(std::uint32_t endTime, std::uint32_t now);
    static bool IsCoolDownFinished(std::uint32_t endTime, std::uint32_t now) { return SecondsLeft(endTime, now) <= 0; }

    // The end time of a cooldown that starts now.
    static std::uint32_t CoolDownEnd(std::uint32_t now, std::uint32_t coolDown) { return now + coolDown; }

    // "07:59:42": hours, minutes and seconds of the span; whole days are not shown, nothing below zero.
    static std::string CoolDownLabel(std::int32_t seconds);

    // Draws an index in [0, count); the game passes its random source, tests a script.
    using Draw = std::function<int(int count)>;

    // The redraw's weighted list: every index once, and once more while it is not beaten.
    static std::vector<std::int32_t> RedrawList(int catalogueSize, const std::vector<std::int32_t>& beaten);
    // Draws from the list until the index differs from the current opponent; the current one stays
    // only when the list holds nothing else.
    static std::int32_t Redraw(const std::vector<std::int32_t>& list, std::int32_t current, const Draw& draw);
    // A uniform index of [0, count) other than `other` (the current opponent or the previous
    // roulette tick); 0 for an empty range, `other` when it is the only one.
    static std::int32_t DrawOther(int count, std::int32_t other, const Draw& draw);

    // The stadium's podium colour: the opponent's colour scaled by the luminance of the authored one,
    // all four channels.
    static glm::vec4 PodiumTint(const glm::vec4& opponentColor, const glm::vec4& authoredColor);
};

} // namespace Zibbet
