/*
 * Feeds the InputSystem hand-made SDL events, injected keys and InputScripts, then checks what
 * game code reads through Input. What is sent between frames shows once the runner steps the next
 * one, so the tests send first, step, and then look. TouchLog sits in the world as an ordinary
 * component and records the touches during its Update, which lets a test check phases over several
 * frames afterwards. Expected positions are pixels from the bottom left of a 540 × 1170 screen,
 * while mouse and finger events count y from the top.
 */
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlEvents.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace {

using namespace Engine;

// What game code saw of the touches, frame by frame.
class TouchLog : public Component {
public:
    struct Seen {
        std::uint64_t frame;
        int fingerId;
        TouchPhase phase;
        glm::vec2 position;
    };
    std::vector<Seen> seen;
    // Adds one entry per touch and frame, so a finger that rests still adds a Stationary entry
    // each frame. The size of the log is thus the number of frames touches were seen on, summed
    // over the fingers.
    void Update() override {
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch touch = Input::GetTouch(i);
            seen.push_back({Time::frameCount(), touch.fingerId, touch.phase, touch.position});
        }
    }
};

class InputSystemTest : public ::testing::Test {
protected:
    // The order of these members matters: the runner is built on the world and the input reference
    // comes out of it, so the world has to be constructed first and destroyed last.
    World world;
    HeadlessRunner runner{world};
    InputSystem& input = world.GetSystem<InputSystem>();
    TouchLog* log = nullptr;

    void SetUp() override {
        // A fixed size makes the expected pixels computable: x is 540 times the normalised x, and
        // y is 1170 times one minus the normalised y.
        Screen::SetSize(540, 1170);
        log = &GameObject::Create("Reader").AddComponent<TouchLog>();
        // Because this frame is used up here, frame 0 of a script played by a test is the world's
        // frame 2.
        runner.StepFrames(1); // frame 1: nothing down
    }

    // Hands the event to the subscribers directly, with no SDL queue or window involved.
    static void Send(SDL_Event event) { SdlEvents::OnEvent().Invoke(event); }
    // SDL_Event is a union, so the position has to go into the member that belongs to the type.
    // Motion carries the left button's mask, as in a drag. x and y are window pixels with y
    // growing downwards.
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        return event;
    }
    // x and y are fractions of the screen, from 0 to 1 with y growing downwards. The id is
    // whatever number SDL would give the finger, not the small one game code sees.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 7;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    // The zeroed event leaves key.repeat at 0, so this is a fresh press unless a test sets it.
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        return event;
    }
};

TEST_F(InputSystemTest, AScriptedSwipeReachesAComponentWithEachPhaseOnItsFrame) {
    InputScript swipe;
    swipe.Touch(0, 0, TouchPhase::Began, {270, 200})
        .Touch(2, 0, TouchPhase::Moved, {270, 500})
        .Touch(4, 0, TouchPhase::Ended, {280, 900});
    input.Play(swipe);
    // Steps frames 2 to 7. The script's frames 0, 2 and 4 fall on 2, 4 and 6, the gaps are filled
    // with Stationary at the last position, and frame 7 has no touch, which leaves five entries.
    runner.StepFrames(6);
    struct Expected {
        std::uint64_t frame;
        TouchPhase phase;
        glm::vec2 position;
    };
    const Expected expected[] = {
        {2, TouchPhase::Began, {270, 200}},      {3, TouchPhase::Stationary, {270, 200}},
        {4, TouchPhase::Moved, {270, 500}},      {5, TouchPhase::Stationary, {270, 500}},
        {6, TouchPhase::Ended, {280, 900}},
    };
    ASSERT_EQ(log->seen.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(log->seen[i].frame, expected[i].frame) << i;
        EXPECT_EQ(log->seen[i].phase, expected[i].phase) << i;
        EXPECT_EQ(log->seen[i].position, expected[i].position) << i;
        EXPECT_EQ(log->seen[i].fingerId, 0);
    }
    EXPECT_FALSE(input.scriptRunning());
}

