/*
 * Plays tween sequences on a headless world and checks values, callback order and handle state at
 * chosen moments. Tweens made by the fixture write its floats, and callbacks append names to a
 * shared list, so a test builds a timeline, runs the clock and then compares both. Time adds up
 * across the runs within a test, so each expected value follows from the total so far. Later tests
 * cover killing, pausing, lost targets and the additions that a sequence refuses.
 */
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Engine;

class SequenceTest : public ::testing::Test {
protected:
    void Run(double seconds) { runner.RunFor(seconds); }

    // Linear easing replaces the default, so that an expected value is plain proportion: a quarter
    // of the duration gives a quarter of the distance.
    Tween XTo(float end, float duration) {
        return Tween::To([this] { return x; }, [this](float v) { x = v; }, end, duration).SetEase(Ease::Linear);
    }
    Tween YTo(float end, float duration) {
        return Tween::To([this] { return y; }, [this](float v) { y = v; }, end, duration).SetEase(Ease::Linear);
    }
    // Takes the text by value and copies it into the callback, which may run long after the
    // caller's string is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }

    World world;
    // Keeps a reference to the world, so it is declared after it: members are built in this order
    // and destroyed in reverse.
    HeadlessRunner runner{world};
    float x = 0.0f;
    float y = 0.0f;
    std::vector<std::string> events;
};

TEST_F(SequenceTest, AppendedTweensPlayInTurnFromWhereTheLastOneLeftOff) {
    Sequence sequence = Sequence::Create().Append(XTo(1.0f, 1.0f)).Append(XTo(3.0f, 1.0f));
    Run(0.5);
    EXPECT_NEAR(x, 0.5f, 1e-2f);
    Run(1.0);
    EXPECT_NEAR(x, 2.0f, 1e-2f); // the second began at 1, where the first ended
    Run(0.6);
    // Exact equality, since a finished tween must land on its end value and not on the last
    // interpolated one.
    EXPECT_EQ(x, 3.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, InsertAndJoinPlaceTweensOnTheTimeline) {
    Sequence::Create()
        .Append(XTo(1.0f, 1.0f))
        .Join(YTo(2.0f, 2.0f))    // alongside the x tween, from 0
        .Insert(1.5f, XTo(0.0f, 0.5f));
    Run(0.5);
    EXPECT_NEAR(x, 0.5f, 1e-2f);
    EXPECT_NEAR(y, 0.5f, 1e-2f);
    // The inserted tween is 0.25 s into its 0.5 s, so x is halfway from 1 back to 0, while y has
    // covered 1.75 s of 2 s.
    Run(1.25); // 1.75 s
    EXPECT_NEAR(x, 0.5f, 1e-2f);
    EXPECT_NEAR(y, 1.75f, 1e-2f);
    Run(0.5);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 2.0f);
}

// Order follows position on the timeline, not the order of the calls: the callback inserted at
// 0.25 s is added last but fires second. The tween ends at 0.5 s, and the interval moves the next
// callback to 1.0 s, which the first run of 0.9 s doesn't reach.
TEST_F(SequenceTest, CallbacksFireInTimelineOrder) {
    Sequence::Create()
        .AppendCallback(Note("start"))
        .Append(XTo(1.0f, 0.5f).OnComplete(Note("tween done")))
        .AppendInterval(0.5f)
        .AppendCallback(Note("after interval"))
        .InsertCallback(0.25f, Note("quarter"))
        .OnComplete(Note("sequence done"));
    Run(0.9);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "quarter", "tween done"}));
    Run(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "quarter", "tween done", "after interval", "sequence done"}));
}

TEST_F(SequenceTest, RestartLoopsRewindAndReplayCallbacks) {
    int steps = 0;
    Sequence::Create()
        .AppendCallback(Note("loop"))
        .Append(XTo(1.0f, 0.5f))
        .Append(XTo(2.0f, 0.5f))
        .SetLoops(3, LoopType::Restart)
        .OnStepComplete([&] { ++steps; });
    // One loop lasts 1 s, so this is 0.25 s into the second loop, halfway through the first tween.
    Run(1.25);
    EXPECT_NEAR(x, 0.5f, 1e-2f); // the second loop starts from the first tween's start again
    Run(2.0);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"loop", "loop", "loop"}));
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwards) {
    // Each pass lasts 1 s, with x in the first half and y in the second, so the backward pass must
    // undo y before it touches x.
    Sequence::Create().Append(XTo(1.0f, 0.5f)).Append(YTo(1.0f, 0.5f)).SetLoops(2, LoopType::Yoyo);
    Run(1.25); // back at 0.75 on the timeline: y half undone, x still at its end
    EXPECT_EQ(x, 1.0f);
    EXPECT_NEAR(y, 0.5f, 1e-2f);
    Run(0.8);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
}

