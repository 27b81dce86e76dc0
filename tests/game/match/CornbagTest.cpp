// A bag's contact, rest and scoring rules through the real physics.
#include "MatchWorld.h"

#include "match/CornbagSpawner.h"
#include "match/EnemyCornbagScript.h"
#include "engine/platform/Haptics.h"
#include "match/MatchTuning.h"
#include "match/PlayerCornbagScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

using namespace Zibbet;

namespace {

// Bags are thrown through the real physics, and the fixture records what they announce: scores,
// landings, haptics and spawned effects. Tests check those records rather than the calls that led
// to them.
class CornbagTest : public ::testing::Test {
protected:
    CornbagTest() {
        level = match.Load(0);
        level->InstantiatePlayerBoard();
        // The key is player and bag id, and the list keeps the order of the reports. A bag that
        // first misses and is later knocked onto the band reads {0, 2}, so a repeated or missing
        // report shows up.
        m_score = Cornbag::OnCornBagScoreAction.Add([this](int player, int bag, int score, glm::vec3) {
            scores[{player, bag}].push_back(score);
        });
        m_landed = Cornbag::OnCornbagLanded.Add([this](Cornbag* bag, bool, float) { ++landings[bag]; });
        m_haptic = Engine::Haptics::OnPlayed.Add([this](Engine::HapticPattern pattern) { haptics.push_back(pattern); });
        // Every throw effect of the catalogue, as the effects manager spawns it, is noted.
        for (const auto& fx : match.assets.unlockableFxScriptableArray)
            match.world.RegisterTemplate(fx->contentToLoad, [this, item = fx.get()](Engine::GameObject&) { effects.push_back(item); });
    }
    // The actions are static and outlive the fixture, while the callbacks write to its members
    // through `this`. Each registration therefore has to end before those members go.
    ~CornbagTest() override {
        m_score.End();
        m_landed.End();
        m_haptic.End();
    }

    // Script must be a component the template carries, because the result is used at once. The
    // landing effect is entry 2 of the catalogue, which is the one the scoring test expects to see
    // spawned.
    template <class Script = EnemyCornbagScript>
    Script* Spawn(int id, const char* templateName = MatchTemplates::ENEMY_BAG) {
        Engine::GameObject* object = match.world.Instantiate(templateName, level->spawnCornbagTFM);
        auto* bag = object->GetComponent<Script>();
        bag->idCornbag = id;
        bag->landingFx = match.assets.unlockableFxScriptableArray[2];
        return bag;
    }
    // The swipe goes straight ahead, given as a fraction of 2688: 400 becomes about 0.149, 530
    // about 0.197 and 620 about 0.231. In these tests that means short of the board, on its front
    // part, and in the hole.
    void Throw(Cornbag& bag, float forwardPixels) {
        match.runner.StepFrames(1);
        bag.ThrowWithInput({0.0f, forwardPixels / 2688.0f}, 0.0f, false);
    }
    // False means that 8 simulated seconds passed without a score. A bag that misses the board
    // counts as scored too, with a report of 0.
    bool RestUntilScored(Cornbag& bag) { return match.runner.RunUntil([&] { return bag.scored(); }, 8.0); }
    // Lets `other` fall onto `bag` from just above it, as a bag knocked by another one.
    void Knock(Cornbag& bag, Cornbag& other) {
        // The position has to be set before the release, since a swipe of zero lets the bag drop
        // from where it lies. Callers pass a freshly spawned bag that has not been thrown yet.
        other.transform().SetPosition(bag.transform().position() + glm::vec3(0.0f, 0.35f, 0.0f));
        other.ThrowWithInput({0.0f, 0.0f}, 0.0f, false);
    }
    // A bag without reports gives an empty list, but the lookup also inserts that empty entry. A
    // test that wants to know whether there was no report whatsoever must ask `scores.empty()`
    // instead.
    std::vector<int> Scores(int player, int bag) { return scores[{player, bag}]; }
    // Runs for a while and tells whether the bag was up for evaluation again at some point.
    bool RunWatchingReevaluation(Cornbag& bag, double seconds) {
        // The predicate returns false on purpose, so the whole time is run. The flag remembers a
        // moment when scored() was false, which a check at the end would miss once the bag has
        // come to rest and scored again.
        bool reevaluated = false;
        match.runner.RunUntil([&] {
            reevaluated = reevaluated || !bag.scored();
            return false;
        }, seconds);
        return reevaluated;
    }
    // The position is local to the bag's parent. The speed is cleared so that the bag falls
    // straight down, and it is not thrown again, which is what lets the tests tell a plain move
    // from a knock.
    void MoveAbove(Cornbag& bag, float localZ, float height) {
        bag.transform().SetLocalPosition({0.0f, height, localZ});
        bag.m_rb->SetVelocity(glm::vec3(0.0f));
    }