TEST_F(InputSystemTest, ATapWithinOneFrameBeginsAndEndsOnConsecutiveFrames) {
    InputScript tap;
    // Both phases are asked for on the same script frame. Showing only the last would hide the
    // press from game code, so the end waits for the next frame and keeps its own position.
    tap.Touch(0, 0, TouchPhase::Began, {10, 10}).Touch(0, 0, TouchPhase::Ended, {12, 10});
    input.Play(tap);
    runner.StepFrames(3);
    ASSERT_EQ(log->seen.size(), 2u);
    EXPECT_EQ(log->seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(log->seen[1].phase, TouchPhase::Ended);
    EXPECT_EQ(log->seen[1].frame, log->seen[0].frame + 1);
    EXPECT_EQ(log->seen[1].position, glm::vec2(12, 10));
}

TEST_F(InputSystemTest, APressAndTheMovesOfOneFrameBeginWhereTheFingerWentDown) {
    // A slow frame gathers the press and the first stretch of the slide, from a finger and from
    // the mouse alike; the touch begins at the press and the slide arrives on the next frame.
    Send(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.9f));
    // These moves share a frame with the press. They must not shift where it begins, nor get lost.
    Send(Finger(SDL_FINGERMOTION, 3, 0.5f, 0.8f));
    Send(Finger(SDL_FINGERMOTION, 3, 0.52f, 0.7f));
    runner.StepFrames(1);
    ASSERT_EQ(log->seen.size(), 1u);
    EXPECT_EQ(log->seen[0].phase, TouchPhase::Began);
    // 0.5 × 540 = 270 and (1 − 0.9) × 1170 = 117, the point of the press and not of the later
    // moves. The small tolerance covers float rounding.
    EXPECT_LT(glm::distance(log->seen[0].position, glm::vec2(270, 117)), 1e-3f);
    Send(Finger(SDL_FINGERMOTION, 3, 0.54f, 0.6f));
    runner.StepFrames(1);
    ASSERT_EQ(log->seen.size(), 2u);
    EXPECT_EQ(log->seen[1].phase, TouchPhase::Moved);
    // 0.54 × 540 = 291.6 and (1 − 0.6) × 1170 = 468: one Moved entry at the newest position stands
    // for all the moves gathered so far.
    EXPECT_LT(glm::distance(log->seen[1].position, glm::vec2(291.6f, 468)), 1e-3f) << "the gathered moves and the next frame's";
    Send(Finger(SDL_FINGERUP, 3, 0.54f, 0.6f));
    // The first frame shows Ended, the second shows that the touch is gone.
    runner.StepFrames(2);
    ASSERT_EQ(log->seen.size(), 3u);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(log->seen[2].phase, TouchPhase::Ended);

    log->seen.clear();
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 1000));
    Send(Mouse(SDL_MOUSEMOTION, 100, 900));
    Send(Mouse(SDL_MOUSEBUTTONUP, 100, 800));
    // Press, move and release came within one frame but take two: Began at 1170 − 1000 = 170, then
    // Ended at 1170 − 800 = 370. The move between them gets no entry of its own, and the third
    // frame is empty.
    runner.StepFrames(3);
    ASSERT_EQ(log->seen.size(), 2u);
    EXPECT_EQ(log->seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(log->seen[0].position, glm::vec2(100, 170));
    EXPECT_EQ(log->seen[1].phase, TouchPhase::Ended);
    EXPECT_EQ(log->seen[1].position, glm::vec2(100, 370));
}

TEST_F(InputSystemTest, LeftMouseButtonIsFingerZeroInPixelsFromTheBottomLeft) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 170));
    runner.StepFrames(1);
    Send(Mouse(SDL_MOUSEMOTION, 120, 70));
    runner.StepFrames(1);
    Send(Mouse(SDL_MOUSEBUTTONUP, 120, 70));
    runner.StepFrames(2);
    ASSERT_EQ(log->seen.size(), 3u);
    EXPECT_EQ(log->seen[0].phase, TouchPhase::Began);
    // The window's y is turned over: 1170 − 170 = 1000, and 1170 − 70 = 1100 after the move.
    EXPECT_EQ(log->seen[0].position, glm::vec2(100, 1000));
    EXPECT_EQ(log->seen[1].phase, TouchPhase::Moved);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(log->seen[2].phase, TouchPhase::Ended);
    EXPECT_EQ(log->seen[2].position, glm::vec2(120, 1100));
}

