// The authored catalogue as shipped, and the fallbacks for damaged authored data.
#include "content/GameAssetsLoader.h"
#include "core/GameConfig.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace Zibbet;
using nlohmann::json;

namespace {

// Dereferences the pointers it visits, so the array must hold no null items. The count comes back
// as an int so that it compares with the plain integer limits of the expectations without mixing
// signed and unsigned values.
int CountClaims(const UnlockableContentArray& items, ClaimType claim) {
    return static_cast<int>(std::count_if(items.begin(), items.end(), [&](const auto& i) { return i->claimType == claim; }));
}

// Searches the catalogue of the item's own content type and compares pointers, not fields: a
// separate object with the same name and colours would not count as listed. The item must not be
// null, since its type is read first.
bool Lists(const GameAssets& assets, const UnlockableContentPtr& item) {
    const auto& catalogue = assets.Catalogue(item->contentType);
    return std::find(catalogue.begin(), catalogue.end(), item) != catalogue.end();
}

TEST(GameAssetsLoaderTest, ShippedCatalogueIsCompleteAndConsistent) {
    // Has to exist before the load, so that messages written while loading are captured. One line
    // at whatever level fails the test, because shipped data should load without a single fallback
    // or warning.
    Engine::LogCapture log;
    const GameAssets assets = GameAssetsLoader::LoadFromFolder(CORNHOLE_ASSETS_DIR);
    for (const auto& line : log.lines())
        ADD_FAILURE() << "unexpected log line: " << line.message;

    EXPECT_GE(assets.unlockableBagScriptableArray.size(), 12u);
    EXPECT_GE(assets.unlockableBoardScriptableArray.size(), 10u);
    EXPECT_GE(assets.unlockableCharacterScriptableArray.size(), 10u);
    EXPECT_GE(assets.unlockableFxScriptableArray.size(), 8u);
    for (auto type : {UnlockableContentType::BAG, UnlockableContentType::BOARD, UnlockableContentType::CHARACTER,
                      UnlockableContentType::FX}) {
        const auto& catalogue = assets.Catalogue(type);
        // The first item is the one every player owns; the opponent's first match uses index 1.
        EXPECT_EQ(catalogue.front()->claimType, ClaimType::Shop);
        EXPECT_GE(CountClaims(catalogue, ClaimType::Shop), 4);
        for (auto claim : {ClaimType::RV, ClaimType::Tournament, ClaimType::Mission, ClaimType::VIP})
            EXPECT_GE(CountClaims(catalogue, claim), 1) << static_cast<int>(type) << " lacks claim " << static_cast<int>(claim);
        // Created afresh for each content type, so a bag and a board may share a name while two
        // bags may not.
        std::set<std::string> names;
        for (const auto& item : catalogue) {
            EXPECT_EQ(item->contentType, type);
            EXPECT_FALSE(item->contentToLoad.empty());
            EXPECT_GE(item->model.colors.size(), 2u) << item->name;
            EXPECT_TRUE(names.insert(item->name).second) << "duplicate name " << item->name;
        }
    }

    const UnlockableContentArray* missionTracks[] = {
        &assets.gameWonMissionUnlockableContentArray, &assets.throwCountMissionUnlockableContentArray,
        &assets.cornholeCountMissionUnlockableContentArray, &assets.totalScoreMissionUnlockableContentArray,
        &assets.tournamentDoneCountMissionUnlockableContentArray, &assets.contentUnlockedCountMissionUnlockableContentArray};
    // Lives outside the loop over the tracks, so a prize repeated within one track and a prize
    // shared by two tracks both fail the insert.
    std::set<const UnlockableContentScriptable*> missionPrizes;
    for (const auto* track : missionTracks) {
        EXPECT_FALSE(track->empty());
        for (const auto& prize : *track) {
            EXPECT_EQ(prize->claimType, ClaimType::Mission) << prize->name;
            EXPECT_TRUE(Lists(assets, prize));
            EXPECT_TRUE(missionPrizes.insert(prize.get()).second) << prize->name << " is the prize of two goals";
        }
    }
    // The loop below passes without checking anything when a list is empty. The weekly list is
    // therefore required to have items, while the list for a VIP purchase may be empty.
    ASSERT_FALSE(assets.onWeeklyVIPUnlockableContentScriptableArray.empty());
    for (const auto* array : {&assets.onVIPBoughtUnlockableContentScriptableArray, &assets.onWeeklyVIPUnlockableContentScriptableArray})
        for (const auto& item : *array) {
            EXPECT_EQ(item->claimType, ClaimType::VIP);
            EXPECT_TRUE(Lists(assets, item));
        }

    EXPECT_EQ(assets.federationInfos.size(), 50u);
    EXPECT_GE(assets.nationInfos.size(), 30u);
    for (const auto* opponents : {&assets.federationInfos, &assets.nationInfos}) {
        // Both sets start empty for each list, so a nation may repeat a federation's short name or
        // flag.
        std::set<std::string> shortNames;
        // The flag popup shows every flag of a list side by side: no two may look the same.
        std::set<std::pair<std::string, std::string>> flags;
        for (const auto& info : *opponents) {
            EXPECT_TRUE(shortNames.insert(info.shortName).second) << info.shortName;
            // The colours become text because glm vectors have no ordering that a std::set could
            // use. Three decimals make nearly equal shades collide: 0.5 and 0.5004 both give
            // "0.500". Alpha is left out, and the order of the colours counts.
            std::string colours;
            for (const glm::vec4& colour : info.flagColors)
                colours += fmt::format("{:.3f},{:.3f},{:.3f};", colour.r, colour.g, colour.b);
            EXPECT_TRUE(flags.emplace(info.flagPattern, colours).second) << info.name << "'s flag repeats another's";
            // Stops the test on a missing prize, since the next lines dereference it.
            ASSERT_TRUE(info.unlockableContent);
            EXPECT_EQ(info.unlockableContent->claimType, ClaimType::Tournament) << info.name;
            EXPECT_TRUE(Lists(assets, info.unlockableContent));
        }
    }

    EXPECT_GE(assets.classicLevels.size(), 30u);
    EXPECT_EQ(assets.alternativeLevels.size(), assets.classicLevels.size());
    // Comparing addresses shows that Levels hands back the stored list itself and not a copy: 0
    // selects the classic campaign, 2 the alternative one.
    EXPECT_EQ(&assets.Levels(0), &assets.classicLevels);
    EXPECT_EQ(&assets.Levels(2), &assets.alternativeLevels);
    // Each group of five ends in a bonus stage (the win popup's gauge counts towards it); the
    // rest are classic matches.
    for (const auto* campaign : {&assets.classicLevels, &assets.alternativeLevels})
        for (std::size_t index = 0; index < campaign->size(); ++index) {
            const LevelDefinition* definition = assets.FindLevelDefinition((*campaign)[index]);
            ASSERT_NE(definition, nullptr) << (*campaign)[index];
            // The index counts from zero, so places 4, 9 and 14 are bonus stages: (4 + 1) % 5 is
            // 0, while places 0 to 3 leave 1 to 4.
            const bool bonus = (index + 1) % 5 == 0;
            EXPECT_EQ(definition->levelType, bonus ? LevelType::MoneyBonusLevel : LevelType::ClassicLevel)
                << "campaign place " << index;
        }
    // The tournament level is named apart from the campaigns. The loop above accepts no level of
    // its type in either of them.
    ASSERT_NE(assets.FindLevelDefinition(assets.tournamentLevel), nullptr);
    EXPECT_EQ(assets.FindLevelDefinition(assets.tournamentLevel)->levelType, LevelType::TournamentLevel);
}

// Goals come from the config and prizes from the catalogue, two sources loaded separately. The
// test compares their lengths, so adding a goal to one means adding a prize to the other.
TEST(GameAssetsLoaderTest, EveryMissionGoalHasAPrize) {
    const GameAssets assets = GameAssetsLoader::LoadFromFolder(CORNHOLE_ASSETS_DIR);
    GameConfig config;
    // If the authored config failed to load, the lengths below would be measured against whatever
    // a fresh GameConfig holds, so the test stops here.
    ASSERT_TRUE(config.LoadAuthored(std::filesystem::path(CORNHOLE_ASSETS_DIR) / GameConfig::AUTHORED_FILENAME));
    const auto& game = config.game;
    EXPECT_EQ(assets.gameWonMissionUnlockableContentArray.size(), game.gameWonMissionGoalArray.size());
    EXPECT_EQ(assets.throwCountMissionUnlockableContentArray.size(), game.throwCountMissionGoalArray.size());
    EXPECT_EQ(assets.cornholeCountMissionUnlockableContentArray.size(), game.cornholeCountMissionGoalArray.size());
    EXPECT_EQ(assets.totalScoreMissionUnlockableContentArray.size(), game.totalScoreMissionGoalArray.size());
    EXPECT_EQ(assets.tournamentDoneCountMissionUnlockableContentArray.size(), game.tournamentDoneCountMissionGoalArray.size());
    EXPECT_EQ(assets.contentUnlockedCountMissionUnlockableContentArray.size(),
              game.contentUnlockedCountMissionGoalArray.size());
    EXPECT_EQ(game.nationsZoomLvls.size(), assets.nationInfos.size());
}

TEST(GameAssetsLoaderTest, MissingDocumentsFallBackToAPlayableMinimum) {
    Engine::LogCapture log;
    // A nullptr turns into a JSON null, which is not an object, so all three documents count as
    // missing.
    const GameAssets assets = GameAssetsLoader::Load(nullptr, nullptr, nullptr);
    for (auto type : {UnlockableContentType::BAG, UnlockableContentType::BOARD, UnlockableContentType::CHARACTER,
                      UnlockableContentType::FX})
        ASSERT_EQ(assets.Catalogue(type).size(), 1u);
    EXPECT_EQ(assets.classicLevels.size(), 1u);
    EXPECT_EQ(assets.alternativeLevels, assets.classicLevels);
    EXPECT_EQ(assets.federationInfos.size(), 1u);
    // With no authored prize to refer to, the built-in federation gives the first bag.
    EXPECT_EQ(assets.federationInfos[0].unlockableContent, assets.unlockableBagScriptableArray[0]);
    EXPECT_NE(assets.FindLevelDefinition(assets.tournamentLevel), nullptr);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error,
                             "GameAssets - the content catalogue is missing or not an object; using the built-in items"));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "GameAssets - the campaign has no playable level; using one default level"));
}

