/*
 * Checks when routines begin, resume and stop, using a component whose coroutines log their
 * progress, often with the frame number. StartRoutine runs a body up to its first wait; later
 * progress comes from stepped frames, or from Fire for a signal. A routine belongs to the
 * component that started it and ends when that owner is switched off or destroyed.
 */
#include "engine/core/HeadlessRunner.h"
#include "engine/core/RoutineSignal.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

class Sequencer : public Component {
public:
    std::vector<std::string> steps;

    Routine Waits() {
        steps.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        steps.push_back("frame@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds(0.5);
        steps.push_back("half@" + std::to_string(Time::frameCount()));
        // Awaiting another routine holds this one until the inner one has finished, so "end"
        // follows "inner".
        co_await Inner();
        steps.push_back("end");
    }

    Routine Inner() {
        co_await WaitForSecondsRealtime(0.1);
        steps.push_back("inner");
    }

    bool ready = false;
    Routine Gate() {
        co_await WaitUntil([this] { return ready; });
        steps.push_back("open");
    }

    // Both parameters are taken by value because the coroutine outlives the call and a reference
    // to a temporary name would dangle. Firing the test's own signal still resumes it, so copies
    // of a signal share their state.
    Routine AwaitSignal(RoutineSignal signal, std::string name) {
        co_await signal;
        steps.push_back(name + "@" + std::to_string(Time::frameCount()));
    }

    Routine Forever() {
        while (true) {
            steps.push_back("tick");
            co_await NextFrame();
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Declared first, as the runner and the sequencer below are built on it.
    World world;
    HeadlessRunner runner{world};
    Sequencer& sequencer = GameObject::Create("s").AddComponent<Sequencer>();
};

TEST_F(RoutineTest, WaitsResumeOnTheRightFrames) {
    runner.StepFrames(1); // frame 1
    sequencer.StartRoutine(sequencer.Waits());
    EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"begin@1"})) << "runs at once up to its first wait";
    runner.StepFrames(1);
    EXPECT_EQ(sequencer.steps.back(), "frame@2");
    runner.StepFrames(29); // 0.4833 s later: not yet
    EXPECT_EQ(sequencer.steps.back(), "frame@2");
    runner.StepFrames(1); // 0.5 s after frame 2
    EXPECT_EQ(sequencer.steps.back(), "half@32");
    // The inner wait of 0.1 s takes 6 frames at 1/60 s, so the sequence that reached frame 32
    // finishes on frame 38.
    runner.StepFrames(6);
    EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"begin@1", "frame@2", "half@32", "inner", "end"}));
}

TEST_F(RoutineTest, GameSecondsFollowTimeScaleRealSecondsDoNot) {
    Time::SetTimeScale(0.0f);
    // The sequencer is passed as an argument, not captured: the lambda object dies at the end of
    // this statement, while the coroutine keeps its parameters.
    auto game = sequencer.StartRoutine([](Sequencer& s) -> Routine {
        co_await WaitForSeconds(0.2);
        s.steps.push_back("game");
    }(sequencer));
    auto real = sequencer.StartRoutine([](Sequencer& s) -> Routine {
        co_await WaitForSecondsRealtime(0.2);
        s.steps.push_back("real");
    }(sequencer));
    // This is a second of real time. With the scale at 0 game time stands still, so the game wait
    // stays pending.
    runner.RunFor(1.0);
    EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"real"}));
    EXPECT_TRUE(sequencer.IsRoutineRunning(game));
    EXPECT_FALSE(sequencer.IsRoutineRunning(real));
}

TEST_F(RoutineTest, ConditionsAndStopping) {
    auto gate = sequencer.StartRoutine(sequencer.Gate());
    runner.StepFrames(5);
    EXPECT_TRUE(sequencer.steps.empty());
    sequencer.ready = true;
    runner.StepFrames(1);
    EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"open"}));
    EXPECT_FALSE(sequencer.IsRoutineRunning(gate));

    sequencer.steps.clear();
    auto forever = sequencer.StartRoutine(sequencer.Forever());
    runner.StepFrames(2);
    sequencer.StopRoutine(forever);
    runner.StepFrames(3);
    // One tick at the start and one for each of the 2 frames before the stop; the 3 frames after
    // it add none.
    EXPECT_EQ(sequencer.steps.size(), 3u);
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
    sequencer.StartRoutine(sequencer.Forever());
    runner.StepFrames(2);
    sequencer.gameObject().SetActive(false);
    const auto ticks = sequencer.steps.size();
    runner.StepFrames(3);
    EXPECT_EQ(sequencer.steps.size(), ticks) << "stopped when the object was deactivated";
    sequencer.gameObject().SetActive(true);
    runner.StepFrames(3);
    EXPECT_EQ(sequencer.steps.size(), ticks) << "and not restarted by reactivation";

    sequencer.StartRoutine(sequencer.Forever());
    // A count of 1 also shows that the routine stopped by deactivation is gone and not merely
    // paused.
    EXPECT_EQ(world.routines().runningCount(), 1u);
    Destroy(sequencer.gameObject());
    runner.StepFrames(2);
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

// Calling Forever only creates the routine. Its body would tick at once if started, so the empty
// log shows that the refusal came before any of it ran.
TEST_F(RoutineTest, InactiveOwnerCannotStartRoutines) {
    sequencer.SetEnabled(false);
    EXPECT_FALSE(sequencer.StartRoutine(sequencer.Forever()));
    EXPECT_TRUE(sequencer.steps.empty());
}

// A signal resumes its waiters inside Fire, once, in the order they began waiting; a waiter whose
// owner was destroyed or switched off is not resumed.
TEST_F(RoutineTest, ASignalWakesOnlyTheRoutinesStillWaitingForIt) {
    RoutineSignal done;
    Sequencer& other = GameObject::Create("other").AddComponent<Sequencer>();
    Sequencer& destroyed = GameObject::Create("destroyed").AddComponent<Sequencer>();
    Sequencer& switchedOff = GameObject::Create("off").AddComponent<Sequencer>();
    runner.StepFrames(1);
    sequencer.StartRoutine(sequencer.AwaitSignal(done, "first"));
    other.StartRoutine(other.AwaitSignal(done, "second"));
    destroyed.StartRoutine(destroyed.AwaitSignal(done, "destroyed"));
    switchedOff.StartRoutine(switchedOff.AwaitSignal(done, "off"));
    Destroy(destroyed.gameObject());
    switchedOff.gameObject().SetActive(false);
    runner.StepFrames(5);
    EXPECT_TRUE(sequencer.steps.empty()) << "a signal is never due by itself";
    // Four routines were started; the destroyed owner and the inactive one each lost theirs.
    EXPECT_EQ(world.routines().runningCount(), 2u) << "the gone waiters were stopped";
    done.Fire();
    EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"first@6"})) << "resumed inside Fire";
    EXPECT_EQ(other.steps, (std::vector<std::string>{"second@6"}));
    switchedOff.gameObject().SetActive(true);
    // The second Fire finds nobody: the first two waiters have already moved on, and reactivating
    // the owner did not bring its stopped routine back.
    done.Fire();
    runner.StepFrames(2);
    EXPECT_EQ(sequencer.steps.size(), 1u) << "once";
    EXPECT_TRUE(switchedOff.steps.empty());
    // No Fire follows this start. The frame is 8: 1 + 5 before the first Fire and 2 after the
    // second.
    sequencer.StartRoutine(sequencer.AwaitSignal(done, "late"));
    EXPECT_EQ(sequencer.steps.back(), "late@8") << "a fired signal lets a new waiter through at once";
}

} // namespace
