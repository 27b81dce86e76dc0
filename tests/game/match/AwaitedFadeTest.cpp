// Fades a routine waits for: each waiter wakes once, for the fade it asked, and a waiter that is
// gone before its fade ends is not resumed.
#include "MatchWorld.h"

#include "engine/core/RoutineSignal.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zibbet;

namespace {

struct Wake {
    std::string waiter;
    float cover; // the screen's cover when it woke
    bool operator==(const Wake&) const = default;
};

class FadeWaiter : public Engine::Component {
public:
    std::vector<Wake>* wakes = nullptr;
    std::vector<std::string>* handOvers = nullptr;

    Engine::Routine Await(Engine::RoutineSignal fade, std::string name) {
        co_await fade;
        wakes->push_back({name, FXManager::Instance()->cover()});
    }
    void HandOver() { handOvers->push_back(name()); }
};

class AwaitedFadeTest : public ::testing::Test {
protected:
    FadeWaiter& Waiter(const std::string& name) {
        auto& waiter = Engine::GameObject::Create(name).AddComponent<FadeWaiter>();
        waiter.wakes = &wakes;
        waiter.handOvers = &handOvers;
        return waiter;
    }
    void Await(FadeWaiter& waiter, Engine::RoutineSignal fade) { waiter.StartRoutine(waiter.Await(fade, waiter.name())); }
    FXManager& fx() { return *match.fader; }

    Testing::MatchWorld match;
    std::vector<Wake> wakes;
    std::vector<std::string> handOvers;
};

TEST_F(AwaitedFadeTest, OverlappingFadesWakeEachItsOwnWaiter) {
    FadeWaiter& coverer = Waiter("coverer");
    FadeWaiter& uncoverer = Waiter("uncoverer");
    FadeWaiter& later = Waiter("later");
    Await(coverer, fx().FadeIn());
    match.runner.RunFor(0.2);
    EXPECT_TRUE(wakes.empty());
    // An uncover takes over half way: the cover never completes. Its waiter goes on at the next
    // frame, and is not kept for a cover someone else asks later.
    Await(uncoverer, fx().FadeOut());
    match.runner.StepFrames(1);
    ASSERT_EQ(wakes.size(), 1u);
    EXPECT_EQ(wakes[0].waiter, "coverer");
    EXPECT_LT(wakes[0].cover, 0.5f);
    match.runner.RunFor(0.5);
    Await(later, fx().FadeIn());
    match.runner.RunFor(0.6);
    EXPECT_EQ(wakes, (std::vector<Wake>{{"coverer", wakes[0].cover}, {"uncoverer", 0.0f}, {"later", 1.0f}}));
    // Two covers asked one after the other, while the first runs, end together, each once.
    FadeWaiter& second = Waiter("second");
    wakes.clear();
    fx().FadeOut();
    match.runner.RunFor(0.6);
    Await(coverer, fx().FadeIn());
    match.runner.RunFor(0.25);
    Await(second, fx().FadeIn());
    match.runner.RunFor(0.6);
    EXPECT_EQ(wakes, (std::vector<Wake>{{"coverer", 1.0f}, {"second", 1.0f}}));
}

TEST_F(AwaitedFadeTest, AWaiterGoneBeforeItsFadeEndsIsNotResumed) {
    FadeWaiter& destroyed = Waiter("destroyed");
    FadeWaiter& stays = Waiter("stays");
    FadeWaiter& owner = Waiter("owner");
    FadeWaiter& closing = Waiter("closing");
    Await(destroyed, fx().FadeIn());
    Await(stays, fx().FadeIn());
    fx().CoverThen(owner, &FadeWaiter::HandOver);
    fx().CoverThen(closing, &FadeWaiter::HandOver);
    match.runner.RunFor(0.2);
    Engine::Destroy(destroyed.gameObject());
    Engine::Destroy(owner.gameObject());
    // A closing popup switches off, and its own routines stop; the hand-over runs on the FX
    // manager, so it still comes.
    closing.gameObject().SetActive(false);
    match.runner.RunFor(0.6);
    EXPECT_EQ(wakes, (std::vector<Wake>{{"stays", 1.0f}}));
    EXPECT_EQ(handOvers, (std::vector<std::string>{"closing"}));
    EXPECT_TRUE(FXManager::onFadeInFinishedAction.empty());
}

} // namespace
