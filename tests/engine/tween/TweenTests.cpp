/*
 * Drives single tweens through a headless world and checks the values they write, their callbacks
 * and the state of their handles. Most tests animate a float of the fixture through a getter and a
 * setter, run the virtual clock and compare the result with a value worked out from the elapsed
 * time. Others animate transforms or a component, to cover lifetime, world space and exact return
 * to the start. Many callbacks capture locals by reference, so those locals have to outlive the
 * frames in which the callbacks can run.
 */
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <stdexcept>

namespace {

using namespace Engine;

// A world on the virtual clock at 60 frames a second.
class TweenTest : public ::testing::Test {
protected:
    void Run(double seconds) { runner.RunFor(seconds); }

    // A float tween over `value` from whatever it holds.
    Tween FloatTo(float end, float duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    World world;
    // Built after the world it refers to and destroyed before it, so the order of these two
    // members matters.
    HeadlessRunner runner{world};
    float value = 0.0f;
};

// A component whose field the tests animate, so its death can be observed.
class Glow : public Component {
public:
    float intensity = 0.0f;
};

TEST_F(TweenTest, RunsToItsEndAndCompletesOnce) {
    int completed = 0;
    int killed = 0;
    Tween tween = FloatTo(10.0f, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    EXPECT_TRUE(tween.IsActive());
    Run(0.5);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_EQ(completed, 0);
    // Runs to 1.1 s, a little past the 1 s duration, so that rounding in the sum of the frames
    // can't leave the tween just short of its end.
    Run(0.6);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(tween.IsActive());
    Run(1.0);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tween::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    Run(0.5);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-3f);
}

TEST_F(TweenTest, AnAuthoredCurveReplacesTheEase) {
    // Replaces the linear ease set by the helper. The curve is a step, so the value stays at 0 at
    // 0.45 s and is already 10 at 0.55 s, with nothing in between.
    FloatTo(10.0f, 1.0f).SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
    Run(0.45);
    EXPECT_EQ(value, 0.0f);
    Run(0.1);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, DelayHoldsTheValueAndTheStartIsReadWhenItEnds) {
    int started = 0;
    FloatTo(10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++started; });
    Run(0.25);
    value = 4.0f; // changed during the delay: the tween must begin from here
    Run(0.2);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(started, 0);
    // At 1.0 s in total, half of the tween has run after the 0.5 s delay: 4 + 0.5 * (10 - 4) = 7.
    // A start read at creation would give 5.
    Run(0.55); // 0.5 s into the tween
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(value, 7.0f, 1e-2f);
    Run(0.6);
    EXPECT_EQ(value, 10.0f);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float atOneAndHalf; // value 1.5 s in, tweening 0 → 1 over 1 s per loop
    // A restart ends at 1 for either count, but yoyo depends on parity: two loops finish on the
    // way back at 0, three finish forwards at 1.
    float atEnd;
    int steps;
};

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    const LoopCase cases[] = {
        {"restart x2", 2, LoopType::Restart, 0.5f, 1.0f, 2},
        {"restart x3", 3, LoopType::Restart, 0.5f, 1.0f, 3},
        {"yoyo x2", 2, LoopType::Yoyo, 0.5f, 0.0f, 2},
        {"yoyo x3", 3, LoopType::Yoyo, 0.5f, 1.0f, 3},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        int steps = 0;
        int completed = 0;
        // Handles and counters belong to one pass of the loop; each tween must finish within its
        // pass, since its callbacks refer to these locals.
        Tween tween = FloatTo(1.0f, 1.0f)
                          .SetEase(Ease::InQuad)
                          .SetLoops(c.loops, c.type)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completed; });
        Run(1.5);
        // The table holds linear progress, so it is squared here: 0.5 becomes 0.25. The backward
        // loop gives the same, because it is also at its midpoint.
        EXPECT_NEAR(value, c.atOneAndHalf * c.atOneAndHalf, 1e-2f); // InQuad, played forwards or back
        EXPECT_EQ(steps, 1);
        // Brings the total to the full number of loops plus 0.05 s; for three loops that is 1.5 +
        // 1.55 = 3.05 s.
        Run(c.loops - 1.5 + 0.05);
        EXPECT_EQ(value, c.atEnd);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
    int steps = 0;
    int completed = 0;
    Tween tween = FloatTo(1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completed;
    });
    // Ten loops of 1 s are finished and the next is a quarter done. Counted from 0, even loops
    // play forwards, so the value is 0.25 and not 0.75.
    Run(10.25);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(value, 0.25f, 1e-2f); // loop 10 plays forwards again
    Run(0.5);
    EXPECT_NEAR(value, 0.75f, 1e-2f);
}

