/*
 * Joins the content catalogue with the player's save to answer what is owned, worn, drawable or
 * next in line, and to unlock items. The link between the two is the item's position in the
 * catalogue of its kind: the save stores only that index, so reordering a catalogue changes what
 * existing players own. Draws count the eligible items, pick one and hand its index to
 * UnlockContent, which records it and asks for the save. Everything is read through
 * ApplicationManager on each call, so its assets and datas must be available first.
 */
#include "core/UnlockableContents.h"

#include "core/ApplicationManager.h"
#include "core/AttributionMilestones.h"
#include "content/GameAssets.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <string>

namespace Zibbet {

namespace {

// The kinds that the random draws go through and that UnlockContent accepts. A new kind has to be
// added here and to the switches below, whose default branch means bags.
constexpr UnlockableContentType ALL_TYPES[] = {UnlockableContentType::BAG, UnlockableContentType::BOARD,
                                               UnlockableContentType::CHARACTER, UnlockableContentType::FX};

} // namespace

const UnlockableContentArray& UnlockableContents::GetUnlockableContentArray(UnlockableContentType type) {
    return ApplicationManager::assets().Catalogue(type);
}

// Hands out the live list, not a copy. Pushing to it does not by itself flag the save as changed,
// so whoever modifies it must call MarkDirty as UnlockContent does.
std::vector<std::int32_t>& UnlockableContents::GetUnlockableContentSaveArray(UnlockableContentType type) {
    auto& datas = ApplicationManager::datas();
    switch (type) {
    case UnlockableContentType::BOARD: return datas.unlockedBoards();
    case UnlockableContentType::CHARACTER: return datas.unlockedCharacters();
    case UnlockableContentType::FX: return datas.unlockedFxs();
    default: return datas.unlockedBags();
    }
}

// Gives null for an empty catalogue, so a caller still has to allow for no item at all.
UnlockableContentPtr UnlockableContents::GetUnlockableContent(UnlockableContentType type, int index) {
    const auto& catalogue = GetUnlockableContentArray(type);
    if (index < 0 || index >= static_cast<int>(catalogue.size())) {
        // A saved index the catalogue no longer has: show the first item rather than nothing.
        Engine::Log::Warning("UnlockableContents - no item " + std::to_string(index) + " of kind " +
                             std::to_string(static_cast<int>(type)) + "; using the first one");
        return catalogue.empty() ? nullptr : catalogue.front();
    }
    return catalogue[static_cast<std::size_t>(index)];
}

UnlockableContentPtr UnlockableContents::GetCurrentUnlockableContent(UnlockableContentType type) {
    const auto& datas = ApplicationManager::datas();
    switch (type) {
    case UnlockableContentType::BOARD: return GetUnlockableContent(type, datas.selectedBoard());
    case UnlockableContentType::CHARACTER: return GetUnlockableContent(type, datas.selectedCharacter());
    case UnlockableContentType::FX: return GetUnlockableContent(type, datas.selectedFx());
    default: return GetUnlockableContent(UnlockableContentType::BAG, datas.selectedBag());
    }
}

void UnlockableContents::SetCurrentUnlockableContent(UnlockableContentType type, int index) {
    auto& datas = ApplicationManager::datas();
    switch (type) {
    case UnlockableContentType::BOARD: datas.SetSelectedBoard(index); break;
    case UnlockableContentType::CHARACTER: datas.SetSelectedCharacter(index); break;
    case UnlockableContentType::FX: datas.SetSelectedFx(index); break;
    default: datas.SetSelectedBag(index); break;
    }
    // Raised after the setter has run, and also when the same index is chosen again.
    EquipUnlockableContentAction.Invoke(type, index);
}

// Matches by address, not by content: a copy of a catalogue item gives -1, as does null.
int UnlockableContents::GetContentIndex(const UnlockableContentScriptable* content) {
    if (!content)
        return -1;
    const auto& catalogue = GetUnlockableContentArray(content->contentType);
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i].get() == content)
            return static_cast<int>(i);
    return -1;
}

bool UnlockableContents::IsOwned(UnlockableContentType type, int index) {
    const auto& owned = GetUnlockableContentSaveArray(type);
    return std::find(owned.begin(), owned.end(), index) != owned.end();
}

