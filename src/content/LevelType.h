#pragma once

#include <cstdint>
#include <string_view>

namespace Zibbet {

// Tells the other subsystems how to treat a level (analytics, score feedback, result screens).
enum class LevelType : std::int32_t {
    BaseLevel = 0,
    ClassicLevel = 1,
    TournamentLevel = 2,
    MoneyBonusLevel = 3,
    DistanceScoreLevel = 4,
};

// What a level type means to the rest of the game. LevelTypes::Of is the one table of level
// types: the match, the screens and the tools ask it instead of naming types themselves.
struct LevelTypeTraits {
    LevelType type;
    const char* name;        // as the level files and the autoplay report spell it
    const char* reportKind;  // the report's kind of match: "classic", "tournament" or "bonus"
    bool tournament;         // a match of the tournament map
    bool bonusStage;         // money targets and no opponent; it always counts as won
    bool scorePopUps;        // the HUD floats a pop-up over each scored bag
    int ringerBannerAbove;   // the HUD's ringer banner shows for more points than this (-1: never)
};

struct LevelTypes {
    // Every type, in the order of its value.
    static constexpr LevelTypeTraits ALL[] = {
        {LevelType::BaseLevel, "BaseLevel", "classic", false, false, true, 2},
        {LevelType::ClassicLevel, "ClassicLevel", "classic", false, false, true, 2},
        {LevelType::TournamentLevel, "TournamentLevel", "tournament", true, false, true, 2},
        {LevelType::MoneyBonusLevel, "MoneyBonusLevel", "bonus", false, true, false, -1},
        {LevelType::DistanceScoreLevel, "DistanceScoreLevel", "classic", false, false, false, 9},
    };

    // The traits of a type; an unknown value reads as the base level's.
    static constexpr const LevelTypeTraits& Of(LevelType type) {
        for (const LevelTypeTraits& traits : ALL)
            if (traits.type == type)
                return traits;
        return ALL[0];
    }
    // The type of a name from a level file; false when no type has it.
    static constexpr bool Parse(std::string_view name, LevelType& type) {
        for (const LevelTypeTraits& traits : ALL)
            if (name == traits.name) {
                type = traits.type;
                return true;
            }
        return false;
    }
};

} // namespace Zibbet
