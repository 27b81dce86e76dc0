/*
 * Drives small scenes through the physics step and checks which contact callbacks arrive, on which
 * object and how often, and what sphere queries and bounds answer. A test builds shapes with the
 * fixture's helpers or by hand, hangs a ContactRecorder on the objects it listens to, steps the
 * runner and then reads the recorded entries. A recorder has to be attached before the steps it is
 * meant to hear. Some queries follow a change with no step between, which pins down what takes
 * effect at once.
 */
#include "PhysicsScene.h"

namespace PhysicsTests {
namespace {

class ContactTest : public PhysicsScene {};

TEST_F(ContactTest, TriggerStayFiresEveryStepAndStopsWhenTheColliderIsSwitchedOff) {
    GameObject& volume = StaticBox("Rest", {0, 0, 0}, {4, 4, 4}, true);
    auto& volumeLog = volume.AddComponent<ContactRecorder>();
    RigidBody& bag = Ball("Cornbag", {0, 0, 0});
    bag.SetUseGravity(false);
    auto& bagLog = bag.gameObject().AddComponent<ContactRecorder>();

    // The ball starts inside the volume, so the first step reports both the enter and a stay: six
    // steps give one enter and six stays.
    runner.StepFrames(6);
    EXPECT_EQ(volumeLog.Count("enter"), 1);
    EXPECT_EQ(volumeLog.Count("stay"), 6);
    EXPECT_EQ(bagLog.Count("stay"), 6); // both objects hear it
    EXPECT_EQ(bagLog.entries.front().otherTag, "Rest");
    EXPECT_EQ(volumeLog.entries.front().otherTag, "Cornbag");
    // A total of six could hide a frame with two stays and another with none, so frames 1 to 6 are
    // checked one by one.
    for (std::uint64_t frame = 1; frame <= 6; ++frame)
        EXPECT_EQ(std::count_if(volumeLog.entries.begin(), volumeLog.entries.end(),
                                [&](const auto& e) { return e.kind == "stay" && e.frame == frame; }),
                  1)
            << "frame " << frame;

    bag.GetComponent<SphereCollider>()->SetEnabled(false);
    runner.StepFrames(4);
    EXPECT_EQ(volumeLog.Count("stay"), 6);
    EXPECT_EQ(volumeLog.Count("exit"), 0); // switched off, not left

    // Switching the collider back on counts as a new contact: a second enter, and two more stays
    // on top of the six.
    bag.GetComponent<SphereCollider>()->SetEnabled(true);
    runner.StepFrames(2);
    EXPECT_EQ(volumeLog.Count("enter"), 2);
    EXPECT_EQ(volumeLog.Count("stay"), 8);
}

TEST_F(ContactTest, ADisabledScriptStillHearsItsContacts) {
    StaticBox("Rest", {0, 0, 0}, {4, 4, 4}, true);
    RigidBody& bag = Ball("Cornbag", {0, 0, 0});
    bag.SetUseGravity(false);
    auto& log = bag.gameObject().AddComponent<ContactRecorder>();
    log.SetEnabled(false); // its per-frame work is off; its contact handling goes on
    runner.StepFrames(3);
    EXPECT_EQ(log.Count("stay"), 3);
    bag.gameObject().SetActive(false); // an inactive object hears nothing
    runner.StepFrames(2);
    EXPECT_EQ(log.Count("stay"), 3);
}

TEST_F(ContactTest, ABodyPassingThroughATriggerEntersStaysAndExitsOnce) {
    GameObject& volume = StaticBox("Hole", {0, 0, 0}, {1, 1, 1}, true);
    auto& log = volume.AddComponent<ContactRecorder>();
    RigidBody& bag = Ball("Cornbag", {-3, 0, 0}, 0.2f);
    bag.SetUseGravity(false);
    bag.SetVelocity({6, 0, 0}); // 0.1 per step: inside for roughly (1 + 0.4) / 0.1 steps
    // The ball touches the box while its centre is between x = -0.7 and 0.7 (half the box, 0.5,
    // plus the radius, 0.2). From x = -3 at 0.1 per step, 120 steps take it far beyond, so the
    // exit falls within the run.
    runner.StepFrames(120);
    EXPECT_EQ(log.Count("enter"), 1);
    EXPECT_EQ(log.Count("exit"), 1);
    // The path of 1.4 at 0.1 per step gives about 14 stays; two either way allow for where the
    // steps fall and how the edges are counted.
    EXPECT_GE(log.Count("stay"), 12);
    EXPECT_LE(log.Count("stay"), 16);
    EXPECT_EQ(log.entries.back().kind, "exit");
}

TEST_F(ContactTest, StaticTriggersIgnoreStaticColliders) {
    GameObject& volume = StaticBox("Volume", {0, 0, 0}, {2, 2, 2}, true);
    auto& log = volume.AddComponent<ContactRecorder>();
    // The plate lies wholly inside the volume, but neither object has a rigid body, so the overlap
    // is not reported.
    StaticBox("Plate", {0, 0, 0}, {1, 1, 1});
    runner.StepFrames(3);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(ContactTest, CollisionEnterReportsTheOtherCollidersTagToBothSides) {
    GameObject& ground = StaticBox("Plate", {0, -0.5f, 0}, {10, 1, 10});
    auto& groundLog = ground.AddComponent<ContactRecorder>();
    // The bag's collider sits on a child; the body's object hears the contact too.
    GameObject& bag = GameObject::Create("Bag");
    bag.SetTag("Cornbag");
    bag.transform().SetPosition({0, 2, 0});
    GameObject& shape = GameObject::Create("Shape", &bag.transform());
    shape.SetTag("Cornbag");
    auto& capsule = shape.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.1f);
    capsule.SetHeight(0.5f);
    // Lying along X, the capsule reaches just its radius, 0.1, below its centre. It therefore
    // falls 1.9 from y = 2 to the ground's top face at y = 0, and the square root of 2 × 9.81 ×
    // 1.9 gives an impact of about 6.1 m/s.
    capsule.SetDirection(CapsuleCollider::Axis::X);
    bag.AddComponent<RigidBody>();
    auto& bagLog = bag.AddComponent<ContactRecorder>();

    runner.RunFor(2.0);
    // ASSERT stops the test here, because front() on an empty list below would be undefined
    // behaviour.
    ASSERT_EQ(bagLog.Count("collision"), 1); // resting contact does not repeat the enter
    EXPECT_EQ(bagLog.entries.front().otherTag, "Plate");
    ASSERT_EQ(groundLog.Count("collision"), 1);
    EXPECT_EQ(groundLog.entries.front().otherTag, "Cornbag");

    // Each side gets its own view of the hit: collider and rigidbody describe the other object, so
    // the bag sees a null body for the static ground.
    const Collision& hit = bagLog.collisions.front();
    EXPECT_EQ(hit.collider, ground.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts.front().point.y, 0.0f, 0.05f);
    EXPECT_GT(hit.contacts.front().normal.y, 0.9f); // from the ground towards the bag
    EXPECT_GT(hit.relativeVelocity.y, 4.0f);        // the ground came at the falling bag at ~6 m/s
    // Seen from the ground, the other side does have a body, and the relative velocity changes
    // sign: about +6 for the bag, about -6 here.
    EXPECT_EQ(groundLog.collisions.front().rigidbody, bag.GetComponent<RigidBody>());
    EXPECT_LT(groundLog.collisions.front().relativeVelocity.y, -4.0f);
}

TEST_F(ContactTest, EachColliderOfACompoundBodyReportsItsOwnTag) {
    GameObject& ground = StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& log = ground.AddComponent<ContactRecorder>();
    GameObject& body = GameObject::Create("Body");
    body.transform().SetPosition({0, 2, 0});
    GameObject& high = GameObject::Create("High", &body.transform());
    high.SetTag("High");
    high.transform().SetLocalPosition({-1, 0, 0});
    high.AddComponent<BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    GameObject& low = GameObject::Create("Low", &body.transform());
    low.SetTag("Low");
    // Low's underside starts at 2 - 0.8 - 0.2 = 1.0 and High's at 2 - 0.2 = 1.8, so Low must land
    // first.
    low.transform().SetLocalPosition({1, -0.8f, 0});
    low.AddComponent<BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    body.AddComponent<RigidBody>();
    runner.RunFor(3.0);
    // A lower limit, not an exact count, since an end that lifts off and lands again reports
    // another enter.
    ASSERT_GE(log.Count("collision"), 2);
    EXPECT_EQ(log.entries.front().otherTag, "Low");
    // The body tips over and its other end lands (it may rock a few times before it settles).
    EXPECT_TRUE(std::any_of(log.entries.begin(), log.entries.end(), [](const auto& e) { return e.otherTag == "High"; }));
    const auto settled = log.entries.size();
    runner.RunFor(1.0);
    EXPECT_EQ(log.entries.size(), settled); // resting on both ends reports nothing new
}

TEST_F(ContactTest, OverlapSphereFindsCollidersWithinTheRadiusOnly) {
    StaticBox("Plate", {0, 0, 0}, {1, 1, 1}); // top face at y = 0.5
    struct Case {
        glm::vec3 center;
        float radius;
        std::size_t found;
    };
    // The box reaches 0.5 from its centre. A sphere at y = 0.55 with radius 0.1 reaches down to
    // 0.45 and hits; from 0.65 it stops at 0.55 and misses. The sideways pair, 0.59 and 0.61,
    // leaves just 0.01 on either side, so the answer must follow the true faces without a thicker
    // margin. A sphere wholly inside the box counts as a hit too.
    const Case cases[] = {
        {{0, 0.55f, 0}, 0.1f, 1}, {{0, 0.65f, 0}, 0.1f, 0}, {{0, 0, 0}, 0.1f, 1},
        {{0.59f, 0, 0}, 0.1f, 1}, {{0.61f, 0, 0}, 0.1f, 0}, {{3, 3, 3}, 1.0f, 0},
    };
    for (const Case& c : cases) {
        const auto found = physics().OverlapSphere(c.center, c.radius);
        EXPECT_EQ(found.size(), c.found) << c.center.x << "," << c.center.y << " r " << c.radius;
        if (!found.empty()) {
            EXPECT_EQ(found.front()->tag(), "Plate");
        }
    }
}

TEST_F(ContactTest, OverlapSphereListsCollidersInCreationOrder) {
    GameObject& first = StaticBox("First", {0, 0, 0}, {1, 1, 1});
    StaticBox("Second", {0, 0.2f, 0}, {1, 1, 1});
    StaticBox("Rest", {0, -0.2f, 0}, {1, 1, 1}, true);
    RigidBody& bag = Ball("Bag", {0.3f, 0, 0});
    bag.SetUseGravity(false);
    first.SetActive(false); // rejoining puts it last inside the physics engine, not in the answer
    first.SetActive(true);
    const auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> tags;
        for (Collider* collider : found)
            tags.push_back(collider->tag());
        return tags;
    };
    // All four shapes reach the query sphere; the ball's surface comes to x = 0.3 - 0.25 = 0.05,
    // within the radius of 0.1.
    EXPECT_EQ(names(physics().OverlapSphere({0, 0, 0}, 0.1f)),
              (std::vector<std::string>{"First", "Second", "Rest", "Bag"}));
    // Passing false leaves triggers out, which drops "Rest" and keeps the order of the others.
    EXPECT_EQ(names(physics().OverlapSphere({0, 0, 0}, 0.1f, false)),
              (std::vector<std::string>{"First", "Second", "Bag"}));
}

TEST_F(ContactTest, InactiveAndDestroyedObjectsTakeNoPart) {
    GameObject& plate = StaticBox("Plate", {0, 0, 0}, {1, 1, 1});
    RigidBody& bag = Ball("Bag", {5, 0, 0});
    bag.SetUseGravity(false);
    EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);