TEST_F(TweenTest, LongFrameFinishesEveryLoopItCrosses) {
    int steps = 0;
    FloatTo(1.0f, 0.05f).SetLoops(4, LoopType::Restart).OnStepComplete([&] { ++steps; });
    // Steps the world directly, because the runner would split the time into short frames. Four
    // loops of 0.05 s take 0.2 s, so the one frame must report each step and still stop at the end
    // value.
    world.Step(0.3f); // one long frame covers all four loops
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueWhereItIs) {
    int completed = 0;
    int killed = 0;
    Tween tween = FloatTo(10.0f, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Run(0.5);
    tween.Kill();
    const float atKill = value;
    Run(1.0);
    EXPECT_EQ(value, atKill);
    // Rules out a jump to the end, which the comparison with the value just after the kill
    // couldn't detect.
    EXPECT_LT(value, 10.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(tween.IsActive());
}

// Where a completing kill lands depends on the loops. A finite tween goes to the end of its last
// loop, so two yoyo loops give 0 even when killed in the first. An endless one has no last loop
// and finishes the current one: at 1.3 s that runs backwards to 0, at 2.3 s forwards to 10.
TEST_F(TweenTest, KillCompletingJumpsToTheEnd) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        double runFirst;
        float expected;
    };
    const Case cases[] = {
        {"once", 1, LoopType::Restart, 0.3, 10.0f},
        {"yoyo twice, ends back at the start", 2, LoopType::Yoyo, 0.3, 0.0f},
        {"forever, ends its current backward loop", -1, LoopType::Yoyo, 1.3, 0.0f},
        {"forever, ends its current forward loop", -1, LoopType::Yoyo, 2.3, 10.0f},
        {"still in its delay", 1, LoopType::Restart, 0.0, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        int completed = 0;
        int killed = 0;
        Tween tween = FloatTo(10.0f, 1.0f)
                          .SetLoops(c.loops, c.type)
                          .SetDelay(c.runFirst == 0.0 ? 5.0f : 0.0f)
                          .OnComplete([&] { ++completed; })
                          .OnKill([&] { ++killed; });
        Run(c.runFirst);
        tween.Kill(true);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(killed, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, PausedTweenHoldsAndResumes) {
    Tween tween = FloatTo(1.0f, 1.0f);
    Run(0.5);
    tween.Pause();
    const float atPause = value;
    Run(1.0);
    EXPECT_EQ(value, atPause);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    // Time spent paused must not count: 0.5 s before and 0.25 s after give 0.75, although 1.75 s
    // have passed on the clock.
    Run(0.25);
    EXPECT_NEAR(value, 0.75f, 1e-2f);
    Run(0.3);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, UnscaledTweenIgnoresTimeScale) {
    float scaled = 0.0f;
    Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f);
    Tween independent = FloatTo(1.0f, 1.0f).SetUpdate(true);
    // A scale of 0 freezes tweens on scaled time at their start, while the one set to update
    // independently completes within the same 1.1 s.
    Time::SetTimeScale(0.0f);
    Run(1.1);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(independent.IsActive());
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStart) {
    value = 2.0f;
    // The end is an offset here: 2 + 3 = 5. Taken as an absolute end it would give 3.
    FloatTo(3.0f, 0.5f).SetRelative();
    Run(0.6);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, RotationTakesTheShortestArc) {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    const glm::quat end = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The negated quaternion lies in the opposite half of quaternion space, so blending towards it
    // unchanged would take the long way round, 270 degrees, and stand at 135 halfway instead of
    // 45.
    Tween::To([&] { return rotation; }, [&](const glm::quat& q) { rotation = q; }, -end, 1.0f) // -q is the same turn
        .SetEase(Ease::Linear);
    Run(0.5);
    // The absolute value makes a quaternion and its negation give the same angle, so the check
    // doesn't depend on which sign the tween settles on.
    const float angle = glm::degrees(2.0f * std::acos(std::abs(rotation.w)));
    EXPECT_NEAR(angle, 45.0f, 0.5f);
}

TEST_F(TweenTest, ColourTweenBlendsEveryChannel) {
    glm::vec4 colour{1.0f, 0.0f, 0.0f, 0.0f};
    Tween::To([&] { return colour; }, [&](const glm::vec4& c) { colour = c; }, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f), 1.0f)
        .SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(colour.r, 0.5f, 1e-2f);
    EXPECT_NEAR(colour.g, 0.5f, 1e-2f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-2f);
}

// Whichever way the component goes, its tween must end with it, without a completion or kill
// callback. The count of writes shows that the setter is not called again.
TEST_F(TweenTest, DestroyedTargetKillsTheTweenQuietly) {
    struct Case {
        const char* name;
        std::function<void(GameObject& parent, GameObject& object, Glow& glow)> destroy;
    };
    const Case cases[] = {
        {"its object", [](GameObject&, GameObject& object, Glow&) { Destroy(object); }},
        {"the component alone", [](GameObject&, GameObject&, Glow& glow) { Destroy(glow); }},
        {"a parent of its object", [](GameObject& parent, GameObject&, Glow&) { Destroy(parent); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = GameObject::Create("room");
        GameObject& object = GameObject::Create("lamp", &parent.transform());
        Glow& glow = object.AddComponent<Glow>();
        int writes = 0;
        int callbacks = 0;
        // The getter and setter hold a plain pointer, which doesn't keep the component alive.
        // Setting the component as target is what ends the tween before that pointer can be used
        // after destruction.
        Glow* target = &glow;
        Tween tween = Tween::To([target] { return target->intensity; },
                                [target, &writes](float v) {
                                    target->intensity = v;
                                    ++writes;
                                },
                                1.0f, 1.0f)
                          .SetTarget(glow)
                          .OnComplete([&] { ++callbacks; })
                          .OnKill([&] { ++callbacks; });
        Run(0.2);
        const int writesBefore = writes;
        EXPECT_GT(writesBefore, 0);
        c.destroy(parent, object, glow); // asked for: no more writes, not even in this frame
        Run(0.5);
        EXPECT_EQ(writes, writesBefore);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(callbacks, 0);
        // The system must have let go of the tween too, not just have its handle report it
        // inactive; this also leaves nothing behind for the next case.
        EXPECT_EQ(world.GetSystem<TweenSystem>().activeCount(), 0u);
    }
}

TEST_F(TweenTest, KillByTargetKillsOnlyThatTargetsTweens) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    Tween first = Tween::LocalMove(a.transform(), {1, 0, 0}, 1.0f);
    Tween second = Tween::Scale(a.transform(), 2.0f, 1.0f);
    Tween other = Tween::LocalMove(b.transform(), {1, 0, 0}, 1.0f);
    Run(0.1);
    // The tweens act on the transform, yet killing by the object finds them. The result is the
    // number killed, and the flag sends both to their ends.
    EXPECT_EQ(Tween::Kill(a, true), 2);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(a.transform().localPosition(), glm::vec3(1, 0, 0)); // completed on the way out
    EXPECT_EQ(a.transform().localScale(), glm::vec3(2.0f));
}

TEST_F(TweenTest, HandlesOfDeadTweensAreHarmless) {
    Tween empty;
    EXPECT_FALSE(empty.IsActive());
    // A handle that never had a tween must accept the whole chain and do nothing; the callback
    // fails the test if the completing kill ever reaches it.
    empty.SetEase(Ease::OutBack).SetDelay(1.0f).OnComplete([] { FAIL(); }).Pause().Play().Kill(true);
    EXPECT_EQ(empty.Elapsed(), 0.0f);

    int completed = 0;
    Tween finished = FloatTo(1.0f, 0.1f).OnComplete([&] { ++completed; });
    Run(0.2);
    // Neither more loops nor a completing kill may revive a finished tween, so its completion
    // count stays at 1.
    finished.SetLoops(5).Play();
    finished.Kill(true);
    Run(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(value, 1.0f);
}

// No frame is stepped here, so the end of the inner world is what makes the handle inactive. Using
// the handle afterwards must have no effect.
TEST_F(TweenTest, HandlesOutliveTheirWorld) {
    Tween survivor;
    {
        World inner;
        survivor = Tween::Interval(1.0f);
        EXPECT_TRUE(survivor.IsActive());
    }
    EXPECT_FALSE(survivor.IsActive());
    survivor.Kill(true);
}

// Callbacks run while tweens are being updated, so both creating a tween and killing the current
// one must work at that moment. The chained tween starts at about 0.5 s and is done by 1.2 s.
TEST_F(TweenTest, CallbacksMayChainAndKillTweens) {
    float second = 0.0f;
    Tween chained;
    FloatTo(1.0f, 0.5f).OnComplete([&] {
        chained = Tween::To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 0.5f);
    });
    // Declared before it is assigned, so the callback can capture the handle by reference and find
    // the finished assignment when it runs.
    Tween selfKilling;
    selfKilling = Tween::Interval(1.0f).OnUpdate([&] { selfKilling.Kill(); });
    Run(0.6);
    EXPECT_FALSE(selfKilling.IsActive());
    EXPECT_TRUE(chained.IsActive());
    Run(0.6);
    EXPECT_EQ(second, 1.0f);
}

// An exception must stay with its own tween: it is logged with its message, that tween dies, and
// the other still reaches its end in the same frames.
TEST_F(TweenTest, ThrowingCallbackKillsOnlyItsTween) {
    LogCapture log;
    Tween bad = Tween::Interval(1.0f).OnUpdate([] { throw std::runtime_error("broken"); });
    Tween good = FloatTo(1.0f, 0.5f);
    Run(0.6);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "A tween callback failed and the tween was killed: broken"));
}

