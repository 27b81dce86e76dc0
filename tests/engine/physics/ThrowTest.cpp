// A throw as the match makes it: a bag under a spawn point launched by one continuous force, stopped
// dead by every impact, then scored by a sphere query once it rests inside a volume.

#include "PhysicsScene.h"

#include <glm/gtc/quaternion.hpp>

namespace PhysicsTests {
namespace {

class ThrownBag : public Component {
public:
    RigidBody* body = nullptr;
    glm::vec3 force{0.0f};
    bool thrown = false;
    int impacts = 0;
    float frozenX = 0.0f;
    std::vector<std::string> restingOn; // tags under the bag when it first rests

    void Update() override {
        if (!thrown) {
            body->AddForce(force);
            thrown = true;
        }
    }
    void OnCollisionEnter(const Collision&) override {
        ++impacts;
        body->SetConstraints(RigidBodyConstraints::FreezePositionX);
        body->SetVelocity(glm::vec3(0.0f));
        frozenX = body->position().x;
    }
    void OnTriggerStay(Collider&) override {
        if (!restingOn.empty() || impacts == 0 || body->speed() >= 0.1f)
            return;
        for (Collider* collider : World::Current().GetSystem<PhysicsWorld>().OverlapSphere(body->position(), 0.1f))
            restingOn.push_back(collider->tag());
    }
};

TEST(ThrowTest, AThrownBagLandsOnTheBoardAndItsRestQueryFindsThePlate) {
    World world;
    HeadlessRunner runner(world);
    GameObject& ground = GameObject::Create("Ground");
    ground.transform().SetPosition({0, -0.05f, 5});
    ground.AddComponent<BoxCollider>().SetSize({20, 0.1f, 30});

    GameObject& board = GameObject::Create("Board");
    board.SetTag("Plate");
    board.transform().SetPosition({0.3f, 0.15f, 8});
    board.transform().SetRotation(glm::angleAxis(glm::radians(-8.0f), glm::vec3(1, 0, 0)));
    board.AddComponent<BoxCollider>().SetSize({1.2f, 0.04f, 2.4f});
    GameObject& volume = GameObject::Create("Volume");
    volume.transform().SetPosition({0, 0.5f, 5});
    auto& trigger = volume.AddComponent<BoxCollider>();
    trigger.SetSize({20, 1, 30});
    trigger.SetIsTrigger(true);

    // The board lies ahead of the spawn point along +z, the engine's forward.
    GameObject& spawn = GameObject::Create("Spawn");
    spawn.transform().SetPosition({0.3f, 1.0f, 0});
    GameObject& bag = GameObject::Create("Bag", &spawn.transform());
    bag.SetTag("Cornbag");
    bag.AddComponent<BoxCollider>().SetSize({0.15f, 0.04f, 0.15f});
    RigidBody& body = bag.AddComponent<RigidBody>();
    body.SetMass(0.4f);
    auto& script = bag.AddComponent<ThrownBag>();
    script.body = &body;
    // Launch at (0, 3, 9.5) m/s, a flight of about 0.83 s: force = velocity × mass ÷ step.
    script.force = glm::vec3(0, 3, 9.5f) * 0.4f / world.time().fixedDeltaTime;

    runner.StepFrames(2);
    EXPECT_NEAR(body.velocity().z, 9.5f, 1e-3f);
    ASSERT_TRUE(runner.RunUntil([&] { return !script.restingOn.empty(); }, 6.0));
    EXPECT_GE(script.impacts, 1);
    EXPECT_EQ(body.position().x, script.frozenX); // no sideways motion after an impact
    EXPECT_NE(std::find(script.restingOn.begin(), script.restingOn.end(), "Plate"), script.restingOn.end());
    EXPECT_GT(bag.transform().localPosition().z, 7.0f); // the bag's place in spawn-point terms
    EXPECT_LT(bag.transform().localPosition().z, 9.2f);
}

} // namespace
} // namespace PhysicsTests