    // No step runs between switching and asking: activation must add and remove shapes at once,
    // not at the next step.
    plate.SetActive(false);
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, 0.1f).empty());
    plate.SetActive(true);
    EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);

    bag.gameObject().SetActive(false);
    // An inactive object takes its body out of the count as well as its collider out of the
    // queries.
    EXPECT_EQ(physics().bodyCount(), 0u);
    EXPECT_TRUE(physics().OverlapSphere({5, 0, 0}, 0.1f).empty());
    bag.gameObject().SetActive(true);
    EXPECT_EQ(physics().OverlapSphere({5, 0, 0}, 0.1f).size(), 1u);

    Destroy(plate);
    Destroy(bag.gameObject());
    // Unlike the switches above, the results of Destroy are read after a frame has run.
    runner.StepFrames(1);
    EXPECT_EQ(physics().colliderCount(), 0u);
    EXPECT_EQ(physics().bodyCount(), 0u);
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, 10.0f).empty());
}

// Switches the other collider off when it first enters, as a one-time pick-up does.
class PickUp : public Component {
public:
    int enters = 0;
    void OnTriggerEnter(Collider& other) override {
        ++enters;
        // GetComponent looks on this component's own object, so the collider switched off is the
        // one next to this script, and it happens while the step's contacts are still being
        // reported.
        GetComponent<Collider>()->SetEnabled(false);
    }
};