TEST_F(TweenTest, DelayedCallFiresOnceAfterItsDelay) {
    int calls = 0;
    Tween::DelayedCall(0.5f, [&] { ++calls; });
    Run(0.45);
    EXPECT_EQ(calls, 0);
    Run(0.1);
    EXPECT_EQ(calls, 1);
    Run(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, TransformTweensReachTheirEnds) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    GameObject& child = GameObject::Create("child", &parent.transform());
    const glm::quat turned = glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 0, 1));
    // The target is in world space. With the parent at x = 10, reaching 12 means a local x of 2,
    // which is checked separately below.
    Tween::Move(child.transform(), {12, 3, 0}, 0.5f);
    Tween::Scale(child.transform(), glm::vec3(2, 3, 4), 0.5f);
    Tween::LocalRotate(child.transform(), turned, 0.5f);
    Run(0.6);
    const glm::vec3 position = child.transform().position();
    EXPECT_NEAR(position.x, 12.0f, 1e-4f);
    EXPECT_NEAR(position.y, 3.0f, 1e-4f);
    EXPECT_NEAR(child.transform().localPosition().x, 2.0f, 1e-4f);
    EXPECT_EQ(child.transform().localScale(), glm::vec3(2, 3, 4));
    EXPECT_NEAR(glm::dot(child.transform().localRotation(), turned), 1.0f, 1e-5f);
}

