// The bonus stage: its money targets through the real physics, its bag sequence and its end.
#include "MatchWorld.h"

#include "devkit/BotPlayer.h"
#include "devkit/ShotDirector.h"
#include "match/HorseshoeBag.h"
#include "match/CheckHorseShoeObject.h"
#include "match/CollectibleMoney.h"
#include "match/CornholeMoney.h"
#include "match/DistanceScoreLevel.h"
#include "match/EnemyCornbagScript.h"
#include "match/MoneyBonusLevel3Holes.h"
#include "match/PlayerCornbagScript.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Zibbet;

namespace {

using Kind = MoneyTargetDefinition::Kind;

// Drives bonus stages in the headless match world and checks what they report. The constructor
// subscribes to static money and finish events, so holeGains, pickupGains, finishedAt and
// matchFinished fill themselves while a test steps match.runner. A test builds a small stage with
// LoadStage or instantiates a shipped one, drops or throws bags, runs the clock and then reads
// those records. GoogleTest makes a new fixture for each test, so the records start empty and the
// world starts fresh.
class MoneyBonusTest : public ::testing::Test {
protected:
    MoneyBonusTest() {
        m_hole = CornholeMoney::OnMoneyEarned.Add([this](float value, glm::vec3) { holeGains.push_back(value); });
        m_pickup = CollectibleMoney::OnMoneyEarned.Add([this](float value, glm::vec3) { pickupGains.push_back(value); });
        // The moment is stored instead of a flag so that a test can measure the delay. It stays at
        // -1.0 until the stage finishes, and tests wait for it to reach 0 or more.
        m_finished = MoneyBonusLevel::OnBonusStageFinished.Add([this] { finishedAt = Engine::Time::time(); });
        m_matchFinished = Level::OnMatchFinished.Add([this] { matchFinished = true; });
    }
    // The handlers capture this, so they are ended while the vectors they write to still exist. A
    // static event raised later would otherwise reach a destroyed fixture.
    ~MoneyBonusTest() override {
        m_hole.End();
        m_pickup.End();
        m_finished.End();
        m_matchFinished.End();
    }

    MoneyBonusLevel* LoadStage(std::vector<MoneyTargetDefinition> targets, bool threeHoles = false) {
        // Starts from a copy of the first shipped level, so fields a test doesn't care about keep
        // usable values. Only the name, type, targets and hole variant are replaced. The template
        // must be registered before Instantiate can find it by name.
        LevelDefinition definition = match.assets.levelDefinitions.front();
        definition.templateName = "Level/BonusForTest";
        definition.levelType = LevelType::MoneyBonusLevel;
        definition.moneyTargets = std::move(targets);
        definition.threeHoles = threeHoles;
        MatchTemplates::RegisterLevel(match.world, definition);
        return match.world.Instantiate("Level/BonusForTest")->GetComponent<MoneyBonusLevel>();
    }
    // Lets a fresh player bag fall from just above a point of the level.
    PlayerCornbagScript* Drop(MoneyBonusLevel& level, glm::vec3 position) {
        // One frame passes before the bag is moved and thrown. The zero swipe puts it through the
        // normal throw path, and the velocity is cleared afterwards, so whatever speed the throw
        // gave is gone and the bag falls straight down from the given position.
        auto* bag = match.world.Instantiate(MatchTemplates::PLAYER_BAG, level.spawnCornbagTFM)->GetComponent<PlayerCornbagScript>();
        match.runner.StepFrames(1);
        bag->transform().SetPosition(position);
        bag->ThrowWithInput({0.0f, 0.0f}, 0.0f, false);
        bag->m_rb->SetVelocity(glm::vec3(0.0f));
        return bag;
    }