    Testing::MatchWorld match{31};
    ClassicLevel* level = nullptr;
    std::map<std::pair<int, int>, std::vector<int>> scores;
    std::map<Cornbag*, int> landings;
    std::vector<Engine::HapticPattern> haptics;
    Engine::Subscription m_haptic;
    std::vector<const UnlockableContentScriptable*> effects;

private:
    Engine::Subscription m_score;
    Engine::Subscription m_landed;
};

TEST_F(CornbagTest, AWaitingBagIgnoresItsContacts) {
    EnemyCornbagScript* bag = Spawn(7);
    match.runner.RunFor(1.0);
    EXPECT_FALSE(bag->hasHitGround());
    EXPECT_FALSE(bag->landed());
    EXPECT_EQ(bag->m_rb->constraints(), Engine::RigidBodyConstraints::None);
    EXPECT_TRUE(scores.empty());
    EXPECT_TRUE(effects.empty());
}

TEST_F(CornbagTest, ABagScoresWhereItRestsAndIsFrozenSideways) {
    EnemyCornbagScript* bag = Spawn(1);
    Throw(*bag, 530.0f); // the front part of the board
    ASSERT_TRUE(RestUntilScored(*bag));
    // Opponent bags report as player 1 and the player's own as player 0; the second number is the
    // id given to Spawn.
    EXPECT_EQ(Scores(1, 1), std::vector<int>{1});
    EXPECT_EQ(landings[bag], 1);
    EXPECT_EQ(bag->m_rb->constraints(), Engine::RigidBodyConstraints::FreezePositionX);
    // The opponent's first contact plays its landing effect but no haptic.
    EXPECT_EQ(effects, std::vector<const UnlockableContentScriptable*>{match.assets.unlockableFxScriptableArray[2].get()});
    EXPECT_TRUE(haptics.empty());
}

TEST_F(CornbagTest, APlayerCornholeCountsAndPlaysTheSuccessPreset) {
    auto* bag = Spawn<PlayerCornbagScript>(0, MatchTemplates::PLAYER_BAG);
    Throw(*bag, 620.0f);
    ASSERT_TRUE(RestUntilScored(*bag));
    EXPECT_EQ(Scores(0, 0), std::vector<int>{3});
    EXPECT_EQ(match.datas->cornholeCount(), 1u);
    // The impact and the cornhole come in the same physics step, in the engine's callback order.
    std::sort(haptics.begin(), haptics.end());
    EXPECT_EQ(haptics, (std::vector<Engine::HapticPattern>{Engine::HapticPattern::Success, Engine::HapticPattern::HeavyImpact}));
    const glm::vec3 rest = bag->transform().localPosition();
    // These bounds are the hole: half a unit to each side of local x 0 and z 21, the same z at
    // which the knock test drops its bag.
    EXPECT_LE(std::abs(rest.x), 0.5f);
    EXPECT_GE(rest.z, 20.5f);
    EXPECT_LE(rest.z, 21.5f);
}

TEST_F(CornbagTest, AScoredBagKnockedIntoTheHoleKeepsItsScore) {
    EnemyCornbagScript* bag = Spawn(2);
    Throw(*bag, 530.0f);
    ASSERT_TRUE(RestUntilScored(*bag));
    ASSERT_EQ(Scores(1, 2), std::vector<int>{1});
    MoveAbove(*bag, 21.0f, 0.2f); // drops into the hole's well
    match.runner.RunFor(1.0);
    EnemyCornbagScript* other = Spawn(3);
    match.runner.StepFrames(1);
    Knock(*bag, *other);
    // The knock has to put the bag up for evaluation again; otherwise the unchanged score below
    // would prove nothing.
    EXPECT_TRUE(RunWatchingReevaluation(*bag, 2.0));
    EXPECT_TRUE(bag->scored());
    const glm::vec3 rest = bag->transform().localPosition();
    EXPECT_TRUE(std::abs(rest.x) <= 0.5f && rest.z >= 20.5f && rest.z <= 21.5f) << rest.x << ", " << rest.z;
    // A new cornhole report would have added a 3 to this list.
    EXPECT_EQ(Scores(1, 2), std::vector<int>{1});
    EXPECT_EQ(landings[bag], 1);
}

TEST_F(CornbagTest, ABagOffTheBoardReportsZeroAndScoresWhenKnockedOntoIt) {
    EnemyCornbagScript* bag = Spawn(4);
    Throw(*bag, 400.0f); // short of the board
    ASSERT_TRUE(RestUntilScored(*bag));
    ASSERT_EQ(Scores(1, 4), std::vector<int>{0});
    MoveAbove(*bag, 19.5f, 0.0f); // onto the band, as if pushed there
    match.runner.RunFor(1.0);
    EXPECT_EQ(Scores(1, 4), std::vector<int>{0}); // resting again without a knock: nothing new
    EnemyCornbagScript* other = Spawn(5);
    match.runner.StepFrames(1);
    Knock(*bag, *other);
    EXPECT_TRUE(RunWatchingReevaluation(*bag, 2.0));
    // The 0 comes from the throw that fell short, the 2 from resting on the band after the knock.
    EXPECT_EQ(Scores(1, 4), (std::vector<int>{0, 2}));
    EXPECT_EQ(landings[bag], 1); // the landing report comes once per bag
}

TEST_F(CornbagTest, ARestingBagSleepsLyingFlatAndAHeapSettlesSoonAfterAHit) {
    EnemyCornbagScript* first = Spawn(1);
    Throw(*first, 620.0f);
    ASSERT_TRUE(RestUntilScored(*first));
    ASSERT_TRUE(match.runner.RunUntil([&] { return first->m_rb->isSleeping(); }, 0.5));
    // Asleep on the deck, not frozen on one end as it first touched: it lies along the slope.
    const glm::vec3 deckUp = glm::angleAxis(-glm::radians(MatchTuning::BOARD_SLOPE_DEGREES), glm::vec3(1, 0, 0)) * glm::vec3(0, 1, 0);
    // The dot product of two unit vectors is the cosine of the angle between them. A value above
    // cos 1°, about 0.99985, means the bag's up axis is less than one degree off the deck's.
    const glm::vec3 bagUp = first->transform().rotation() * glm::vec3(0, 1, 0);
    EXPECT_GT(glm::dot(deckUp, bagUp), std::cos(glm::radians(1.0f)));
    // The same throw lands on the first bag, in the hole's well: the heap is still within a second.
    EnemyCornbagScript* second = Spawn(2);
    Throw(*second, 620.0f);
    // Waiting for the first contact makes the second that follows count from the hit, not from the
    // throw.
    ASSERT_TRUE(match.runner.RunUntil([&] { return second->hasHitGround(); }, 8.0));
    match.runner.RunFor(1.0);
    EXPECT_TRUE(second->scored());
    // The hit may wake the first bag, so both are checked for sleep, and the scores show that the
    // first did not report a second time.
    EXPECT_TRUE(first->m_rb->isSleeping());
    EXPECT_TRUE(second->m_rb->isSleeping());
    EXPECT_EQ(Scores(1, 1), std::vector<int>{3});
    EXPECT_EQ(Scores(1, 2), std::vector<int>{3});
}

TEST_F(CornbagTest, APlayerBagWearsTheEquippedModelAndKeepsItsAnimator) {
    const auto bag = match.manager->GetCurrentUnlockableContent(UnlockableContentType::BAG);
    ASSERT_NE(bag, nullptr);
    auto* plain = Spawn<PlayerCornbagScript>(0, MatchTemplates::PLAYER_BAG);
    ASSERT_EQ(plain->m_meshParent->childCount(), 1u);
    // The spawned model bears the name of the template it was made from, so the name tells which
    // content was loaded.
    EXPECT_EQ(plain->m_meshParent->GetChild(0).gameObject().name(), bag->contentToLoad);
    EXPECT_FALSE(plain->m_animator) << "the shipped bag models have no animation";

    // A model that animates (the way the characters are) gives the bag its animator.
    match.world.RegisterTemplate(bag->contentToLoad, [](Engine::GameObject& root) {
        // The animator sits on a child of the model, not on its root, so the bag has to search
        // below the root to find it.
        Engine::GameObject::Create("Rig", &root.transform()).AddComponent<Engine::Animator>();
    });
    // The new template only matters for bags spawned from here on; the plain one above already has
    // its model.
    auto* animated = Spawn<PlayerCornbagScript>(1, MatchTemplates::PLAYER_BAG);
    ASSERT_TRUE(animated->m_animator);
    EXPECT_EQ(animated->m_animator->gameObject().name(), "Rig");
    // Two steps up from the rig, past the model's root, is the bag's mesh parent.
    EXPECT_EQ(animated->m_animator->transform().parent()->parent(), animated->m_meshParent);
}

TEST(BoardHolderTest, TheLargeBoardHolderMovesAndGrows) {
    for (int boardSize : {0, 1}) {
        Testing::MatchWorld match(3);
        // Set before the level is loaded and the board is made, so that both see the chosen size.
        match.config.game.cohortBoardSize = boardSize;
        ClassicLevel* level = match.Load(0);
        ASSERT_NE(level, nullptr);
        level->InstantiatePlayerBoard();
        // The holder is one level above the mesh parent, so its scale of 1.25 also enlarges the
        // board hung below.
        const Engine::Transform& holder = *level->m_boardMeshParent->parent();
        EXPECT_FLOAT_EQ(holder.localPosition().z, boardSize ? 9.5f : MatchTuning::BOARD_STAND_Z);
        EXPECT_FLOAT_EQ(holder.localPosition().x, 0.0f);
        EXPECT_EQ(holder.localScale(), glm::vec3(boardSize ? 1.25f : 1.0f));
        ASSERT_NE(level->currentBoard(), nullptr);
        EXPECT_EQ(level->currentBoard()->transform().parent(), level->m_boardMeshParent);
    }
}

TEST_F(CornbagTest, ABagThatNeverFliesRestsOnTheLedgeAndScoresZero) {
    Cornbag* bag = Spawn(0);
    match.runner.StepFrames(1);
    bag->ThrowWithInput({0.0f, 0.0f}, 0.0f, false); // let go without a swipe: it drops where it lies
    ASSERT_TRUE(RestUntilScored(*bag)) << "the turn can end";
    EXPECT_EQ(Scores(1, 0), (std::vector<int>{0}));
}

TEST_F(CornbagTest, TheSpawnerDropsABagPerSpacePress) {
    // The bags are counted as children of the spawner, which starts with none.
    auto& spawner = Engine::GameObject::Create("Spawner").AddComponent<CornbagSpawner>();
    spawner.cornbag = MatchTemplates::ENEMY_BAG;
    Engine::InputScript presses;
    // The presses come at frames 0 and 10, so the 20 frames run below cover both.
    presses.KeyPress(0, "Space").KeyPress(10, "Space");
    match.world.GetSystem<Engine::InputSystem>().Play(presses);
    match.runner.StepFrames(20);
    EXPECT_EQ(spawner.transform().childCount(), 2u);
}

} // namespace