struct ReturnCase {
    const char* name;
    std::function<Tween(Transform&)> start;
};

TEST_F(TweenTest, PunchAndShakeMoveAwayAndEndExactlyAtTheStart) {
    const ReturnCase cases[] = {
        {"punch position", [](Transform& t) { return Tween::PunchPosition(t, {0, 1, 0}, 0.5f, 6, 0.5f); }},
        {"punch scale", [](Transform& t) { return Tween::PunchScale(t, glm::vec3(0.3f), 0.5f); }},
        {"punch rotation", [](Transform& t) { return Tween::PunchRotation(t, {0, 0, 30}, 0.5f); }},
        {"shake position", [](Transform& t) { return Tween::ShakePosition(t, glm::vec3(0.5f), 0.5f, 20); }},
        {"shake scale", [](Transform& t) { return Tween::ShakeScale(t, glm::vec3(0.5f), 0.5f); }},
        {"shake rotation", [](Transform& t) { return Tween::ShakeRotation(t, {10, 10, 10}, 0.5f, 20, 45.0f, false); }},
    };
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = GameObject::Create(c.name);
        Transform& transform = object.transform();
        // Starts away from the origin, unit scale and identity rotation, so a tween that ended on
        // those defaults instead of its real start would fail.
        transform.SetLocalPosition({1.25f, -2.5f, 3.75f});
        transform.SetLocalScale({1.5f, 1.5f, 1.5f});
        transform.SetLocalRotation(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3))));
        const glm::vec3 position = transform.localPosition();
        const glm::vec3 scale = transform.localScale();
        const glm::quat rotation = transform.localRotation();
        Tween tween = c.start(transform);
        // One measure serves all cases: the largest of position offset, scale offset and rotation
        // difference over the run. For rotation, 1 - |dot| passes 0.001 from about 5 degrees on.
        float furthest = 0.0f;
        tween.OnUpdate([&] {
            furthest = std::max({furthest, glm::length(transform.localPosition() - position),
                                 glm::length(transform.localScale() - scale),
                                 1.0f - std::abs(glm::dot(transform.localRotation(), rotation))});
        });
        Run(0.6);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_GT(furthest, 1e-3f);
        EXPECT_EQ(transform.localPosition(), position);
        EXPECT_EQ(transform.localScale(), scale);
        // Rotation is compared by the absolute dot product, as a quaternion and its negation are
        // the same turn; position and scale must match exactly.
        EXPECT_NEAR(std::abs(glm::dot(transform.localRotation(), rotation)), 1.0f, 1e-6f);
    }
}

