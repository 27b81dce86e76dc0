/*
 * Checks which component becomes the instance of a Singleton type, what happens to a later one,
 * and when the place becomes free again. Director claims through the base Awake, where a loser's
 * whole object is destroyed; SharedBank claims by itself in Start, and a loser's object stays.
 * Objects are created in the fixture's world, and the runner steps frames so that Start calls,
 * pending destruction and scene loads take effect before the checks.
 */
#include "core/Singleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace SingletonTests {

// setUps counts the set-up work done by a winner. The base Awake must run first, because it
// settles the claim; it also returns normally for a loser, so the IsInstance check is what keeps a
// duplicate at 0.
class Director : public Singleton<Director> {
public:
    void Awake() override {
        Singleton::Awake();
        if (IsInstance())
            ++setUps;
    }
    int setUps = 0;
};

// Shares its object with others, so it claims alone on its first frame and never destroys.
class SharedBank : public Singleton<SharedBank> {
public:
    // Left empty on purpose: the base Awake would claim at once and destroy the object of a later
    // instance.
    void Awake() override {}
    void Start() override { claimed = Claim(); }
    bool claimed = false;
};

// The world is declared before the runner because the runner is built on it, and members are
// destroyed in reverse order.
class SingletonTest : public ::testing::Test {
protected:
    Engine::World world;
    Engine::HeadlessRunner runner{world};
};

TEST_F(SingletonTest, AbsentUntilTheFirstInstanceIsCreated) {
    EXPECT_EQ(Director::Instance(), nullptr);
    Director& first = Engine::GameObject::Create("director").AddComponent<Director>();
    EXPECT_EQ(Director::Instance(), &first);
    EXPECT_EQ(first.setUps, 1);
}

// The loser's object is marked at once but goes away during the next frame, taking its child with
// it.
TEST_F(SingletonTest, TheFirstStaysAndALaterOneLosesItsWholeObject) {
    Engine::GameObject& firstObject = Engine::GameObject::Create("first");
    Director& first = firstObject.AddComponent<Director>();
    Engine::GameObject& secondObject = Engine::GameObject::Create("second");
    Engine::GameObject::Create("child of second", &secondObject.transform());
    Director& second = secondObject.AddComponent<Director>();
    // The plain references to the second object must not be used after the frame step, so this
    // handle, which turns empty, tells that it is gone.
    Engine::Ref<Engine::GameObject> secondHandle(&secondObject);
    EXPECT_EQ(Director::Instance(), &first);
    EXPECT_TRUE(secondObject.isDestroying());
    EXPECT_EQ(second.setUps, 0);
    runner.StepFrames(1);
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(Engine::GameObject::Find("child of second"), nullptr);
    EXPECT_EQ(Director::Instance(), &first);
    EXPECT_NE(Engine::GameObject::Find("first"), nullptr);
}

// The frame step completes the destruction and frees the place before the next Director is
// created.
TEST_F(SingletonTest, AfterItsObjectIsGoneTheNextOneTakesOver) {
    Engine::GameObject& firstObject = Engine::GameObject::Create("first");
    firstObject.AddComponent<Director>();
    Engine::Destroy(firstObject);
    runner.StepFrames(1);
    EXPECT_EQ(Director::Instance(), nullptr);
    Director& next = Engine::GameObject::Create("next").AddComponent<Director>();
    EXPECT_EQ(Director::Instance(), &next);
    EXPECT_EQ(next.setUps, 1);
}

TEST_F(SingletonTest, DoesNotSurviveASceneLoadByItself) {
    // The scene builds nothing, so no new Director can hide the loss of the old one.
    world.RegisterScene(0, "Empty", [](Engine::Scene&) {});
    Engine::GameObject::Create("director").AddComponent<Director>();
    world.LoadScene(0);
    runner.StepFrames(1);
    EXPECT_EQ(Director::Instance(), nullptr);
}

// Awake waits until the construction scope closes, so neither has claimed inside the braces. On
// closing, "a" wakes first and wins, and "b" is gone a frame later.
TEST_F(SingletonTest, BuiltTogetherTheFirstBuiltWins) {
    Director* first = nullptr;
    {
        Engine::ConstructionScope scope;
        first = &Engine::GameObject::Create("a").AddComponent<Director>();
        Engine::GameObject::Create("b").AddComponent<Director>();
        EXPECT_EQ(Director::Instance(), nullptr); // nothing has woken yet
    }
    EXPECT_EQ(Director::Instance(), first);
    runner.StepFrames(1);
    EXPECT_EQ(Engine::GameObject::Find("b"), nullptr);
}

// Each bank needs a frame step before its claim can be checked, since it claims in Start. The
// second gets false from Claim and its object stays; destroying the first then leaves no instance,
// as the second does not claim again.
TEST_F(SingletonTest, OneThatClaimsAloneLeavesALaterOnesObjectStanding) {
    SharedBank& first = Engine::GameObject::Create("first root").AddComponent<SharedBank>();
    runner.StepFrames(1);
    Engine::GameObject& secondRoot = Engine::GameObject::Create("second root");
    SharedBank& second = secondRoot.AddComponent<SharedBank>();
    runner.StepFrames(1);
    EXPECT_TRUE(first.claimed);
    EXPECT_FALSE(second.claimed);
    EXPECT_EQ(SharedBank::Instance(), &first);
    EXPECT_FALSE(secondRoot.isDestroying());
    Engine::Destroy(first.gameObject());
    runner.StepFrames(1);
    EXPECT_EQ(SharedBank::Instance(), nullptr) << "the instance after its object was destroyed is empty";
}

} // namespace SingletonTests
