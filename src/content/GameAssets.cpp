/*
 * Picks, counts and searches the loaded lists, with one switch deciding which catalogue belongs to
 * a kind.
 */
#include "content/GameAssets.h"

namespace Zibbet {

const UnlockableContentArray& GameAssets::Catalogue(UnlockableContentType type) const {
    switch (type) {
    case UnlockableContentType::BOARD: return unlockableBoardScriptableArray;
    case UnlockableContentType::CHARACTER: return unlockableCharacterScriptableArray;
    case UnlockableContentType::FX: return unlockableFxScriptableArray;
    default: return unlockableBagScriptableArray;
    }
}

UnlockableContentArray& GameAssets::Catalogue(UnlockableContentType type) {
    // Casting const away is allowed because this overload runs only on a non-const object.
    return const_cast<UnlockableContentArray&>(static_cast<const GameAssets&>(*this).Catalogue(type));
}

CatalogueSizes GameAssets::Sizes() const {
    const auto count = [](const auto& list) { return static_cast<int>(list.size()); };
    return {count(unlockableBagScriptableArray), count(unlockableBoardScriptableArray),
            count(unlockableCharacterScriptableArray), count(unlockableFxScriptableArray),
            count(federationInfos), count(nationInfos)};
}

// Returns the first match, or null. The pointer goes into levelDefinitions, so adding a definition
// may invalidate it.
const LevelDefinition* GameAssets::FindLevelDefinition(const std::string& templateName) const {
    for (const auto& definition : levelDefinitions)
        if (definition.templateName == templateName)
            return &definition;
    return nullptr;
}

} // namespace Zibbet