TEST_F(InputSystemTest, SdlFingersGetSmallIdsAndNormalisedPositionsBecomePixels) {
    Send(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 42, 0.1f, 1.0f));
    runner.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // Ids are handed out from 0 in the order the fingers go down, whatever SDL calls them.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(270, 877.5f));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(54, 0));
    Send(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
    runner.StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Send(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)); // the freed id is given out again
    runner.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // Index and id are different things: the finger still down has moved up to index 0 but keeps
    // id 1, and the new one comes after it with the freed id 0.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputSystemTest, LosingFocusCancelsTouchesAndReleasesKeys) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    Send(Key(SDL_KEYDOWN, SDLK_LEFT));
    runner.StepFrames(1);
    // No button or key release is sent, so losing the focus alone has to let go of both. The touch
    // shows as Canceled for one frame and is then gone.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    runner.StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetKey("Left"));
    runner.StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputSystemTest, KeysAreHeldUntilReleasedAndGoDownOnOneFrame) {
    Send(Key(SDL_KEYDOWN, SDLK_SPACE));
    runner.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown("Space"));
    // Key names are matched without regard to case.
    EXPECT_TRUE(Input::GetKey("space"));
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_SPACE);
    // SDL marks the key-downs of a held key as repeats. Such an event keeps the key held but must
    // not count as another press.
    repeat.key.repeat = 1;
    Send(repeat);
    runner.StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown("Space"));
    EXPECT_TRUE(Input::GetKey("Space"));
    Send(Key(SDL_KEYUP, SDLK_SPACE));
    runner.StepFrames(1);
    EXPECT_FALSE(Input::GetKey("Space"));
    EXPECT_TRUE(Input::GetKeyUp("Space"));
}

TEST_F(InputSystemTest, AxesReadArrowsAndWasd) {
    struct Case {
        std::vector<KeyName> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel out, even across the two sets, as W and Down do. The axes are
    // independent, so Up with D gives a full 1 on both and not a shortened diagonal.
    const Case cases[] = {
        {{}, 0, 0},           {{"Right"}, 1, 0},       {{"A"}, -1, 0},     {{"Up", "D"}, 1, 1},
        {{"S"}, 0, -1},       {{"Left", "Right"}, 0, 0}, {{"W", "Down"}, 0, 0},
    };
    for (const Case& c : cases) {
        for (const KeyName& key : c.held)
            input.InjectKey(key, true);
        runner.StepFrames(1);
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
        for (const KeyName& key : c.held)
            input.InjectKey(key, false);
        // A frame with the keys released, so that the next case starts with nothing held.
        runner.StepFrames(1);
    }
}

TEST_F(InputSystemTest, AccelerationRestsAtOneGAndShakesWhileTheShakeKeyIsHeldOrScripted) {
    EXPECT_NEAR(glm::length(Input::acceleration()), 1.0f, 1e-6f);
    input.InjectKey(InputSystem::kShakeKey, true);
    runner.StepFrames(1);
    // At rest the length is 1, gravity alone; 1.5 is the line these tests draw between resting and
    // shaking.
    EXPECT_GT(glm::length(Input::acceleration()), 1.5f);
    input.InjectKey(InputSystem::kShakeKey, false);
    runner.StepFrames(1);
    EXPECT_NEAR(glm::length(Input::acceleration()), 1.0f, 1e-6f);

    InputScript shake;
    // Starts on script frame 1 and lasts three frames, so frames 1, 2 and 3 shake while 0, 4 and 5
    // rest.
    shake.Shake(1, 3);
    input.Play(shake);
    std::vector<bool> shaking;
    for (int frame = 0; frame < 6; ++frame) {
        runner.StepFrames(1);
        shaking.push_back(glm::length(Input::acceleration()) > 1.5f);
    }
    EXPECT_EQ(shaking, (std::vector<bool>{false, true, true, true, false, false}));
}

TEST_F(InputSystemTest, ScriptedKeyPressGoesDownOnceAndReleasesAfterItsFrames) {
    InputScript press;
    press.KeyPress(1, "Space", 2);
    // Down on frame 1, held through frame 2 and released on frame 3, so the script spans frames 0
    // to 3.
    EXPECT_EQ(press.length(), 4);
    input.Play(press);
    std::vector<std::pair<bool, bool>> frames; // (down, held)
    for (int frame = 0; frame < 5; ++frame) {
        runner.StepFrames(1);
        frames.emplace_back(Input::GetKeyDown("Space"), Input::GetKey("Space"));
    }
    EXPECT_EQ(frames, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}, {false, true}, {false, false},
                                                          {false, false}}));
}

TEST_F(InputSystemTest, AskingForAMissingTouchLogsAndGivesACancelledTouch) {
    // Has to exist before the call, since it is what catches the message.
    LogCapture capture;
    const Touch touch = Input::GetTouch(3);
    EXPECT_EQ(touch.phase, TouchPhase::Canceled);
    // Live touches get ids from 0 up, so −1 cannot be mistaken for a real finger.
    EXPECT_EQ(touch.fingerId, -1);
    EXPECT_EQ(capture.lines().size(), 1u);
}

} // namespace