    // Declared first, so the world exists before the constructor body subscribes and is destroyed
    // after the other members. The fixed seed makes runs repeatable.
    Testing::MatchWorld match{21};
    std::vector<float> holeGains, pickupGains;
    double finishedAt = -1.0;
    bool matchFinished = false;

private:
    Engine::Subscription m_hole, m_pickup, m_finished, m_matchFinished;
};

TEST_F(MoneyBonusTest, AHoleTargetPaysEveryBagOnceAndABagPaysFromItsFirstHoleOnly) {
    // Two holes overlap at x = 0.4: a bag dropped there enters both in the same fall.
    MoneyBonusLevel* level = LoadStage({{Kind::Hole, {0.0f, 0.0f, 8.0f}, 10.0f}, {Kind::Hole, {0.8f, 0.0f, 8.0f}, 25.0f}});
    // At x = -0.1 the bag is 0.1 from the first hole's centre and 0.9 from the second's, so only
    // the first can pay. Comparing the whole vector also catches a double payment.
    Drop(*level, {-0.1f, 1.0f, 8.0f});
    match.runner.RunFor(1.5);
    EXPECT_EQ(holeGains, (std::vector<float>{10.0f}));
    Drop(*level, {-0.1f, 1.0f, 8.0f});
    match.runner.RunFor(1.5);
    EXPECT_EQ(holeGains, (std::vector<float>{10.0f, 10.0f})); // the same hole pays the second bag
    PlayerCornbagScript* both = Drop(*level, {0.4f, 1.0f, 8.0f});
    match.runner.RunFor(1.5);
    // The bag falls midway between the centres, so either hole may be entered first and both
    // values are accepted. What matters is the size: two entries from the earlier drops plus
    // exactly one from this bag.
    ASSERT_EQ(holeGains.size(), 3u);
    EXPECT_TRUE(holeGains[2] == 10.0f || holeGains[2] == 25.0f);
    EXPECT_TRUE(both->isTriggered);
}

// The value badge over a hole swells to 1.2 times its size and settles, once when the stage is
// made and again after every landing of any bag, even while a swell runs.
TEST_F(MoneyBonusTest, AHoleBadgeSwellsAndSettlesAfterEveryLanding) {
    MoneyBonusLevel* level = LoadStage({{Kind::Hole, {0.0f, 0.0f, 8.0f}, 10.0f}});
    CornholeMoney* hole = level->gameObject().GetComponentInChildren<CornholeMoney>();
    ASSERT_NE(hole, nullptr);
    ASSERT_NE(hole->m_tfmToTween, nullptr);
    const auto scale = [&] { return hole->m_tfmToTween->localScale().x; };
    const double made = Engine::Time::time();
    // Runs to an absolute moment after the stage was made, not for a further span. Rounding to
    // whole frames therefore doesn't add up from one check to the next.
    const auto at = [&](double seconds) { match.runner.RunFor(made + seconds - Engine::Time::time()); };
    at(0.9);
    EXPECT_FLOAT_EQ(scale(), 1.0f) << "a second's wait first";
    at(1.5);
    EXPECT_GT(scale(), 1.0f);
    EXPECT_LT(scale(), 1.2f);
    // The first cycle is a second of waiting, a second of growth and a second of shrinking. The
    // checks at 1.5 and 2.5 fall halfway through each slope, and this one just before the peak at
    // 2.0.
    at(1.97);
    EXPECT_NEAR(scale(), 1.2f, 0.02f) << "nearly full size at the end of the swell";
    at(2.5);
    EXPECT_GT(scale(), 1.0f);
    EXPECT_LT(scale(), 1.2f);
    at(3.05);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    // Raised by hand with a null bag, so the badge has to react without looking at which bag
    // landed. The checks at 4.55 and 6.1 come 1.5 and 3.05 seconds after this moment, the same
    // offsets as the first cycle's mid-swell and settled checks.
    Cornbag::OnCornbagLanded.Invoke(nullptr, true, 0.5f);
    at(4.55);
    EXPECT_GT(scale(), 1.0f) << "a landing swells it again";
    at(6.1);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(MoneyBonusTest, APickUpTouchedByTwoBagsPaysOnce) {
    // The second pick-up stands three units to the side, out of both bags' way. If it paid, a 5
    // would show up in pickupGains.
    MoneyBonusLevel* level = LoadStage({{Kind::BigPickup, {0.0f, 1.0f, 6.0f}, 15.0f}, {Kind::Pickup, {3.0f, 1.0f, 6.0f}, 5.0f}});
    Drop(*level, {-0.15f, 2.0f, 6.0f});
    Drop(*level, {0.15f, 2.3f, 6.0f}); // through the same pick-up a moment later
    match.runner.RunFor(1.5);
    EXPECT_EQ(pickupGains, (std::vector<float>{15.0f}));
    EXPECT_TRUE(holeGains.empty());
}

// Sweeps the swipes a hand can make over each shipped bonus stage: every target must pay to some
// throw, or the stage would show money nobody can win.
TEST_F(MoneyBonusTest, EveryShippedTargetIsWithinTheSwipeRange) {
    // Counts the bonus stages found. Without the final check on it, a catalogue with no bonus
    // stage would pass, since the loop would skip everything.
    int stages = 0;
    for (const LevelDefinition& definition : match.assets.levelDefinitions) {
        if (definition.levelType != LevelType::MoneyBonusLevel)
            continue;
        ++stages;
        auto* level = match.world.Instantiate(definition.templateName)->GetComponent<MoneyBonusLevel>();
        ASSERT_NE(level, nullptr) << definition.templateName;
        ASSERT_FALSE(definition.moneyTargets.empty()) << definition.templateName;
        // Collects the place of every payment on this stage, from holes and pick-ups alike. The
        // handlers hold it by reference, so both subscriptions are ended before it goes out of
        // scope.
        std::vector<glm::vec3> paidAt;
        Engine::Subscription holes = CornholeMoney::OnMoneyEarned.Add([&](float, glm::vec3 at) { paidAt.push_back(at); });
        Engine::Subscription pickups = CollectibleMoney::OnMoneyEarned.Add([&](float, glm::vec3 at) { paidAt.push_back(at); });
        // 25 sideways steps times 45 forward steps give 1125 throws per stage.
        for (float sideways = -300.0f; sideways <= 300.0f; sideways += 25.0f)
            for (float forward = 200.0f; forward <= 1300.0f; forward += 25.0f) {
                Engine::GameObject* object = match.world.Instantiate(MatchTemplates::ENEMY_BAG, level->spawnCornbagTFM);
                auto* bag = object->GetComponent<Cornbag>();
                match.runner.StepFrames(1);
                // The divisions scale the sweep to the small input values ThrowWithInput takes:
                // 300 sideways becomes about 0.24, and 1300 forward about 0.48.
                bag->ThrowWithInput({sideways / 1242.0f, forward / 2688.0f}, 0.1f, false);
                // A bag that hasn't landed after five seconds is not a failure here; it is removed
                // like the others. Each bag goes before the next throw so that it can't block or
                // deflect it.
                match.runner.RunUntil([&] { return bag->landed(); }, 5.0);
                Engine::Destroy(*object);
                match.runner.StepFrames(1);
            }
        // A pick-up pays once, so it is found by the first bag through; holes pay every bag.
        for (const MoneyTargetDefinition& target : definition.moneyTargets) {
            const glm::vec3 where = level->transform().position() + target.position;
            // Height is ignored, because a payment may be reported above or below the target's own
            // position. With a target at x 0, z 8, a payment at x 0.3, z 8.4 is 0.5 away and
            // counts, while one at x 0.5, z 8.4 is about 0.64 away and doesn't.
            const bool paid = std::any_of(paidAt.begin(), paidAt.end(), [&](glm::vec3 at) {
                return glm::distance(glm::vec2(at.x, at.z), glm::vec2(where.x, where.z)) < 0.6f;
            });
            EXPECT_TRUE(paid) << definition.templateName << " target at " << target.position.x << ", " << target.position.y
                              << ", " << target.position.z;
        }
        holes.End();
        pickups.End();
        Engine::Destroy(level->gameObject());
        match.runner.StepFrames(1);
    }
    // Pins the number of shipped bonus stages, so adding or removing one means changing this line
    // too.
    EXPECT_EQ(stages, 3);
}

// The bot player's aim at a target, thrown straight, pays that very target on every shipped stage.
TEST_F(MoneyBonusTest, TheBotsAimAtATargetPaysThatTarget) {
    for (const LevelDefinition& definition : match.assets.levelDefinitions) {
        if (definition.levelType != LevelType::MoneyBonusLevel)
            continue;
        auto* level = match.world.Instantiate(definition.templateName)->GetComponent<MoneyBonusLevel>();
        ASSERT_NE(level, nullptr);
        for (const MoneyTargetDefinition& target : definition.moneyTargets) {
            // The target goes from level space to world space, then into the spawn point's space,
            // because the aim is worked out relative to where the bag starts.
            const glm::vec3 where = level->transform().TransformPoint(target.position);
            const BotPlayer::Aim aim = BotPlayer::AimAt(level->spawnCornbagTFM->InverseTransformPoint(where));
            // New for each target, and only one bag is thrown per target. A payment found here
            // must come from that throw, not from an earlier one that happened to hit.
            std::vector<glm::vec3> paidAt;
            Engine::Subscription holes = CornholeMoney::OnMoneyEarned.Add([&](float, glm::vec3 at) { paidAt.push_back(at); });
            Engine::Subscription pickups = CollectibleMoney::OnMoneyEarned.Add([&](float, glm::vec3 at) { paidAt.push_back(at); });
            Engine::GameObject* object = match.world.Instantiate(MatchTemplates::ENEMY_BAG, level->spawnCornbagTFM);
            auto* bag = object->GetComponent<Cornbag>();
            match.runner.StepFrames(1);
            // Uses the same divisors as the sweep above, so the aim is expressed in the sweep's
            // units.
            bag->ThrowWithInput({aim.sideways / 1242.0f, aim.forward / 2688.0f}, 0.1f, false);
            match.runner.RunUntil([&] { return bag->landed(); }, 5.0);
            EXPECT_TRUE(std::any_of(paidAt.begin(), paidAt.end(), [&](glm::vec3 at) {
                return glm::distance(glm::vec2(at.x, at.z), glm::vec2(where.x, where.z)) < 0.6f;
            })) << definition.templateName << " target at " << target.position.x << ", " << target.position.y << ", "
                << target.position.z << ": forward " << aim.forward << ", sideways " << aim.sideways;
            holes.End();
            pickups.End();
            Engine::Destroy(*object);
            match.runner.StepFrames(1);
        }
        Engine::Destroy(level->gameObject());
        match.runner.StepFrames(1);
    }
}

TEST_F(MoneyBonusTest, TheStageHasNoFadeAndFinishesOneSecondAfterTheLastBagRests) {
    // No targets are needed: this test follows only the bag sequence, and the landings are raised
    // by hand rather than simulated.
    MoneyBonusLevel* level = LoadStage({});
    level->StartGame();
    EXPECT_FALSE(match.config.game.isGamePlayState);
    EXPECT_EQ(match.fader->cover(), 0.0f);
    EXPECT_EQ(level->m_vCamFade->priority, Level::FADE_CAMERA_PRIORITY);
    EXPECT_FLOAT_EQ(match.brain->defaultBlendTime, 0.0f);
    EXPECT_EQ(level->currentBoard(), nullptr);
    ASSERT_EQ(level->playerCornbags().size(), 4u);
    double restedAt = 0.0;
    for (std::size_t bag = 0; bag < 4; ++bag) {
        // Read without stepping a frame, so after the first round this also proves that a landing
        // puts the next bag in play at once, while that bag is still inactive.
        Cornbag* inPlay = level->actualCornbag();
        ASSERT_EQ(inPlay, level->playerCornbags()[bag].get());
        // The bag wakes 1.5 × the throw delay after the previous one rested.
        match.runner.RunFor(0.7);
        EXPECT_FALSE(match.manager->canInput);
        EXPECT_FALSE(inPlay->gameObject().activeSelf());
        match.runner.RunFor(0.1);
        EXPECT_TRUE(match.manager->canInput);
        EXPECT_TRUE(inPlay->gameObject().activeSelf());
        Cornbag::OnCornbagThrowed.Invoke(); // a throw closes the gate
        EXPECT_FALSE(match.manager->canInput);
        // The remainder wraps the last round back to bag 0. A landing by a bag that isn't in play
        // must leave the sequence where it is.
        Cornbag::OnCornbagLanded.Invoke(level->playerCornbags()[(bag + 1) % 4].get(), true, 0.5f); // not in play
        EXPECT_EQ(level->actualCornbag(), inPlay);
        // Taken before the landing is raised. The value from the fourth round survives the loop
        // and marks the start of the closing second.
        restedAt = Engine::Time::time();
        Cornbag::OnCornbagLanded.Invoke(inPlay, true, 0.5f);
    }
    EXPECT_EQ(level->m_vCamFade->priority, 0); // the hand-over ran
    ASSERT_TRUE(match.runner.RunUntil([&] { return finishedAt >= 0.0; }, 3.0));
    // The tolerance is one and a half frames at 60 per second, 0.025 s, because the finish can
    // only be noticed on a frame.
    EXPECT_NEAR(finishedAt - restedAt, 1.0, 1.5 / 60.0);
    // A bonus stage announces its end through its own event and must not raise the ordinary
    // match-finished one as well.
    EXPECT_FALSE(matchFinished);
    EXPECT_EQ(match.fader->cover(), 0.0f);
}

TEST_F(MoneyBonusTest, TheThreeHoleStageDropsTheBoardItHeld) {
    MoneyBonusLevel* level = LoadStage({{Kind::Hole, {0.0f, 0.0f, 8.0f}, 10.0f}}, true);
    ASSERT_NE(dynamic_cast<MoneyBonusLevel3Holes*>(level), nullptr);
    // A board is made first so that there is one to drop. Otherwise the null check after StartGame
    // would prove nothing.
    level->InstantiatePlayerBoard();
    ASSERT_NE(level->currentBoard(), nullptr);
    level->StartGame();
    EXPECT_EQ(level->currentBoard(), nullptr);
}

TEST_F(MoneyBonusTest, AHorseshoeModelSwitchesOffTheCapsuleOfTheBagItSitsOn) {
    for (const char* bagTemplate : {MatchTemplates::PLAYER_BAG, MatchTemplates::ENEMY_BAG}) {
        Engine::GameObject* bag = match.world.Instantiate(bagTemplate);
        auto& model = Engine::GameObject::Create("Horseshoe", bag->transform().Find("Mesh"));
        model.AddComponent<CheckHorseShoeObject>().isHorseShoe = true;
        // The control case: the same component on a second bag, with isHorseShoe left at its
        // default. That bag's capsule must stay on, which shows that the flag decides and not the
        // mere presence of the component.
        auto& plainModel = Engine::GameObject::Create("Plain", match.world.Instantiate(bagTemplate)->transform().Find("Mesh"));
        plainModel.AddComponent<CheckHorseShoeObject>();
        // The frames give the component time to act. The flag is set before them, right after
        // AddComponent.
        match.runner.StepFrames(2);
        EXPECT_FALSE(bag->GetComponent<Engine::CapsuleCollider>()->enabled()) << bagTemplate;
        // Two parents up from the model: the first is Mesh, the second the bag that carries the
        // capsule.
        EXPECT_TRUE(plainModel.transform().parent()->parent()->gameObject().GetComponent<Engine::CapsuleCollider>()->enabled());
    }
}

// The catalogue's horseshoe, worn by the player: its bag leaves the capsule off, throws on its
// own three bars, comes to rest on the board and scores like any bag.
TEST_F(MoneyBonusTest, TheHorseshoeBagOfTheCatalogueFliesAndScoresOnItsOwnBars) {
    const int shoe = GameManager::GetContentIndex(
        std::find_if(match.assets.unlockableBagScriptableArray.begin(), match.assets.unlockableBagScriptableArray.end(),
                     [](const UnlockableContentPtr& bag) { return HorseshoeBag::Is(bag->model); })
            ->get());
    ASSERT_GE(shoe, 0) << "the catalogue has a horseshoe bag";
    // The choice has to be made before the level loads, so that the player's bags are created with
    // the horseshoe.
    match.manager->SetCurrentUnlockableContent(UnlockableContentType::BAG, shoe);
    ClassicLevel* level = match.Load(1);
    ASSERT_NE(level, nullptr);
    // -1 means no score yet. Only the first score of player 0 is kept, so later events can't
    // overwrite it.
    int scored = -1;
    Engine::Subscription score = Cornbag::OnCornBagScoreAction.Add([&](int player, int, int points, glm::vec3) {
        if (player == 0 && scored < 0)
            scored = points;
    });
    ShotDirector director(match);
    ASSERT_TRUE(director.ToWaitView());
    Cornbag* bag = level->actualCornbag();
    ASSERT_NE(bag, nullptr);
    auto* player = dynamic_cast<PlayerCornbagScript*>(bag);
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->capsuleCollider->enabled());
    const auto bars = bag->gameObject().GetComponentsInChildren<Engine::BoxCollider>();
    ASSERT_EQ(bars.size(), 3u);
    for (const Engine::BoxCollider* bar : bars)
        EXPECT_EQ(bar->attachedRigidbody(), bag->m_rb) << "the bars are the bag's body";
    ASSERT_EQ(director.Throw(560.0f), bag); // short of the hole, onto the deck
    ASSERT_TRUE(director.UntilLanded(*bag));
    // Leaves two frames after the landing for the score event to arrive.
    match.runner.StepFrames(2);
    EXPECT_GE(scored, 1) << "the shoe rests on the board";
}

TEST_F(MoneyBonusTest, DistanceBandsScoreTheFirstBandTheBagIsInside) {
    // The two arrays are matched by index: within 0.15 scores 12, within 0.3 scores 8, and so on
    // out to 1.0.
    match.config.game.scoreDistanceArray = {0.15f, 0.3f, 0.5f, 0.75f, 1.0f};
    match.config.game.scoreArray = {12, 8, 5, 3, 1};
    auto& object = Engine::GameObject::Create("DistanceLevel");
    object.SetActive(false); // only the scoring is under test, not a whole match
    auto& level = object.AddComponent<DistanceScoreLevel>();
    auto& hole = Engine::GameObject::Create("Hole");
    hole.transform().SetPosition({1.0f, 0.9f, 20.0f});
    level.m_holeCenter = &hole.transform();
    // The pair 0.149 and 0.151 sits on either side of the first limit. 0.4 is past 0.3 but inside
    // 0.5, so it scores 5. A distance of exactly 1.0 is no longer inside the last band and scores
    // 0.
    const struct { float distance; int score; } cases[] = {{0.0f, 12}, {0.149f, 12}, {0.151f, 8}, {0.4f, 5}, {0.74f, 3}, {0.99f, 1}, {1.0f, 0}, {30.0f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(level.GetScoreByDistance(hole.transform().position() + glm::vec3(0.0f, 0.0f, c.distance)), c.score) << c.distance;
    // Without a hole centre there is nothing to measure from, and the score must be 0.
    level.m_holeCenter = nullptr;
    EXPECT_EQ(level.GetScoreByDistance(glm::vec3(0.0f)), 0);
}

} // namespace
