// The tournament match: the opponent's strength by beaten count, the rank gain and the beaten
// lists, the retry step, the start event, and the counter and cooldown clock rules.
#include "MatchWorld.h"

#include "match/Character.h"
#include "match/TournamentLevel.h"
#include "match/visuals/FlagPainter.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "match/TournamentRules.h"

#include "publisher/analytics/MXAnalytics.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

using namespace Zibbet;

namespace {

// Yields 0 to count - 1, so the list's length is the beaten count the tests want: 6 gives {0, 1,
// 2, 3, 4, 5}, and 0 gives an empty list.
std::vector<std::int32_t> FirstIndices(int count) {
    std::vector<std::int32_t> list(static_cast<std::size_t>(count));
    std::iota(list.begin(), list.end(), 0);
    return list;
}

TEST(TournamentRulesTest, DifficultyClimbsWithTheBeatenCount) {
    // The counts sit on both sides of each step, so a threshold moved by one fails here: 0 is
    // Hard, 1 to 5 VeryHard, 6 to 10 Pro, and Champion holds from 11 up to the highest count
    // tried, 50.
    const std::pair<std::size_t, LevelDifficulty> cases[] = {
        {0, LevelDifficulty::Hard},     {1, LevelDifficulty::VeryHard}, {5, LevelDifficulty::VeryHard},
        {6, LevelDifficulty::Pro},      {10, LevelDifficulty::Pro},     {11, LevelDifficulty::Champion},
        {50, LevelDifficulty::Champion},
    };
    for (const auto& [beaten, expected] : cases)
        EXPECT_EQ(TournamentRules::Difficulty(beaten), expected) << beaten << " beaten";
}

// Beaten counts from 1 to 9 are padded to two digits, but a plain 0 is not, and neither is the
// total: 3 of 8 reads "03/8", while none of 50 reads "0/50".
TEST(TournamentRulesTest, CounterText) {
    const struct {
        std::size_t beaten, total;
        const char* text;
    } cases[] = {{0, 50, "0/50"}, {1, 50, "01/50"}, {3, 50, "03/50"}, {9, 50, "09/50"},
                 {10, 50, "10/50"}, {12, 50, "12/50"}, {50, 50, "50/50"}, {3, 8, "03/8"}};
    for (const auto& c : cases)
        EXPECT_EQ(TournamentRules::CounterText(c.beaten, c.total), c.text);
}

// The time left is the 32-bit difference endTime - now read as a signed number, and the cooldown
// is finished once that is zero or less. With an end of 5 and a clock of 0xFFFFFFF0, the
// subtraction wraps to 21 seconds still to wait. The price is that an end more than 0x7FFFFFFF
// seconds ahead reads as past: 0x90000000 ahead becomes -0x70000000, which counts as finished.
TEST(TournamentRulesTest, CoolDownUsesTheSignedDifference) {
    const std::uint32_t ten = 10 * 3600; // 10:00 UTC on the first day
    const std::uint32_t end = ten + 28800;
    const struct {
        std::uint32_t endTime, now;
        std::int32_t left;
        bool finished;
    } cases[] = {
        {0, ten, -static_cast<std::int32_t>(ten), true},   // never played
        {end, ten, 28800, false},                          // just played
        {end, end - 1, 1, false},
        {end, end, 0, true},                               // 18:00 UTC: the next draw
        {end, end + 5, -5, true},
        {end, ten - 3600, 28800 + 3600, false},            // clock set back: a longer wait
        {ten + 0x90000000u, ten, std::int32_t(-0x70000000), true}, // end time far in the future wraps
        {5, 0xFFFFFFF0u, 21, false},                       // across the 32-bit wrap of the clock
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TournamentRules::SecondsLeft(c.endTime, c.now), c.left) << c.endTime << " at " << c.now;
        EXPECT_EQ(TournamentRules::IsCoolDownFinished(c.endTime, c.now), c.finished) << c.endTime << " at " << c.now;
    }
}

