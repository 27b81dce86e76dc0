#pragma once

#include "engine/input/Input.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Engine {

// Input planned frame by frame, for tests and the bot player. Frame offsets count from the frame
// after the script is played (offset 0 = the next frame's input). Touches pass through the same
// rules as real fingers: a finger that begins and ends on one frame reports the end a frame later.
//   InputScript swipe;
//   swipe.Touch(0, 0, TouchPhase::Began, {270, 200}).Touch(10, 0, TouchPhase::Ended, {270, 800});
//   World::Current().GetSystem<InputSystem>().Play(swipe);
class InputScript {
public:
    struct Step {
        enum class Kind { Touch, KeyDown, KeyUp, Shake };
        int frame = 0;
        Kind kind = Kind::Touch;
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        glm::vec2 position{0.0f};
        KeyName key;
        int frames = 0; // Shake: how long
    };

    InputScript& Touch(int frameOffset, int fingerId, TouchPhase phase, const glm::vec2& position);
    // Press at from, slide evenly to `to` over `frames` frames, lift on the last one.
    InputScript& Swipe(int frameOffset, const glm::vec2& from, const glm::vec2& to, int frames, int fingerId = 0);
    InputScript& KeyDown(int frameOffset, const KeyName& key);
    InputScript& KeyUp(int frameOffset, const KeyName& key);
    InputScript& KeyPress(int frameOffset, const KeyName& key, int heldFrames = 1);
    InputScript& Shake(int frameOffset, int frames);

    const std::vector<Step>& steps() const { return m_steps; }
    int length() const; // frames from the first to the end of the last step

private:
    InputScript& Add(Step step);
    std::vector<Step> m_steps;
};

} // namespace Engine