TEST(GameAssetsLoaderTest, DamagedEntriesKeepTheirPlaceAndBadReferencesAreDropped) {
    Engine::LogCapture log;
    const json catalogue = json::parse(R"({
        "bags": [
            {"id": "a", "name": "A", "claimType": "Shop", "colors": ["#FF0000", "#00ff0080"]},
            42,
            {"id": "c", "name": "C", "claimType": "Gift", "colors": ["red"], "parameters": {"width": "wide", "size": 0.5}},
            {"id": "a", "name": "A again", "claimType": "Shop", "colors": ["#000000"]}
        ],
        "onWeeklyVIP": ["bag/a", "bag/missing", 7],
        "missions": {"gameWon": ["bag/c"], "throwCount": "bag/a"}
    })");
    // One prize names an item that does not exist, and the nations are a number where a list is
    // expected.
    const json federations = json::parse(R"({"federationInfos": [{"name": "North", "prize": "bag/nowhere"}], "nationInfos": 3})");
    const json campaign = json::parse(R"({"levels": [{"template": "L1"}, {"template": "L1"}, {"name": "no template"},
        {"template": "T", "levelType": "TournamentLevel", "fogRange": [50, 10]}],
        "classicLevels": ["L1", "L9"], "tournamentLevel": "T"})");
    const GameAssets assets = GameAssetsLoader::Load(catalogue, federations, campaign);

    const auto& bags = assets.unlockableBagScriptableArray;
    ASSERT_EQ(bags.size(), 4u); // positions are save data: the broken entry keeps index 1
    EXPECT_EQ(bags[1]->claimType, ClaimType::Mission);
    // An unknown claim type turns into Mission and not Shop, so a misspelt entry does not end up
    // on sale.
    EXPECT_EQ(bags[2]->claimType, ClaimType::Mission);
    // Eight hex digits carry alpha in the last pair: 80 is 128, so alpha is 128 / 255, about 0.5.
    // Lower-case digits are accepted too.
    EXPECT_EQ(bags[0]->model.colors[1], glm::vec4(0.0f, 1.0f, 0.0f, 128.0f / 255.0f));
    // A colour that is not in hex form turns white and keeps its place in the list.
    EXPECT_EQ(bags[2]->model.colors[0], glm::vec4(1.0f));
    // Parameters are judged one by one: the text given for width is dropped, while size next to it
    // survives as 0.5.
    EXPECT_EQ(bags[2]->model.parameters.count("width"), 0u);
    EXPECT_FLOAT_EQ(bags[2]->model.Parameter("size", 0.0f), 0.5f);
    // Of the three references, the unknown id and the number 7 are dropped without losing the
    // valid one.
    ASSERT_EQ(assets.onWeeklyVIPUnlockableContentScriptableArray.size(), 1u);
    EXPECT_EQ(assets.onWeeklyVIPUnlockableContentScriptableArray[0], bags[0]);
    EXPECT_EQ(assets.gameWonMissionUnlockableContentArray, UnlockableContentArray{bags[2]});
    // A bare string is not taken as a list of one, even though it names an existing bag.
    EXPECT_TRUE(assets.throwCountMissionUnlockableContentArray.empty());
    EXPECT_EQ(assets.unlockableBoardScriptableArray.size(), 1u);
    EXPECT_EQ(assets.federationInfos[0].unlockableContent, bags[0]);
    EXPECT_EQ(assets.nationInfos.size(), 1u);
    EXPECT_EQ(assets.classicLevels, std::vector<std::string>{"L1"});
    EXPECT_EQ(assets.tournamentLevel, "T");
    // The near distance 50 lies beyond the far distance 10, so the pair is replaced as a whole by
    // 30 and 120, not swapped or clamped.
    EXPECT_EQ(assets.FindLevelDefinition("T")->fogRange, glm::vec2(30.0f, 120.0f));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "GameAssets - bags[2] has an unknown claim type 'Gift'; it stays locked as a Mission item"));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "GameAssets - item id 'bag/a' is used twice; references name the first one"));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "GameAssets - classicLevels names an unknown level \"L9\"; skipped"));
}

} // namespace
