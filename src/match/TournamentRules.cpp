/*
 * Holds the tournament's arithmetic as functions without state: what they need comes in as
 * arguments, and randomness comes through the Draw callback. RedrawList builds the weighted list
 * that Redraw then picks from, while DrawOther picks evenly from a plain range.
 */
#include "match/TournamentRules.h"

#include <algorithm>
#include <cstdio>

namespace Zibbet {

// Tested from the highest threshold down, so the first match decides: 7 beaten fails the first
// test and gives Pro.
LevelDifficulty TournamentRules::Difficulty(std::size_t beatenCount) {
    if (beatenCount > 10)
        return LevelDifficulty::Champion;
    if (beatenCount > 5)
        return LevelDifficulty::Pro;
    if (beatenCount > 0)
        return LevelDifficulty::VeryHard;
    return LevelDifficulty::Hard;
}

std::string TournamentRules::CounterText(std::size_t beaten, std::size_t total) {
    const std::string count = (beaten >= 1 && beaten <= 9 ? "0" : "") + std::to_string(beaten);
    return count + "/" + std::to_string(total);
}

std::int32_t TournamentRules::SecondsLeft(std::uint32_t endTime, std::uint32_t now) {
    // The unsigned subtraction wraps and the cast restores the sign: end 100 and now 130 give -30.
    return static_cast<std::int32_t>(endTime - now);
}

std::string TournamentRules::CoolDownLabel(std::int32_t seconds) {
    const std::int32_t s = std::max<std::int32_t>(0, seconds);
    char text[32];
    // Hours wrap at a day: 90061 seconds are 25 h 1 min 1 s and read "01:01:01".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600 % 24, s / 60 % 60, s % 60);
    return text;
}

std::vector<std::int32_t> TournamentRules::RedrawList(int catalogueSize, const std::vector<std::int32_t>& beaten) {
    std::vector<std::int32_t> list;
    for (std::int32_t i = 0; i < catalogueSize; ++i) {
        list.push_back(i);
        // An unbeaten index is twice as likely: size 3 with 1 beaten gives 0, 0, 1, 2, 2.
        if (std::find(beaten.begin(), beaten.end(), i) == beaten.end())
            list.push_back(i);
    }
    return list;
}

std::int32_t TournamentRules::Redraw(const std::vector<std::int32_t>& list, std::int32_t current, const Draw& draw) {
    // An empty list also passes this test, which keeps the clamp and the indexing below from
    // running on size 0.
    if (std::all_of(list.begin(), list.end(), [current](std::int32_t i) { return i == current; }))
        return current; // nothing else to draw: redrawing forever would hang the screen
    const int size = static_cast<int>(list.size());
    std::int32_t drawn = current;
    while (drawn == current)
        drawn = list[static_cast<std::size_t>(std::clamp(draw(size), 0, size - 1))];
    return drawn;
}

std::int32_t TournamentRules::DrawOther(int count, std::int32_t other, const Draw& draw) {
    if (count <= 0)
        return 0;
    if (count == 1)
        return 0;
    // An `other` outside the range excludes nothing, so the first draw stands.
    std::int32_t drawn = other;
    while (drawn == other)
        drawn = std::clamp(draw(count), 0, count - 1);
    return drawn;
}

glm::vec4 TournamentRules::PodiumTint(const glm::vec4& opponentColor, const glm::vec4& authoredColor) {
    const float luminance = 0.299f * authoredColor.r + 0.587f * authoredColor.g + 0.114f * authoredColor.b;
    return opponentColor * luminance;
}

} // namespace Zibbet
