/*
 * Pairs the thresholds of the attribution milestones with functions that return their tokens. The
 * thresholds are compile-time constants, so changing one needs a rebuild, while the tokens are
 * resolved at run time. Nothing here compares a value with a threshold; that is left to the
 * caller.
 */
#pragma once

#include <string>

namespace Moxitune {

// The game's attribution milestones: thresholds here, tokens from the attribution settings.
class MOxituneAdjustToken {
public:
    static constexpr int PT1 = 15;
    static constexpr int PT2 = 20;
    static constexpr int FSLevelsPlayed5 = 5;
    static constexpr int FSLevelsPlayed10 = 10;
    // The digit in these three names is an ordinal and not the threshold: Level1 is 7, Level2 is
    // 12 and Level3 is 22. In FSLevelsPlayed5 above, the digit is the value.
    static constexpr int Level1 = 7;
    static constexpr int Level2 = 12;
    static constexpr int Level3 = 22;
    static constexpr int nbRV6 = 30;
    static constexpr int FSLongerThan8 = 8;
    static constexpr int FSLongerThan10 = 10;
    static constexpr int nbInter1 = 30;
    static constexpr int nbInter2 = 50;
    static constexpr double ReachedAdLTvFS = 0.31;

    static std::string PT1Token();
    static std::string PT2Token();
    static std::string FSLevelsPlayed5Token();
    static std::string FSLevelsPlayed10Token();
    static std::string Level1Token();
    static std::string Level2Token();
    static std::string Level3Token();
    static std::string UnlockCharacterToken();
    static std::string nbRV6Token();
    static std::string FSLongerThan8mToken();
    static std::string FSLongerThan10mToken();
    static std::string nbInter1Token();
    static std::string nbInter2Token();
    static std::string ReachedAdLTvFSToken();
    // The fixed milestone of the level flow for 10, 50, 100, 200, 300, 400 and 500 levels; empty otherwise.
    static std::string LevelCountToken(int levelCount);
};

} // namespace Moxitune
