// Bodies that lie still fall asleep; their trigger stays go on and anything that disturbs them
// wakes them.
#include "PhysicsScene.h"

namespace PhysicsTests {

class SleepTest : public PhysicsScene {
protected:
    // A ball lying on the ground inside a rest volume, long enough to fall asleep.
    RigidBody& RestingBall(ContactRecorder*& log) {
        // The ground's top face is at y = 0 and the rest volume fills y = 0 to 1. The ball's
        // centre at 0.25 equals its radius, so it starts touching the ground, with no fall to
        // settle from.
        StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
        StaticBox("Rest", {0, 0.5f, 0}, {20, 1, 20}, true);
        RigidBody& ball = Ball("Cornbag", {0, 0.25f, 0});
        // The ball is the return value, so the recorder goes back to the caller through the
        // pointer.
        log = &ball.gameObject().AddComponent<ContactRecorder>();
        runner.RunFor(2.0);
        return ball;
    }
};

TEST_F(SleepTest, AStillBodySleepsAndKeepsItsTriggerStays) {
    ContactRecorder* log = nullptr;
    RigidBody& ball = RestingBall(log);
    ASSERT_TRUE(ball.isSleeping());
    EXPECT_LT(ball.speed(), 0.05f);
    // How many stays two seconds gave does not matter; what counts is that ten more steps add
    // exactly ten, although the body sleeps.
    const int stays = log->Count("stay");
    runner.StepFrames(10);
    EXPECT_EQ(log->Count("stay"), stays + 10);
    EXPECT_EQ(log->Count("exit"), 0);
}

TEST_F(SleepTest, ATriggerCreatedAroundASleepingBodyAndOneMovedAwayAreNoticed) {
    ContactRecorder* log = nullptr;
    RigidBody& ball = RestingBall(log);
    ASSERT_TRUE(ball.isSleeping());
    // The zone appears around a body that is already asleep, so the overlap has to be found
    // without the ball moving.
    GameObject& zone = StaticBox("Zone", {0, 0.25f, 0}, {1, 1, 1}, true);
    auto& zoneLog = zone.AddComponent<ContactRecorder>();
    runner.StepFrames(3);
    EXPECT_EQ(zoneLog.Count("enter"), 1);
    EXPECT_EQ(zoneLog.Count("stay"), 3);
    zone.transform().SetPosition({5, 0.25f, 0});
    runner.StepFrames(2);
    EXPECT_EQ(zoneLog.Count("exit"), 1);
    // The step that reports the exit adds no stay, so the count remains at 3.
    EXPECT_EQ(zoneLog.Count("stay"), 3);
    EXPECT_TRUE(ball.isSleeping()); // a trigger passing by disturbs nothing
}

TEST_F(SleepTest, AMovingBodyNeverSleeps) {
    StaticBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
    RigidBody& ball = Ball("Cornbag", {0, 0.25f, 0});
    ball.SetUseGravity(false);
    // With neither drag nor gravity, nothing slows the ball: 0.2 m/s for 3 s covers 0.6, above the
    // 0.4 asked for below.
    ball.SetDrag(0.0f);
    ball.SetVelocity({0.2f, 0, 0}); // slow, but faster than sleep allows
    runner.RunFor(3.0);
    EXPECT_FALSE(ball.isSleeping());
    EXPECT_GT(ball.position().x, 0.4f);
}

TEST_F(SleepTest, ABodyPutToSleepStopsAtOnceUntilAnotherBodyHitsIt) {
    StaticBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
    RigidBody& ball = Ball("Cornbag", {0, 0.25f, 0});
    ball.SetDrag(0.0f);
    ball.SetVelocity({0.2f, 0, 0}); // rolling too fast to fall asleep by itself
    runner.StepFrames(2);
    ball.Sleep();
    const glm::vec3 stopped = ball.position();
    // Had it kept its 0.2 m/s, the ball would drift about 0.2 in this second, far more than the
    // 0.00001 allowed.
    runner.RunFor(1.0);
    EXPECT_TRUE(ball.isSleeping());
    EXPECT_EQ(ball.speed(), 0.0f);
    EXPECT_LT(glm::length(ball.position() - stopped), 1e-5f);
    // Two radii of 0.25 leave a gap of 1.5, which 6 m/s closes in about 15 of the 30 steps.
    Ball("Other", stopped + glm::vec3(-2, 0, 0)).SetVelocity({6, 0, 0});
    runner.StepFrames(30);
    EXPECT_GT(ball.position().x - stopped.x, 0.05f);
}

// Each way of disturbing a sleeping ball wakes it and it moves.
enum class Disturbance { NewVelocity, Impulse, Force, MovedUp, HitByAnotherBody, StaticShapeMovedIntoIt };

class SleepWakeTest : public SleepTest, public ::testing::WithParamInterface<Disturbance> {
protected:
    // Called once the ball is asleep. The pushes are sized for a mass of 1 and the 20 steps that
    // follow: the impulse gives 2 m/s, and the force, which lasts a single step, 300 / 60 = 5 m/s.
    void Disturb(RigidBody& ball) {
        switch (GetParam()) {
        case Disturbance::NewVelocity: ball.SetVelocity({2, 0, 0}); break;
        case Disturbance::Impulse: ball.AddForce({2, 0, 0}, ForceMode::Impulse); break;
        case Disturbance::Force: ball.AddForce({300, 0, 0}); break;
        case Disturbance::MovedUp: ball.transform().SetPosition({0, 2.0f, 0}); break;
        case Disturbance::HitByAnotherBody: Ball("Other", {-2, 0.25f, 0}).SetVelocity({6, 0, 0}); break;
        case Disturbance::StaticShapeMovedIntoIt: {
            GameObject& wall = StaticBox("Wall", {-3, 0.5f, 0}, {0.3f, 1, 2});
            // One step with the wall far away makes its later move the disturbance, not its
            // creation.
            runner.StepFrames(1);
            // The wall's right face comes to -0.2 + 0.15 = -0.05 while the ball's left side is at
            // -0.25, an overlap of 0.2.
            wall.transform().SetPosition({-0.2f, 0.5f, 0}); // overlaps the ball's left side
            break;
        }
        }
    }
};

TEST_P(SleepWakeTest, ASleepingBodyWakesAndMoves) {
    ContactRecorder* log = nullptr;
    RigidBody& ball = RestingBall(log);
    // Without this check a ball that was still awake would move as well, and the test would say
    // nothing about waking.
    ASSERT_TRUE(ball.isSleeping());
    const glm::vec3 before = ball.position();
    Disturb(ball);
    runner.StepFrames(20);
    EXPECT_GT(glm::length(ball.position() - before), 0.05f);
}

// Each value runs as a test of its own with a new fixture, so no disturbance carries over to the
// next.
INSTANTIATE_TEST_SUITE_P(Disturbances, SleepWakeTest,
                         ::testing::Values(Disturbance::NewVelocity, Disturbance::Impulse, Disturbance::Force,
                                           Disturbance::MovedUp, Disturbance::HitByAnotherBody,
                                           Disturbance::StaticShapeMovedIntoIt));

} // namespace PhysicsTests