// Both objects are due to hear of the same contact. The coin is told first and drops out in its
// callback, so the bag's report for that very step has to be held back, not just those of later
// steps.
TEST_F(ContactTest, AColliderSwitchedOffInACallbackGetsNoMoreReports) {
    GameObject& coin = StaticBox("Coin", {0, 0, 0}, {1, 1, 1}, true);
    auto& pickUp = coin.AddComponent<PickUp>();
    RigidBody& bag = Ball("Cornbag", {0, 0, 0});
    bag.SetUseGravity(false);
    auto& bagLog = bag.gameObject().AddComponent<ContactRecorder>();
    runner.StepFrames(5);
    EXPECT_EQ(pickUp.enters, 1);
    EXPECT_TRUE(bagLog.entries.empty()); // the coin was gone before the bag's turn
}

TEST_F(ContactTest, ATriggerCarriedByABodyMeetsStaticCollidersAndTellsTheBody) {
    GameObject& wall = StaticBox("Wall", {0, 0, 0}, {0.2f, 2, 2});
    auto& wallLog = wall.AddComponent<ContactRecorder>();
    GameObject& bag = GameObject::Create("Bag");
    bag.transform().SetPosition({-2, 0, 0});
    RigidBody& body = bag.AddComponent<RigidBody>();
    body.SetUseGravity(false);
    auto& bagLog = bag.AddComponent<ContactRecorder>();
    GameObject& sensor = GameObject::Create("Sensor", &bag.transform());
    sensor.SetTag("Sensor");
    auto& sphere = sensor.AddComponent<SphereCollider>();
    sphere.SetRadius(0.3f);
    sphere.SetIsTrigger(true);
    // The body sits on the parent, and the child's collider finds it as soon as it is added,
    // before any step.
    EXPECT_EQ(sphere.attachedRigidbody(), &body);
    body.SetVelocity({3, 0, 0});
    // At 3 m/s for 1.5 s the bag goes from x = -2 to about 2.5. The sensor touches the wall from x
    // = -0.4 to 0.4 (0.1 + 0.3), so both enter and exit fall within the run.
    runner.RunFor(1.5);
    EXPECT_EQ(wallLog.Count("enter"), 1);
    EXPECT_EQ(wallLog.Count("exit"), 1);
    EXPECT_EQ(wallLog.entries.front().otherTag, "Sensor");
    EXPECT_EQ(bagLog.Count("enter"), 1); // the body's object hears its child's trigger
    EXPECT_EQ(bagLog.entries.front().otherTag, "Wall");
    EXPECT_GT(body.position().x, 2.0f); // a trigger never stops anything
}

