// The bag camera's wait, follow and stop states.
#include "MatchWorld.h"

#include "match/BagCamera.h"
#include "match/EnemyCornbagScript.h"

#include <gtest/gtest.h>

using namespace Zibbet;

namespace {

// Each axis gets its own check, so a failure names the one that is off; 0.0001 leaves room for
// float rounding only.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Every test starts from level 0 with its board out, the level's own camera, and an opponent's bag
// at the spawn point that has not been thrown. Targeting and throwing are left to the tests.
class BagCameraTest : public ::testing::Test {
protected:
    BagCameraTest() {
        // The level has to be loaded first: the camera and the spawn transform are both read from
        // it.
        level = match.Load(0);
        level->InstantiatePlayerBoard();
        camera = level->bagCamera;
        Engine::GameObject* object = match.world.Instantiate(MatchTemplates::ENEMY_BAG, level->spawnCornbagTFM);
        bag = object->GetComponent<EnemyCornbagScript>();
    }
    Testing::MatchWorld match{12};
    ClassicLevel* level = nullptr;
    BagCamera* camera = nullptr;
    EnemyCornbagScript* bag = nullptr;
};

// Behind the player's bag, the thrower's view; further back and aside for the opponent's, so the
// opponent standing at the table is seen throwing.
TEST_F(BagCameraTest, WaitingLocksBehindTheBag) {
    Engine::GameObject* players = match.world.Instantiate(MatchTemplates::PLAYER_BAG, level->spawnCornbagTFM);
    ASSERT_NE(players, nullptr);
    const struct {
        Cornbag* bag;
        glm::vec3 offset, lookAt;
    } cases[] = {{players->GetComponent<Cornbag>(), camera->m_waitCameraPosOffset, camera->m_waitCameralookAtOffSet},
                 {bag, camera->m_watchCameraPosOffset, camera->m_watchCameralookAtOffSet}};
    for (const auto& c : cases) {
        ASSERT_NE(c.bag, nullptr);
        camera->SetTarget(c.bag);
        match.runner.StepFrames(2);
        const glm::vec3 at = c.bag->transform().position();
        ExpectNear(camera->transform().position(), at + c.offset);
        // The direction is taken from where the camera really stands to the bag plus its look
        // offset, and normalised because forward is compared as a unit vector.
        const glm::vec3 look = glm::normalize(at + c.lookAt - camera->transform().position());
        ExpectNear(camera->transform().forward(), look);
    }
}

TEST_F(BagCameraTest, ALongFrameLandsExactlyOnTheThrowOffset) {
    camera->SetTarget(bag);
    match.runner.StepFrames(1);
    camera->Throw();
    // At 60 frames a second, 120 gives a factor of 2. Without a cap at 1 the camera would shoot
    // past the offset by the full distance it had to go.
    camera->m_moveDamp = 120.0f; // damping × frame time ≥ 1
    match.runner.StepFrames(1);
    ExpectNear(camera->transform().position(), bag->transform().position() + camera->m_throwCameraPosOffset);
}

TEST_F(BagCameraTest, FollowsAFlyingBagAndFreezesAtItsFirstContact) {
    camera->SetTarget(bag);
    match.runner.StepFrames(1);
    // The swipe is a fraction, 620 / 2688 or about 0.23. No frame runs before the next check, so
    // the throw itself must switch the camera's state.
    bag->ThrowWithInput({0.0f, 620.0f / 2688.0f}, 0.0f, false);
    EXPECT_EQ(camera->state(), BagCamera::BagCameraState::Throw);
    match.runner.RunFor(1.0);
    const float followedZ = camera->transform().position().z;
    EXPECT_GT(followedZ, 3.0f);
    // The run stops as soon as the contact is seen, so the state and target below are those of
    // that moment.
    ASSERT_TRUE(match.runner.RunUntil([&] { return bag->hasHitGround(); }, 5.0));
    EXPECT_EQ(camera->state(), BagCamera::BagCameraState::Stop);
    EXPECT_EQ(camera->target(), nullptr);
    const glm::vec3 frozen = camera->transform().position();
    match.runner.RunFor(0.5);
    ExpectNear(camera->transform().position(), frozen);
    camera->Stop(bag); // a late stop for a bag no longer targeted changes nothing
    EXPECT_EQ(camera->state(), BagCamera::BagCameraState::Stop);
}

TEST_F(BagCameraTest, ResetReturnsToTheCreationPoseAndStaysThere) {
    // Read before the bag is targeted, since following it moves the camera away from this pose.
    const glm::vec3 initial = camera->transform().position();
    camera->SetTarget(bag);
    bag->ThrowWithInput({0.0f, 700.0f / 2688.0f}, 0.0f, false);
    match.runner.RunFor(1.0);
    camera->ResetCamera();
    ExpectNear(camera->transform().position(), initial);
    // A camera that still followed the bag would drift from the pose during this half second.
    match.runner.RunFor(0.5);
    ExpectNear(camera->transform().position(), initial);
    EXPECT_EQ(camera->target(), nullptr);
}

} // namespace