TEST(TournamentRulesTest, CoolDownLabel) {
    // Negative times show as zero, and the hours start again after a full day: 90061 s is 25 h 1
    // min 1 s and reads "01:01:01".
    const std::pair<std::int32_t, const char*> cases[] = {
        {3909, "01:05:09"}, {0, "00:00:00"}, {-40, "00:00:00"}, {28800, "08:00:00"}, {59, "00:00:59"}, {28662, "07:57:42"}, {90061, "01:01:01"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(TournamentRules::CoolDownLabel(seconds), text);
}

TEST(TournamentRulesTest, PlayingStartsTheCoolDownFromNow) {
    const std::uint32_t ten = 10 * 3600;
    // 10:00 is 36000 s and the wait 28800 s, so the end falls on 64800 s, which is 18:00. One
    // second earlier the cooldown still runs; on the second itself it is over.
    const std::uint32_t end = TournamentRules::CoolDownEnd(ten, 28800);
    EXPECT_FALSE(TournamentRules::IsCoolDownFinished(end, 18 * 3600 - 1));
    EXPECT_TRUE(TournamentRules::IsCoolDownFinished(end, 18 * 3600));
}

// A draw that answers from a script, then fails the test if asked again.
TournamentRules::Draw Scripted(std::vector<int> answers) {
    // The lambda is mutable because each call moves next along the script, and it owns the
    // answers, so it can outlive this function. It ignores the range it is asked for, so a script
    // must hold only indices that fit the list under test.
    return [answers = std::move(answers), next = std::size_t{0}](int) mutable {
        EXPECT_LT(next, answers.size()) << "drew more often than scripted";
        // A failed EXPECT does not stop the call, so an exhausted script answers 0 rather than
        // reading past its end. An empty script therefore asserts that no draw takes place at all.
        return next < answers.size() ? answers[next++] : 0;
    };
}

TEST(TournamentRulesTest, TheRedrawFavoursUnbeatenAndNeverRepeatsTheCurrent) {
    const std::vector<std::int32_t> beaten{0, 2, 4, 6, 8};
    const std::vector<std::int32_t> list = TournamentRules::RedrawList(10, beaten);
    // Each of the 5 unbeaten entries is listed twice and each of the 5 beaten ones once: 5 * 2 + 5
    // = 15.
    ASSERT_EQ(list.size(), 15u);
    const std::int32_t current = 4; // a beaten federation is drawn
    std::vector<int> weight(10, 0);
    for (std::int32_t index : list)
        if (index != current)
            ++weight[static_cast<std::size_t>(index)];
    // Draws of the current one are repeated, so the other 14 entries share the odds evenly.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(weight[static_cast<std::size_t>(i)], i == current ? 0 : (i % 2 == 1 ? 2 : 1)) << i;

    // The first two scripted answers land on the current opponent and must be thrown away; the
    // third, 0, is accepted. This needs list[0] to differ from the current one, otherwise a fourth
    // draw would run off the script.
    const int currentAt = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
    EXPECT_EQ(TournamentRules::Redraw(list, current, Scripted({currentAt, currentAt, 0})), list[0]);

    // The fixed seed makes the 200 random redraws the same in each run, so a failure can be
    // reproduced.
    Engine::Random::Seed(5);
    for (int i = 0; i < 200; ++i)
        EXPECT_NE(TournamentRules::Redraw(list, current, [](int n) { return Engine::Random::Range(0, n); }), current);
}

// Redrawing until the result differs from the current one would loop forever when nothing else
// exists, so these cases must return without drawing. A list holding only the current entry or
// nothing gives back the current value, even -1, whereas DrawOther over zero entries gives 0. With
// three entries the repeated 1 is skipped until 2 comes, and a current of -1 excludes nothing, so
// the first answer stands.
TEST(TournamentRulesTest, DrawsWithNothingElseToDrawDoNotHang) {
    EXPECT_EQ(TournamentRules::Redraw(TournamentRules::RedrawList(1, {}), 0, Scripted({})), 0);
    EXPECT_EQ(TournamentRules::Redraw({}, -1, Scripted({})), -1);
    EXPECT_EQ(TournamentRules::DrawOther(1, 0, Scripted({})), 0);
    EXPECT_EQ(TournamentRules::DrawOther(0, -1, Scripted({})), 0);
    EXPECT_EQ(TournamentRules::DrawOther(3, 1, Scripted({1, 1, 2})), 2);
    EXPECT_EQ(TournamentRules::DrawOther(3, -1, Scripted({1})), 1);
}

TEST(TournamentRulesTest, PodiumTintScalesByLuminance) {
    // The second colour only supplies a brightness: pure red has a luminance of 0.299, and that
    // one factor multiplies the first colour, so green becomes 0.5 * 0.299 = 0.1495.
    const glm::vec4 tint = TournamentRules::PodiumTint({1.0f, 0.5f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(tint.r, 0.299f);
    EXPECT_FLOAT_EQ(tint.g, 0.1495f);
    EXPECT_FLOAT_EQ(tint.b, 0.0f);
    EXPECT_FLOAT_EQ(tint.a, 0.299f); // alpha is scaled too
}

class TournamentLevelTest : public ::testing::Test {
protected:
    // Loads the tournament level against the given opponent and waits up to one second of game
    // time for it, returning null if it does not appear. The manager holds the level, and a
    // further Load replaces it, so a pointer from an earlier call must not be used afterwards.
    TournamentLevel* Load(bool international, int opponent) {
        match.datas->SetTournamentModeIsInternational(international);
        if (international)
            match.datas->SetLastRndOpponentNationIndex(opponent);
        else
            match.datas->SetLastRndOpponentFederationIndex(opponent);
        // The mode and the drawn index have to be in the player's data before this call, because
        // the level takes its opponent from there.
        match.manager->LoadLevel(match.assets.tournamentLevel, international);
        const bool loaded = match.runner.RunUntil(
            [&] { return dynamic_cast<TournamentLevel*>(match.manager->CurrentLevel()) != nullptr; }, 1.0);
        return loaded ? dynamic_cast<TournamentLevel*>(match.manager->CurrentLevel()) : nullptr;
    }

    // GoogleTest builds a new fixture for each test, so ranks and beaten lists start afresh, with
    // the same seed, and nothing carries over between tests.
    Testing::MatchWorld match{3};
};

TEST_F(TournamentLevelTest, DifficultyFollowsTheBeatenCountOfItsOwnKind) {
    // Several cases fill the other kind's list to show that it has no influence: 12 beaten nations
    // leave a national match at Hard, and 3 federations with 10 nations make an international one
    // Pro, from the 10 alone.
    const struct {
        bool international;
        int federationsBeaten, nationsBeaten;
        LevelDifficulty expected;
    } cases[] = {
        {false, 0, 12, LevelDifficulty::Hard},    {false, 1, 0, LevelDifficulty::VeryHard},
        {false, 6, 0, LevelDifficulty::Pro},      {false, 11, 0, LevelDifficulty::Champion},
        {true, 12, 0, LevelDifficulty::Hard},     {true, 0, 5, LevelDifficulty::VeryHard},
        {true, 3, 10, LevelDifficulty::Pro},
    };
    for (const auto& c : cases) {
        // Both lists are overwritten for each case, since all cases share one player, and this
        // happens before the load because the difficulty is read as soon as the level exists.
        match.datas->federationDefeated() = FirstIndices(c.federationsBeaten);
        match.datas->nationsDefeated() = FirstIndices(c.nationsBeaten);
        TournamentLevel* level = Load(c.international, 20);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->levelDifficulty(), c.expected)
            << (c.international ? "international " : "national ") << c.federationsBeaten << "/" << c.nationsBeaten;
        EXPECT_EQ(level->m_isInternational, c.international);
    }
}

TEST_F(TournamentLevelTest, TheDrawnOpponentDressesTheStadium) {
    TournamentLevel* level = Load(false, 7);
    ASSERT_NE(level, nullptr);
    const FederationInfo& federation = match.assets.federationInfos.at(7);
    EXPECT_EQ(level->opponentFederationNationIndex, 7);
    EXPECT_EQ(level->m_federationNationColor, federation.color);
    EXPECT_EQ(level->m_federationNationTexture, federation.texture);
    EXPECT_EQ(level->m_boardSprite, federation.boardSprite);
    ASSERT_NE(level->playerCharacter, nullptr);
    ASSERT_NE(level->opponentCharacter, nullptr);
    EXPECT_TRUE(level->playerCharacter->isInTournament);
    EXPECT_TRUE(level->opponentCharacter->isInTournament);
    // The flag on the left banner's second slot and the right one's third; the poles keep theirs.
    ASSERT_NE(level->m_flagTexture, nullptr);
    ASSERT_GE(level->leftBanner.size(), 2u);
    ASSERT_GE(level->rightBanner.size(), 3u);
    EXPECT_EQ(level->leftBanner[1]->material->texture, level->m_flagTexture);
    EXPECT_EQ(level->rightBanner[2]->material->texture, level->m_flagTexture);
    EXPECT_EQ(level->leftBanner[0]->material->texture, nullptr);
    EXPECT_EQ(level->rightBanner[1]->material->texture, nullptr);
    // Painting the same federation again at 300 by 200 gives the reference, and the pixel at the
    // centre of the flag is compared with it.
    const Engine::Bitmap painted = FlagPainter::Paint(federation, 300, 200);
    EXPECT_EQ(level->m_flagTexture->bitmap().Pixel(150, 100), painted.Pixel(150, 100));
    // Each podium step is the opponent's colour scaled by one factor: its authored brightness.
    ASSERT_EQ(level->m_stadiumPodium.size(), 3u);
    for (const Engine::MeshRenderer* step : level->m_stadiumPodium) {
        const glm::vec4 tint = step->material->color;
        // The scale is recovered from the green channel, which works only while this federation's
        // green is not zero. Red and blue must then match the same factor, which shows that the
        // hue is kept and only the brightness changes.
        const float factor = tint.g / federation.color.g;
        EXPECT_GT(factor, 0.5f);
        EXPECT_LE(factor, 1.0f);
        EXPECT_NEAR(tint.r, federation.color.r * factor, 1e-4f);
        EXPECT_NEAR(tint.b, federation.color.b * factor, 1e-4f);
    }
    ASSERT_NE(level->m_boardEmblem, nullptr);
    EXPECT_EQ(level->m_boardEmblem->material->texture, level->m_emblemTexture);
    EXPECT_EQ(level->m_emblemTexture->bitmap().Pixel(0, 0).a, 0) << "the badge is round";

    level = Load(true, 2);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->m_federationNationColor, match.assets.nationInfos.at(2).color);
}

TEST_F(TournamentLevelTest, AnOpponentOutsideTheCatalogueFallsBackToTheFirst) {
    const int size = static_cast<int>(match.assets.federationInfos.size());
    // These are the nearest indices outside the catalogue on either side, as valid ones run from 0
    // to size - 1.
    for (int drawn : {-1, size}) {
        TournamentLevel* level = Load(false, drawn);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->opponentFederationNationIndex, 0) << drawn;
    }
}

TEST_F(TournamentLevelTest, RepeatedWinsAddTheRankGainButListOnce) {
    match.datas->SetPlayerRank(20);
    const int gain = match.config.game.tournamentRankGain;
    TournamentLevel* level = Load(false, 4);
    ASSERT_NE(level, nullptr);
    // The same level is finished twice without a reload: each win adds the gain, so the rank rises
    // from 20 by twice the gain, while opponent 4 enters the list only once.
    Testing::FinishMatch(*match.manager, true);
    Testing::FinishMatch(*match.manager, true);
    EXPECT_EQ(match.datas->playerRank(), 20u + 2u * static_cast<unsigned>(gain));
    EXPECT_EQ(match.datas->federationDefeated(), std::vector<std::int32_t>{4});
    EXPECT_TRUE(match.datas->nationsDefeated().empty());

    // Index 4 now means a nation, so it goes into the other list and the federation list stays as
    // it was.
    level = Load(true, 4);
    ASSERT_NE(level, nullptr);
    Testing::FinishMatch(*match.manager, true);
    EXPECT_EQ(match.datas->nationsDefeated(), std::vector<std::int32_t>{4});
    EXPECT_EQ(match.datas->federationDefeated(), std::vector<std::int32_t>{4});
}

TEST_F(TournamentLevelTest, ALossChangesNeitherRankNorList) {
    match.datas->SetPlayerRank(9);
    ASSERT_NE(Load(false, 4), nullptr);
    Testing::FinishMatch(*match.manager, false);
    EXPECT_EQ(match.datas->playerRank(), 9u);
    EXPECT_TRUE(match.datas->federationDefeated().empty());
}

TEST_F(TournamentLevelTest, ARetryIsOneStepLowerAgainstTheSameOpponent) {
    // Six beaten federations make the first attempt Pro. The list is unchanged at the retry, so
    // the drop to VeryHard comes from the retry itself and not from a new count.
    match.datas->federationDefeated() = FirstIndices(6);
    TournamentLevel* level = Load(false, 30);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->levelDifficulty(), LevelDifficulty::Pro);
    Testing::FinishMatch(*match.manager, false);
    // The reload keeps the level object, so the pointer from Load is still the one to check, and
    // the opponent is not drawn again.
    match.manager->ReloadCurrentLevel();
    EXPECT_EQ(level->levelDifficulty(), LevelDifficulty::VeryHard);
    EXPECT_EQ(level->opponentFederationNationIndex, 30);
}

TEST_F(TournamentLevelTest, TheStartEventNamesTheModeAndOpponent) {
    std::vector<std::string> events;
    int progression = 0;
    auto& callbacks = Moxitune::MXAnalytics::Callbacks();
    // Both listeners are in place before the first load, so a progression event sent while loading
    // would be counted as well as one sent by the start.
    Engine::Subscription design = callbacks.OnSendDesignEventSimple.Add(
        [&](std::string name, float value) { events.push_back(name + ":" + std::to_string(static_cast<int>(value))); });
    Engine::Subscription progress = callbacks.OnSendProgressionEvent.Add(
        [&](Moxitune::Analytics::LevelStatus, std::string, std::string, int) { ++progression; });
    Load(false, 12)->SendStartEvent();
    Load(true, 3)->SendStartEvent();
    // The part after the colon is the event's value, appended by the listener above: it is the
    // drawn index, 12 for the federation and 3 for the nation.
    EXPECT_EQ(events, (std::vector<std::string>{"StartTournament-National:12", "StartTournament-International:3"}));
    EXPECT_EQ(progression, 0);
}

} // namespace
