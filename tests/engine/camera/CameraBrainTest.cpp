/*
 * Checks how CameraBrain chooses among virtual cameras by priority and carries the main camera to
 * the winner's pose, by a cut or a timed blend. Choice and movement happen while frames run, so
 * the tests change a camera, step the runner and then read the brain's transform. The fixture
 * supplies the main camera with its brain, and each test adds its own virtual cameras.
 */
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace {

using namespace Engine;

class CameraBrainTest : public ::testing::Test {
protected:
    World world;
    // Initialised from world, so it must stay declared after it.
    HeadlessRunner runner{world};
    CameraBrain* brain = nullptr;

    void SetUp() override {
        GameObject& main = GameObject::Create("Main Camera");
        main.AddComponent<Camera>();
        brain = &main.AddComponent<CameraBrain>();
    }

    VirtualCamera& Virtual(const std::string& name, int priority, const glm::vec3& position, float yawDegrees) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPositionAndRotation(position, glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
        auto& camera = object.AddComponent<VirtualCamera>();
        camera.priority = priority;
        return camera;
    }

    glm::vec3 position() const { return brain->transform().position(); }
    // glm derives this angle from an arcsine, so it reads back within -90 to 90 degrees. The yaws
    // used here, up to 80, stay inside that range; a larger one would come back as a different
    // number.
    float yaw() const { return glm::degrees(glm::eulerAngles(brain->transform().rotation()).y); }
};

TEST_F(CameraBrainTest, BlendTimeZeroCutsToTheNewWinner) {
    brain->defaultBlendTime = 0.0f;
    Virtual("Menu", 10, {0, 5, -10}, 0);
    VirtualCamera& game = Virtual("Game", 5, {4, 2, 0}, 60);
    // Menu wins this frame with 10 against 5. Without it Game would be the first camera chosen,
    // and no switch would be tested.
    runner.StepFrames(1);
    EXPECT_EQ(position(), glm::vec3(0, 5, -10));
    game.priority = 20;
    runner.StepFrames(1);
    EXPECT_EQ(brain->activeCamera(), &game);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_NEAR(glm::distance(position(), glm::vec3(4, 2, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(yaw(), 60.0f, 1e-3f);
}

TEST_F(CameraBrainTest, HalfTheBlendTimeGivesTheHalfwayPose) {
    brain->defaultBlendTime = 1.0f;
    Virtual("Menu", 10, {0, 0, 0}, 0);
    VirtualCamera& game = Virtual("Game", 5, {10, 4, -2}, 80);
    runner.StepFrames(1);
    game.priority = 11;
    // The easing curve is symmetric, so half the time gives exactly half the way: (10, 4, -2)
    // becomes (5, 2, -1) and a yaw of 80 becomes 40.
    runner.RunFor(0.5);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_NEAR(glm::distance(position(), glm::vec3(5, 2, -1)), 0.0f, 1e-4f);
    EXPECT_NEAR(yaw(), 40.0f, 1e-2f);
    runner.RunFor(0.25); // ease in-out: three quarters of the time cover more than three quarters
    EXPECT_GT(position().x, 7.5f);
    runner.RunFor(0.25);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_NEAR(glm::distance(position(), glm::vec3(10, 4, -2)), 0.0f, 1e-4f);
}

TEST_F(CameraBrainTest, APriorityTieKeepsTheCurrentCamera) {
    brain->defaultBlendTime = 0.0f;
    VirtualCamera& first = Virtual("First", 10, {1, 0, 0}, 0);
    // First has to be live before Second exists, otherwise the tie would not involve a current
    // camera.
    runner.StepFrames(1);
    VirtualCamera& second = Virtual("Second", 10, {2, 0, 0}, 0);
    runner.StepFrames(3);
    EXPECT_EQ(brain->activeCamera(), &first);
    EXPECT_EQ(position(), glm::vec3(1, 0, 0));
    first.gameObject().SetActive(false); // the other takes over, then keeps the view on a new tie
    runner.StepFrames(1);
    EXPECT_EQ(brain->activeCamera(), &second);
    first.gameObject().SetActive(true);
    runner.StepFrames(1);
    EXPECT_EQ(brain->activeCamera(), &second);
    // Taking the view from a live camera needs a strictly higher priority: 11 beats 10, while 10
    // against 10 did not.
    first.priority = 11;
    runner.StepFrames(1);
    EXPECT_EQ(brain->activeCamera(), &first);
}

TEST_F(CameraBrainTest, TheLiveCameraIsFollowedAsItMoves) {
    VirtualCamera& bag = Virtual("Bag", 10, {0, 1, -3}, 0);
    runner.StepFrames(1);
    // The blend time is left at its default: a move by the camera that is already live must show
    // in full on the next frame, not be blended.
    bag.transform().SetPosition({0, 1, 5});
    runner.StepFrames(1);
    EXPECT_EQ(position(), glm::vec3(0, 1, 5));
}

} // namespace
