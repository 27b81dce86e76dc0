/*
 * Maps a count to its token by exact match: 50 gives Levels50Token, while 51 gives an empty
 * string.
 */
#include "match/AttributionMilestones.h"

namespace Zibbet {

const std::string& AttributionMilestones::CountMilestoneToken(int count) {
    // Static because a reference to it is returned.
    static const std::string none;
    switch (count) {
    case 10: return Levels10Token;
    case 50: return Levels50Token;
    case 100: return Levels100Token;
    case 200: return Levels200Token;
    case 300: return Levels300Token;
    case 400: return Levels400Token;
    case 500: return Levels500Token;
    default: return none;
    }
}

} // namespace Zibbet
