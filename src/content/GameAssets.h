#pragma once

#include "content/FederationInfo.h"
#include "content/LevelDefinition.h"
#include "content/UnlockableContentScriptable.h"

#include <string>
#include <vector>

namespace Zibbet {

// How many items each catalogue lists; the world rank counts what the player has not got yet.
struct CatalogueSizes {
    int bags = 0;
    int boards = 0;
    int characters = 0;
    int fxs = 0;
    int federations = 0;
    int nations = 0;
};

// The asset catalogue: level templates, the four content catalogues, the prize arrays and the
// tournament opponents. Catalogue order is part of the save format: entries are only appended.
class GameAssets {
public:
    std::vector<std::string> classicLevels;     // level template names, campaign order
    std::vector<std::string> alternativeLevels; // the campaign of the alternative gameplay cohort
    std::string tournamentLevel;
    std::string enemyCornBagMesh;               // template of the opponent's bag model

    UnlockableContentArray unlockableBagScriptableArray;
    UnlockableContentArray unlockableBoardScriptableArray;
    UnlockableContentArray unlockableCharacterScriptableArray;
    UnlockableContentArray unlockableFxScriptableArray;

    UnlockableContentArray onVIPBoughtUnlockableContentScriptableArray;
    UnlockableContentArray onWeeklyVIPUnlockableContentScriptableArray;

    UnlockableContentArray gameWonMissionUnlockableContentArray;
    UnlockableContentArray throwCountMissionUnlockableContentArray;
    UnlockableContentArray cornholeCountMissionUnlockableContentArray;
    UnlockableContentArray totalScoreMissionUnlockableContentArray;
    UnlockableContentArray tournamentDoneCountMissionUnlockableContentArray;
    UnlockableContentArray contentUnlockedCountMissionUnlockableContentArray;

    std::vector<FederationInfo> federationInfos;
    std::vector<FederationInfo> nationInfos;

    std::vector<LevelDefinition> levelDefinitions; // every level template's authored record

    // The campaign in force: the alternative list for a non-zero gameplay cohort.
    const std::vector<std::string>& Levels(int cohortGameplayType) const {
        return cohortGameplayType != 0 ? alternativeLevels : classicLevels;
    }
    // The kind's catalogue; any value outside the four kinds reads the bag catalogue.
    const UnlockableContentArray& Catalogue(UnlockableContentType type) const;
    UnlockableContentArray& Catalogue(UnlockableContentType type);
    CatalogueSizes Sizes() const;
    const LevelDefinition* FindLevelDefinition(const std::string& templateName) const;
};

} // namespace Zibbet