// An item outside its catalogue has index -1, which UnlockContent never adds to an owned list.
bool UnlockableContents::IsContentUnlocked(const UnlockableContentScriptable* content) {
    return content && IsOwned(content->contentType, GetContentIndex(content));
}

// RV items count as unlocked whatever the save says, which is where this overload differs from the
// one taking a pointer.
bool UnlockableContents::IsContentUnlocked(UnlockableContentType type, int index, ClaimType claimType) {
    return claimType == ClaimType::RV || IsOwned(type, index);
}

// The index must lie within the catalogue, as it is not checked here; the callers loop inside its
// size. Items with a claim type other than Shop are never drawn.
bool UnlockableContents::IsDrawable(UnlockableContentType type, int index) {
    return GetUnlockableContentArray(type)[static_cast<std::size_t>(index)]->claimType == ClaimType::Shop &&
           !IsOwned(type, index);
}

int UnlockableContents::RandomUnlockableContentRemainingCount(UnlockableContentType type) {
    int count = 0;
    const int size = static_cast<int>(GetUnlockableContentArray(type).size());
    for (int i = 0; i < size; ++i)
        count += IsDrawable(type, i) ? 1 : 0;
    return count;
}

bool UnlockableContents::HasRandomUnlockableContentRemaining() {
    for (auto type : ALL_TYPES)
        if (RandomUnlockableContentRemainingCount(type) > 0)
            return true;
    return false;
}

// A count of 0 means "work it out here". A caller passing its own count should have it from
// RandomUnlockableContentRemainingCount with no unlock in between: a smaller one leaves the last
// eligible items out of the draw.
std::pair<UnlockableContentPtr, int> UnlockableContents::SelectRandomUnlockableContent(UnlockableContentType type,
                                                                                       int count) {
    if (count == 0)
        count = RandomUnlockableContentRemainingCount(type);
    const auto& catalogue = GetUnlockableContentArray(type);
    if (count <= 0) {
        Engine::Log::Warning("UnlockableContents - nothing left to draw of kind " + std::to_string(static_cast<int>(type)));
        return {nullptr, -1};
    }
    // The r-th eligible entry in catalogue order: every eligible entry has the same chance.
    int r = Engine::Random::Range(0, count);
    // r starts as a rank among the eligible items and moves one further for each ineligible entry
    // passed, ending as a catalogue index. With 5 items of which 0 and 2 are not drawable, r = 1
    // becomes 2 at i = 0 and 3 at i = 2, and item 3 is indeed the second eligible one.
    for (int i = 0; i <= r && i < static_cast<int>(catalogue.size()); ++i)
        if (!IsDrawable(type, i))
            ++r;
    // Reached when the count passed in was higher than the number of eligible items, so that r ran
    // off the end.
    if (r >= static_cast<int>(catalogue.size()))
        return {nullptr, -1};
    return {catalogue[static_cast<std::size_t>(r)], r};
}

// Draws the kind first and the item second, so the odds are even between kinds, not between all
// items. With 1 bag and 9 boards left, the bag has a chance of 1 in 2 and each board 1 in 18.
// Kinds with nothing left are kept out, or the second draw could come back empty.
UnlockableContentPtr UnlockableContents::SelectRandomUnlockableContent() {
    std::vector<UnlockableContentType> kinds;
    for (auto type : ALL_TYPES)
        if (RandomUnlockableContentRemainingCount(type) > 0)
            kinds.push_back(type);
    if (kinds.empty()) {
        Engine::Log::Warning("UnlockableContents - nothing left to draw");
        return nullptr;
    }
    const auto kind = kinds[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(kinds.size())))];
    return SelectRandomUnlockableContent(kind, 0).first;
}

// A drawn item is in the catalogue and not owned, so it passes the checks in UnlockContent. Null
// means nothing was drawn and nothing saved.
UnlockableContentPtr UnlockableContents::UnlockRandomUnlockableContent(UnlockableContentType type, int count) {
    auto [content, index] = SelectRandomUnlockableContent(type, count);
    if (content)
        UnlockContent(type, index);
    return content;
}