TEST_F(SequenceTest, DelayAndNestedSequences) {
    Sequence inner = Sequence::Create().Append(YTo(1.0f, 0.5f)).AppendCallback(Note("inner end"));
    // The delay shifts the whole timeline: x runs from 0.5 s to 1.0 s and the inner sequence from
    // 1.0 s to 1.5 s.
    Sequence::Create().SetDelay(0.5f).Append(XTo(1.0f, 0.5f)).Append(inner).OnComplete(Note("outer end"));
    Run(0.75);
    EXPECT_NEAR(x, 0.5f, 1e-2f);
    EXPECT_EQ(y, 0.0f);
    Run(0.5); // 1.25 s: 0.25 s into the inner sequence
    EXPECT_NEAR(y, 0.5f, 1e-2f);
    Run(0.3);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"inner end", "outer end"}));
}

// Completing by a kill sets y to 5 although its tween hasn't begun by 0.5 s. Callbacks of the
// children and of the timeline stay silent, while the sequence's own completion callback fires,
// followed by its kill callback.
TEST_F(SequenceTest, KillCompletingSetsEveryEndButSkipsInnerCallbacks) {
    Sequence sequence = Sequence::Create()
                            .Append(XTo(1.0f, 1.0f).OnComplete(Note("x done")))
                            .Append(YTo(5.0f, 1.0f))
                            .AppendCallback(Note("inner"))
                            .OnComplete(Note("complete"))
                            .OnKill(Note("kill"));
    Run(0.5);
    sequence.Kill(true);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, KillingASequenceStopsItsTweens) {
    // The handle is kept so the test can see that killing the parent also ends the child.
    Tween child = XTo(1.0f, 1.0f);
    Sequence sequence = Sequence::Create().Append(child).Append(YTo(1.0f, 1.0f));
    Run(0.5);
    sequence.Kill();
    const float atKill = x;
    Run(2.0);
    EXPECT_EQ(x, atKill);
    EXPECT_EQ(y, 0.0f);
    EXPECT_FALSE(child.IsActive());
}

TEST_F(SequenceTest, PausedSequenceHolds) {
    Sequence sequence = Sequence::Create().Append(XTo(1.0f, 1.0f));
    Run(0.5);
    sequence.Pause();
    Run(1.0);
    EXPECT_NEAR(x, 0.5f, 1e-2f);
    sequence.Play();
    Run(0.6);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(SequenceTest, AChildWhoseTargetDiesIsDroppedAndTheRestPlays) {
    GameObject& doomed = GameObject::Create("doomed");
    Sequence::Create()
        .Append(Tween::LocalMove(doomed.transform(), {5, 0, 0}, 0.5f))
        .Join(XTo(1.0f, 1.0f))
        .OnComplete(Note("complete"));
    Run(0.25);
    Destroy(doomed);
    Run(0.9);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
}

TEST_F(SequenceTest, RefusesTweensThatAlreadyRun) {
    LogCapture log;
    Tween running = XTo(1.0f, 1.0f);
    Run(0.1);
    // The refused tween isn't taken over, so it goes on from 0.1 s under its own time, as the last
    // checks confirm.
    Sequence first = Sequence::Create().AppendInterval(0.5f).Append(running);
    EXPECT_TRUE(log.Contains(Log::Level::Warning,
                             "Sequence: a tween that already runs (alone or in a sequence) cannot be added"));
    Tween shared = YTo(1.0f, 1.0f);
    Sequence::Create().Append(shared);
    // Clears the warning from the first refusal, so the count below covers just the attempt to
    // share a tween between two sequences.
    log.Clear();
    first.Append(shared);
    EXPECT_EQ(log.Count("Sequence: a tween that already runs (alone or in a sequence) cannot be added"), 1u);
    // One short run is enough to start the sequence, after which even a fresh tween is refused,
    // with a different message.
    Run(0.1);
    first.Append(Tween::Interval(0.1f));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Sequence: nothing can be added once it has started"));
    Run(1.0);
    EXPECT_EQ(x, 1.0f); // the refused tween kept playing on its own
    EXPECT_EQ(y, 1.0f);
}

TEST_F(SequenceTest, ASequenceInsideAnotherIsFixed) {
    LogCapture log;
    Sequence outer = Sequence::Create();
    Sequence inner = Sequence::Create().Append(XTo(1.0f, 0.5f));
    outer.Append(inner).AppendCallback(Note("outer end"));
    inner.Append(YTo(1.0f, 0.5f)).Append(outer); // would lengthen inner behind outer's back, or loop
    EXPECT_EQ(log.Count("Sequence: nothing can be added once it is inside another sequence"), 2u);
    // The outer callback sits at 0.5 s, where the inner sequence ended when it was added; a longer
    // inner sequence would have kept the outer one active past this point.
    Run(0.55);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"outer end"}));
    EXPECT_FALSE(outer.IsActive());
}

// With no duration to play, completion must still come through the callback, and just once
// although several frames pass.
TEST_F(SequenceTest, EmptySequenceCompletesOnItsFirstFrame) {
    int completed = 0;
    Sequence::Create().OnComplete([&] { ++completed; });
    Run(0.05);
    EXPECT_EQ(completed, 1);
}

} // namespace