TEST_F(ContactTest, AKinematicBodyMovedByItsTransformEntersAStaticTrigger) {
    GameObject& volume = StaticBox("Volume", {0, 0, 0}, {1, 1, 1}, true);
    auto& log = volume.AddComponent<ContactRecorder>();
    // StaticBox makes just a collider; the RigidBody added next turns it into a kinematic body,
    // which a static trigger does report.
    GameObject& mover = StaticBox("Mover", {-3, 0, 0}, {0.2f, 0.2f, 0.2f});
    mover.AddComponent<RigidBody>().SetIsKinematic(true);
    // Two steps apart from the volume show that the later enter comes from the move and not from
    // the start.
    runner.StepFrames(2);
    EXPECT_TRUE(log.entries.empty());
    // The jump of three units happens between two frames, yet the very next step reports the enter
    // and the first stay.
    mover.transform().SetPosition({0, 0, 0});
    runner.StepFrames(2);
    EXPECT_EQ(log.Count("enter"), 1);
    EXPECT_EQ(log.Count("stay"), 2);
}

TEST_F(ContactTest, OverlapSphereFindsATriangleMeshNearItsTriangles) {
    GameObject& floor = GameObject::Create("Floor");
    floor.SetTag("Plate");
    // Two triangles share the diagonal from corner 0 to corner 2. Their winding makes both normals
    // point up by the right-hand rule.
    floor.AddComponent<MeshCollider>().SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 2, 1, 0, 3, 2});
    struct Case {
        glm::vec3 center;
        std::size_t found;
    };
    // A mesh is a surface without an inside, so the distance to the triangles decides, from above
    // (0.09) and from below (0.05). At 0.11 above, or 0.2 past the edge at x = 1, the radius of
    // 0.1 falls short.
    const Case cases[] = {{{0, 0.09f, 0}, 1}, {{0.5f, -0.05f, 0.5f}, 1}, {{0, 0.11f, 0}, 0}, {{1.2f, 0, 0}, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(physics().OverlapSphere(c.center, 0.1f).size(), c.found) << c.center.x << "," << c.center.y;
}

TEST_F(ContactTest, BoundsSurroundTheShapeInTheWorld) {
    GameObject& coin = StaticBox("Coin", {2, 1, 0}, {1, 2, 4}, true);
    coin.transform().SetLocalScale({2, 1, 1});
    coin.GetComponent<BoxCollider>()->SetCenter({0.5f, 0, 0});
    // The scale applies to the centre offset as well as the size: x = 2 + 0.5 × 2 = 3, and the
    // half width is 1 × 2 / 2 = 1. Along z the scale is 1, which leaves 4 / 2 = 2.
    const Bounds bounds = coin.GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(glm::distance(bounds.center, glm::vec3(3, 1, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(bounds.extents.x, 1.0f, 0.05f); // Bullet adds a thin margin
    EXPECT_NEAR(bounds.extents.z, 2.0f, 0.05f);
}

} // namespace
} // namespace PhysicsTests
