/*
 * Resolves milestone names to attribution tokens through MXAdjustSettings on each call and keeps
 * no copy here. The string passed to Named() is the lookup key, so it must match a name in the
 * settings' token list exactly. A name that is not there yields an empty string and a logged
 * error, and MXAdjust::Track ignores empty tokens.
 */
#include "publisher/attribution/MOxituneAdjustToken.h"

#include "publisher/attribution/MXAdjustSettings.h"

namespace Moxitune {

namespace {
std::string Named(const char* name) { return MXAdjustSettings::settings().Token(name); }
} // namespace

std::string MOxituneAdjustToken::PT1Token() { return Named("PT1Token"); }
std::string MOxituneAdjustToken::PT2Token() { return Named("PT2Token"); }
std::string MOxituneAdjustToken::FSLevelsPlayed5Token() { return Named("FSLevelsPlayed5Token"); }
std::string MOxituneAdjustToken::FSLevelsPlayed10Token() { return Named("FSLevelsPlayed10Token"); }
std::string MOxituneAdjustToken::Level1Token() { return Named("Level1Token"); }
std::string MOxituneAdjustToken::Level2Token() { return Named("Level2Token"); }
std::string MOxituneAdjustToken::Level3Token() { return Named("Level3Token"); }
std::string MOxituneAdjustToken::UnlockCharacterToken() { return Named("UnlockCharacterToken"); }
std::string MOxituneAdjustToken::nbRV6Token() { return Named("nbRV6Token"); }
std::string MOxituneAdjustToken::FSLongerThan8mToken() { return Named("FSLongerThan8mToken"); }
std::string MOxituneAdjustToken::FSLongerThan10mToken() { return Named("FSLongerThan10mToken"); }
std::string MOxituneAdjustToken::nbInter1Token() { return Named("nbInter1Token"); }
std::string MOxituneAdjustToken::nbInter2Token() { return Named("nbInter2Token"); }
std::string MOxituneAdjustToken::ReachedAdLTvFSToken() { return Named("ReachedAdLTvFSToken"); }

// Only the listed counts reach the settings: 50 looks up "Levels50Token", while 60 returns empty
// without a lookup and so without a logged error.
std::string MOxituneAdjustToken::LevelCountToken(int levelCount) {
    switch (levelCount) {
    case 10: case 50: case 100: case 200: case 300: case 400: case 500:
        // The temporary string lives until the end of the full expression, so the pointer from
        // c_str() stays valid during the call.
        return Named(("Levels" + std::to_string(levelCount) + "Token").c_str());
    default: return {};
    }
}

} // namespace Moxitune