bool UnlockableContents::UnlockContent(UnlockableContentType type, int index) {
    // An unknown kind has to be refused before the owned list is fetched, or its index would be
    // added to the bags.
    if (std::find(std::begin(ALL_TYPES), std::end(ALL_TYPES), type) == std::end(ALL_TYPES))
        return false;
    // Also catches the -1 that GetContentIndex gives for an item outside the catalogue.
    if (index < 0 || index >= static_cast<int>(GetUnlockableContentArray(type).size())) {
        Engine::Log::Warning("UnlockableContents - cannot unlock item " + std::to_string(index) + " of kind " +
                             std::to_string(static_cast<int>(type)) + ": not in the catalogue");
        return false;
    }
    auto& owned = GetUnlockableContentSaveArray(type);
    // Keeps the list free of duplicates, and spares an owned item a second save and a second
    // milestone.
    if (std::find(owned.begin(), owned.end(), index) != owned.end())
        return false;
    owned.push_back(index);
    // The list is changed in place: the unlock asks for the save itself, or it would wait for
    // some other change (and a mission's cleared goal, changed in place too, with it).
    ApplicationManager::datas().MarkDirty();
    ApplicationManager::SaveGameDatasNow();
    // Only a newly owned character gets this far. UnlockAllContent sets the lists directly and so
    // sends no milestone.
    if (type == UnlockableContentType::CHARACTER)
        AttributionMilestones::Send(AttributionMilestones::UnlockCharacterToken);
    return true;
}

bool UnlockableContents::UnlockContent(const UnlockableContentScriptable* content) {
    return content && UnlockContent(content->contentType, GetContentIndex(content));
}

// Items already owned are skipped, so repeating the grant changes nothing. Each new item asks for
// its own save.
void UnlockableContents::UnlockVIPContent() {
    for (const auto& content : ApplicationManager::assets().onVIPBoughtUnlockableContentScriptableArray)
        UnlockContent(content.get());
}

// Replaces the four lists whole through their setters, without going through UnlockContent.
void UnlockableContents::UnlockAllContent() {
    Engine::Log::Info("unlock all content !!!");
    auto& datas = ApplicationManager::datas();
    datas.SetUnlockedBags(GetSaveArrayWithAllContent(UnlockableContentType::BAG));
    datas.SetUnlockedBoards(GetSaveArrayWithAllContent(UnlockableContentType::BOARD));
    datas.SetUnlockedCharacters(GetSaveArrayWithAllContent(UnlockableContentType::CHARACTER));
    datas.SetUnlockedFxs(GetSaveArrayWithAllContent(UnlockableContentType::FX));
}

// Owning everything means holding every index: a catalogue of 3 items gives 0, 1, 2.
std::vector<std::int32_t> UnlockableContents::GetSaveArrayWithAllContent(UnlockableContentType type) {
    std::vector<std::int32_t> all(GetUnlockableContentArray(type).size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<std::int32_t>(i);
    return all;
}

// The result goes both into the reference and into the return value, and whatever the reference
// held is overwritten. Unlike the draws, this looks at items of every claim type. When all are
// owned the first item comes back, so a caller that needs to know must check ownership itself.
UnlockableContentPtr UnlockableContents::NextUnlockableContent(UnlockableContentType type,
                                                        UnlockableContentPtr& unlockableContent) {
    const auto& catalogue = GetUnlockableContentArray(type);
    unlockableContent = catalogue.empty() ? nullptr : catalogue.front();
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        if (!IsOwned(type, static_cast<int>(i))) {
            unlockableContent = catalogue[i];
            break;
        }
    return unlockableContent;
}

// Follows the order of the weekly series rather than a catalogue, and checks each item under its
// own kind, so a series may mix kinds. An empty series gives null.
UnlockableContentPtr UnlockableContents::NextVipUnlockableContent(UnlockableContentPtr& vipUnlockableContent) {
    const auto& series = ApplicationManager::assets().onWeeklyVIPUnlockableContentScriptableArray;
    vipUnlockableContent = series.empty() ? nullptr : series.front();
    for (const auto& content : series)
        if (!IsContentUnlocked(content.get())) {
            vipUnlockableContent = content;
            break;
        }
    return vipUnlockableContent;
}

} // namespace Zibbet
