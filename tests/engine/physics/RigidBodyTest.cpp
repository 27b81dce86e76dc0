/*
 * Checks how a body's velocity and position answer to forces, drag, constraints, teleports,
 * materials and joined shapes. The exact figures are worked out from step(), the fixed time step,
 * and hold because one frame runs one physics step. Forces added between frames act in the next
 * step, so a test applies them first, steps and then compares. The longer runs for resting,
 * pushing and bouncing use loose limits instead, since contact results are not exact.
 */
#include "PhysicsScene.h"

#include <glm/gtc/quaternion.hpp>

namespace PhysicsTests {
namespace {

class RigidBodyTest : public PhysicsScene {};

// One row of the table below. The lambdas there capture nothing, which is what lets them convert
// to the plain function pointer.
struct ForceCase {
    ForceMode mode;
    glm::vec3 applied;
    float mass;
    // Expected velocity change, as a function of the step.
    glm::vec3 (*expected)(glm::vec3 applied, float mass, float step);
};

TEST_F(RigidBodyTest, EachForceModeChangesVelocityAsDefinedOverOneStep) {
    // With a step of 1/60 s and mass 2, an applied x of 6 gives 6 / 60 / 2 = 0.05 m/s as a force,
    // 0.1 as an acceleration, 3 as an impulse and 6 as a velocity change. The last row uses a mass
    // below 1 to show that dividing by it speeds the body up: 900 / 60 / 0.5 = 30 m/s.
    const ForceCase cases[] = {
        {ForceMode::Force, {6, 3, -4}, 2.0f, [](glm::vec3 f, float m, float dt) { return f * dt / m; }},
        {ForceMode::Acceleration, {6, 3, -4}, 2.0f, [](glm::vec3 a, float, float dt) { return a * dt; }},
        {ForceMode::Impulse, {6, 3, -4}, 2.0f, [](glm::vec3 i, float m, float) { return i / m; }},
        {ForceMode::VelocityChange, {6, 3, -4}, 2.0f, [](glm::vec3 v, float, float) { return v; }},
        {ForceMode::Force, {0, 0, 900}, 0.5f, [](glm::vec3 f, float m, float dt) { return f * dt / m; }},
    };
    float x = 0.0f;
    for (const ForceCase& c : cases) {
        RigidBody& body = Ball("Bag", {x, 10, 0}, 0.25f, c.mass);
        // Bodies of earlier rows stay in the world and keep moving, so each new one starts 5
        // further along to avoid a collision.
        x += 5.0f;
        body.SetUseGravity(false);
        body.SetAngularDrag(0.0f);
        runner.StepFrames(1);
        body.AddForce(c.applied, c.mode);
        runner.StepFrames(1);
        const glm::vec3 expected = c.expected(c.applied, c.mass, step());
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(body.velocity()[axis], expected[axis], 1e-4f) << "mode " << static_cast<int>(c.mode);
        runner.StepFrames(1); // a continuous force lasts one step only
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(body.velocity()[axis], expected[axis], 1e-4f) << "mode " << static_cast<int>(c.mode);
    }
}

TEST_F(RigidBodyTest, ContinuousForceAddsToGravityOverTheStep) {
    RigidBody& body = Ball("Bag", {0, 10, 0}, 0.25f, 0.4f);
    body.AddForce({0, 20, 12});
    runner.StepFrames(1);
    // 12 / 60 / 0.4 = 0.5 m/s along z. Upwards, 20 / 0.4 = 50 m/s² meets gravity; kGravity is
    // added because it carries its own minus sign.
    EXPECT_NEAR(body.velocity().z, 12 * step() / 0.4f, 1e-4f);
    EXPECT_NEAR(body.velocity().y, (20 / 0.4f + PhysicsWorld::kGravity) * step(), 1e-4f);
    EXPECT_GT(body.transform().position().z, 0.0f); // the pose reached the transform
}

TEST_F(RigidBodyTest, FrozenXPositionStaysWhileYAndZMove) {
    RigidBody& body = Ball("Bag", {1.5f, 10, 0});
    // Setting constraints replaces: Y and Z frozen first, then only X.
    body.SetConstraints(RigidBodyConstraints::FreezePositionY | RigidBodyConstraints::FreezePositionZ);
    body.SetConstraints(RigidBodyConstraints::FreezePositionX);
    body.SetVelocity({3, 5, 4});
    // Read before any step: the frozen axis is taken out as the velocity is set, not when the
    // world moves on.
    EXPECT_EQ(body.velocity().x, 0.0f);
    body.AddForce({50, 0, 0}, ForceMode::Impulse);
    runner.StepFrames(30);
    // Exact equality on purpose: neither the impulse of 50 nor 30 steps may shift a frozen axis by
    // even a rounding error.
    EXPECT_EQ(body.transform().position().x, 1.5f);
    // Without gravity the ball would rise 5 × 0.5 = 2.5 to y = 12.5. Half a second of falling
    // takes off about 1.2, so it ends near 11.3, below the limit of 12.
    EXPECT_LT(body.transform().position().y, 10.0f + 5 * 0.5f - 0.5f); // gravity pulled it
    // At 4 m/s for 0.5 s, z reaches about 2, which it could not if the first constraint still
    // held.
    EXPECT_GT(body.transform().position().z, 1.5f);
}

TEST_F(RigidBodyTest, DragSlowsByDragTimesStepEachStep) {
    RigidBody& body = Ball("Bag", {0, 10, 0});
    body.SetUseGravity(false);
    body.SetDrag(2.0f);
    body.SetVelocity({10, 0, 0});
    runner.StepFrames(3);
    // 10 × (1 - 2/60)³ is about 9.033. Smooth exponential decay would give 9.048, which the
    // tolerance of 0.001 rejects, so the per-step formula itself is fixed here.
    EXPECT_NEAR(body.velocity().x, 10.0f * std::pow(1.0f - 2.0f * step(), 3.0f), 1e-3f);
}

TEST_F(RigidBodyTest, ABodyComesToRestOnASlantedBoard) {
    GameObject& board = StaticBox("Plate", {0, 0, 0}, {4, 0.1f, 8});
    // A negative angle about x lifts the +z end, so the starting velocity of 3 along z sends the
    // bag uphill.
    board.transform().SetRotation(glm::angleAxis(glm::radians(-12.0f), glm::vec3(1, 0, 0)));
    GameObject& bag = GameObject::Create("Bag");
    bag.transform().SetPosition({0, 1.0f, 0});
    bag.AddComponent<BoxCollider>().SetSize({0.4f, 0.08f, 0.4f});
    RigidBody& body = bag.AddComponent<RigidBody>();
    body.SetMass(0.4f);
    body.SetVelocity({0, 0, 3});
    runner.RunFor(0.3);
    // Shows that the bag really moved; otherwise one that had never started would pass the wait
    // for rest.
    ASSERT_GT(body.speed(), 0.5f); // still moving: falling or sliding
    EXPECT_TRUE(runner.RunUntil([&] { return body.speed() < 0.1f; }, 5.0));
    // A bag sliding uphill is also slow for a moment where it turns back, so it has to be still
    // slow a second later.
    runner.RunFor(1.0);
    EXPECT_LT(body.speed(), 0.1f);
    EXPECT_GT(body.transform().position().y, -0.5f); // on the board, not through it
}

TEST_F(RigidBodyTest, SettingTheTransformTeleportsTheBody) {
    RigidBody& body = Ball("Bag", {0, 10, 0});
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    runner.StepFrames(2);
    body.transform().SetPosition({0, 3, 7});
    runner.StepFrames(1);
    // The x of two earlier steps is dropped by the teleport to 0, which leaves the travel of one
    // step at 1 m/s.
    EXPECT_NEAR(body.position().x, step(), 1e-4f);
    EXPECT_NEAR(body.position().z, 7.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f); // moving keeps the velocity
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& pusher = StaticBox("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    RigidBody& kinematic = pusher.AddComponent<RigidBody>();
    kinematic.SetIsKinematic(true);
    RigidBody& ball = Ball("Ball", {0, 0.25f, 0});
    runner.StepFrames(5);
    // 60 moves of 0.05 take the pusher from x = -2 to 1, its front face to 1.5. It reaches the
    // ball, whose near side is at -0.25, after about 25 frames.
    for (int frame = 0; frame < 60; ++frame) {
        pusher.transform().Translate({0.05f, 0, 0});
        runner.StepFrames(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f); // physics never moved it
    EXPECT_GT(ball.position().x, 1.4f);                       // pushed ahead of it
}

TEST_F(RigidBodyTest, CollidersOfTheObjectAndItsChildrenFormOneBody) {
    GameObject& root = GameObject::Create("Bag");
    root.AddComponent<BoxCollider>().SetSize({0.4f, 0.1f, 0.4f});
    GameObject& child = GameObject::Create("Handle", &root.transform());
    child.transform().SetLocalPosition({0, 0.2f, 0});
    child.AddComponent<SphereCollider>().SetRadius(0.1f);
    RigidBody& body = root.AddComponent<RigidBody>();
    ASSERT_EQ(body.colliders().size(), 2u);
    EXPECT_EQ(physics().colliderCount(), 2u);
    EXPECT_EQ(child.GetComponent<SphereCollider>()->attachedRigidbody(), &body);
    runner.StepFrames(10);
    // Both shapes fall as one body, so the child keeps its local height of 0.2 above the root.
    EXPECT_NEAR(child.transform().position().y, root.transform().position().y + 0.2f, 1e-4f);

    child.SetActive(false); // leaves the body's shape at once
    EXPECT_EQ(body.colliders().size(), 1u);
    root.GetComponent<RigidBody>()->SetEnabled(false); // the remaining collider becomes static
    EXPECT_EQ(root.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // The object is still active, but a disabled RigidBody leaves the count and gives its collider
    // up to the static world.
    EXPECT_EQ(physics().bodyCount(), 0u);
}

TEST_F(RigidBodyTest, BallRestsOnATriangleMeshFloor) {
    GameObject& floor = GameObject::Create("Floor");
    floor.AddComponent<MeshCollider>().SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    RigidBody& ball = Ball("Ball", {0, 2, 0}, 0.25f);
    runner.RunFor(3.0);
    // The floor lies at y = 0, so a resting ball has its centre one radius above it.
    EXPECT_NEAR(ball.position().y, 0.25f, 0.03f);
    EXPECT_LT(ball.speed(), 0.1f);
}

TEST_F(RigidBodyTest, BouncinessDecidesTheRebound) {
    const float bounciness[] = {0.0f, 0.9f};
    float rebound[2] = {};
    for (int i = 0; i < 2; ++i) {
        // A world and runner of their own for each value, next to the fixture's pair. The objects
        // created below belong to this world, so freshRunner is the one that moves them.
        World fresh;
        HeadlessRunner freshRunner(fresh);
        GameObject& floor = GameObject::Create("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        auto& box = floor.AddComponent<BoxCollider>();
        box.SetSize({10, 1, 10});
        box.SetMaterial({0.5f, bounciness[i]});
        GameObject& ballObject = GameObject::Create("Ball");
        ballObject.transform().SetPosition({0, 1.5f, 0});
        auto& sphere = ballObject.AddComponent<SphereCollider>();
        sphere.SetRadius(0.2f);
        sphere.SetMaterial({0.5f, bounciness[i]});
        RigidBody& ball = ballObject.AddComponent<RigidBody>();
        for (int frame = 0; frame < 120; ++frame) {
            freshRunner.StepFrames(1);
            // Falling gives a negative y velocity, so the maximum stays at 0 until the ball turns
            // upwards and then keeps the fastest rebound.
            rebound[i] = std::max(rebound[i], ball.velocity().y);
        }
    }
    // The ball's underside falls 1.3 to the floor and arrives at about 5 m/s. Less than 0.5 back
    // up is no real bounce; more than 3 is a clear one.
    EXPECT_LT(rebound[0], 0.5f);
    EXPECT_GT(rebound[1], 3.0f);
}

} // namespace
} // namespace PhysicsTests
