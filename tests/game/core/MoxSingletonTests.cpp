/*
 * Checks a singleton base whose Instance() finds a component already in the scene or, when there
 * is none, creates one on an object kept across scene loads. The instance is remembered per type,
 * and its destruction closes that type: later calls return null instead of creating another. The
 * tests run in a headless world, step a frame to let a destruction take effect, and read the
 * captured log to tell the paths apart.
 */
#include "core/MoxSingleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

// Once any instance of a type is destroyed the type stays shut for the whole process, so every
// test below has a type of its own.
namespace MoxSingletonTests {

class LazyService : public MoxSingleton<LazyService> {};
class PlacedService : public MoxSingleton<PlacedService> {};
class DoubledService : public MoxSingleton<DoubledService> {};
class ShutdownService : public MoxSingleton<ShutdownService> {};
class SelfReadingService : public MoxSingleton<SelfReadingService> {
public:
    // Runs while the outer Instance() call is still creating this object, so the nested call has
    // to give the same object and not start a second creation.
    void Awake() override { seenFromAwake = Instance(); }
    SelfReadingService* seenFromAwake = nullptr;
};

class MoxSingletonTest : public ::testing::Test {
protected:
    Engine::World world;
    // Built from world, so world must be declared first: members are built top down and destroyed
    // in reverse.
    Engine::HeadlessRunner runner{world};
    Engine::LogCapture log;
};

TEST_F(MoxSingletonTest, CreatesExactlyOneKeptObjectOnDemandAndNothingAfterItIsDestroyed) {
    LazyService* first = LazyService::Instance();
    LazyService* again = LazyService::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(Engine::FindObjectsOfType<LazyService>().size(), 1u);
    EXPECT_EQ(first->gameObject().name(), "~MoxSingletonTests::LazyService");
    EXPECT_EQ(first->gameObject().scene(), &world.persistentScene());
    EXPECT_EQ(log.Count("[Singleton] An instance of MoxSingletonTests::LazyService is needed in the scene, so "
                        "'~MoxSingletonTests::LazyService' was created and is kept across scene loads."),
              1u);

    Engine::Destroy(first->gameObject());
    runner.StepFrames(1);
    log.Clear();
    EXPECT_EQ(LazyService::Instance(), nullptr);
    // Asked twice because the refusal is logged on each call, which the count of two below
    // confirms; the error about duplicates is logged once.
    EXPECT_EQ(LazyService::Instance(), nullptr);
    EXPECT_TRUE(Engine::FindObjectsOfType<LazyService>().empty());
    EXPECT_EQ(log.Count("[Singleton] Instance 'MoxSingletonTests::LazyService' already destroyed on application "
                        "quit. Won't create again - returning null."),
              2u);
}

TEST_F(MoxSingletonTest, UsesOneAlreadyInTheScene) {
    PlacedService& placed = Engine::GameObject::Create("Services").AddComponent<PlacedService>();
    // Nothing has called Instance() for this type before, so this first call has to find the
    // component, and the log names its object, Services, not its type.
    EXPECT_EQ(PlacedService::Instance(), &placed);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Info, "[Singleton] Using instance already created: Services"));
    EXPECT_EQ(Engine::FindObjectsOfType<PlacedService>().size(), 1u);
}

TEST_F(MoxSingletonTest, MoreThanOneInTheSceneIsAnErrorAndTheFirstIsUsed) {
    DoubledService& first = Engine::GameObject::Create("one").AddComponent<DoubledService>();
    Engine::GameObject::Create("two").AddComponent<DoubledService>();
    EXPECT_EQ(DoubledService::Instance(), &first);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error,
                             "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                             "Reopenning the scene might fix it."));
    EXPECT_EQ(DoubledService::Instance(), &first); // remembered: the error is not repeated
    EXPECT_EQ(log.Count("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                        "Reopenning the scene might fix it."),
              1u);
}

TEST_F(MoxSingletonTest, ShuttingTheWorldDownClosesTheType) {
    {
        // Lives only inside the braces, so the world and the service created in it are gone before
        // Instance() is asked again; no explicit Destroy is needed to close the type.
        Engine::World shortLived;
        ASSERT_NE(ShutdownService::Instance(), nullptr);
    }
    EXPECT_EQ(ShutdownService::Instance(), nullptr);
    EXPECT_TRUE(Engine::FindObjectsOfType<ShutdownService>().empty());
}

TEST_F(MoxSingletonTest, AnInstanceMayReadItselfWhileBeingCreated) {
    SelfReadingService* service = SelfReadingService::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->seenFromAwake, service);
    EXPECT_EQ(Engine::FindObjectsOfType<SelfReadingService>().size(), 1u);
}

} // namespace MoxSingletonTests