TEST_F(TweenTest, PunchWithoutElasticityNeverSwingsPastTheStart) {
    value = 3.0f;
    float lowest = value;
    float highest = value;
    Tween::Punch([this] { return value; }, [this](float v) { value = v; }, 2.0f, 1.0f, 8, 0.0f).OnUpdate([&] {
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    });
    Run(1.1);
    // With a last argument of 0 the value may swing out but not back through its start of 3.
    // Passing 4 shows that it covers over half of the punch of 2.
    EXPECT_GE(lowest, 3.0f);
    EXPECT_GT(highest, 4.0f);
    EXPECT_EQ(value, 3.0f);
}

TEST_F(TweenTest, SeededShakeRepeats) {
    auto shakeOnce = [this] {
        // Seeding comes before the tween is created, and the value is reset too, so both runs
        // begin from the same state.
        Random::Seed(42);
        value = 0.0f;
        std::vector<float> path;
        Tween::Shake([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.3f).OnUpdate([&] {
            path.push_back(value);
        });
        // Outlasts the 0.3 s shake, so the tween is over before the path it records into leaves
        // scope.
        Run(0.4);
        return path;
    };
    const auto first = shakeOnce();
    // Compares whole paths, so the number of frames and each recorded value must match exactly.
    // The checks below make sure that the shake moves to both sides of its start.
    EXPECT_EQ(first, shakeOnce());
    EXPECT_GT(*std::max_element(first.begin(), first.end()), 0.0f);
    EXPECT_LT(*std::min_element(first.begin(), first.end()), 0.0f);
}

} // namespace
