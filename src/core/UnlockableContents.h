#pragma once

#include "content/ClaimType.h"
#include "content/UnlockableContentScriptable.h"

#include "engine/core/Event.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Zibbet {

// The player's cosmetic content: the catalogue joined with what the save owns and wears. Owning,
// equipping, unlocking and the shop's random draws live here, beside the two services they join,
// so the start-up can grant the VIP items before any scene has a game manager.
class UnlockableContents {
public:
    static inline Engine::Event<UnlockableContentType, int> EquipUnlockableContentAction;

    static const UnlockableContentArray& GetUnlockableContentArray(UnlockableContentType type);
    static std::vector<std::int32_t>& GetUnlockableContentSaveArray(UnlockableContentType type);
    // A saved index the catalogue no longer has reads the kind's first item.
    static UnlockableContentPtr GetUnlockableContent(UnlockableContentType type, int index);
    static UnlockableContentPtr GetCurrentUnlockableContent(UnlockableContentType type);
    static void SetCurrentUnlockableContent(UnlockableContentType type, int index);
    static int GetContentIndex(const UnlockableContentScriptable* content);

    static bool IsOwned(UnlockableContentType type, int index);
    static bool IsContentUnlocked(const UnlockableContentScriptable* content);
    static bool IsContentUnlocked(UnlockableContentType type, int index, ClaimType claimType);

    // Draws: every shop item the player does not own has the same chance.
    static int RandomUnlockableContentRemainingCount(UnlockableContentType type);
    static bool HasRandomUnlockableContentRemaining();
    static std::pair<UnlockableContentPtr, int> SelectRandomUnlockableContent(UnlockableContentType type,
                                                                              int randomUnlockableContentRemainingCount = 0);
    static UnlockableContentPtr SelectRandomUnlockableContent();
    static UnlockableContentPtr UnlockRandomUnlockableContent(UnlockableContentType type,
                                                              int randomUnlockableContentRemainingCount = 0);

    // False when the item is already owned or not in the catalogue.
    static bool UnlockContent(UnlockableContentType type, int index);
    static bool UnlockContent(const UnlockableContentScriptable* content);
    static void UnlockVIPContent();
    static void UnlockAllContent();
    static std::vector<std::int32_t> GetSaveArrayWithAllContent(UnlockableContentType type);

    // The first item of the series the player does not own yet (the first of all when every one is).
    static UnlockableContentPtr NextUnlockableContent(UnlockableContentType type, UnlockableContentPtr& unlockableContent);
    static UnlockableContentPtr NextVipUnlockableContent(UnlockableContentPtr& vipUnlockableContent);

private:
    static bool IsDrawable(UnlockableContentType type, int index);
};

} // namespace Zibbet
