/*
 * Builds a timeline of input steps through chained calls. Touches, swipes, keys and shakes all end
 * in Add, which keeps the list sorted by frame for playback.
 */
#include "engine/input/InputScript.h"

#include <algorithm>

namespace Engine {

InputScript& InputScript::Add(Step step) {
    // Negative offsets become frame 0.
    step.frame = std::max(step.frame, 0);
    // Stable by frame: steps of one frame keep the order they were written in.
    const auto at = std::upper_bound(m_steps.begin(), m_steps.end(), step.frame,
                                     [](int frame, const Step& s) { return frame < s.frame; });
    // With steps at 0, 5 and 9, a new one for 5 goes just before 9.
    m_steps.insert(at, std::move(step));
    return *this;
}

InputScript& InputScript::Touch(int frameOffset, int fingerId, TouchPhase phase, const glm::vec2& position) {
    Step step;
    step.frame = frameOffset;
    step.kind = Step::Kind::Touch;
    step.fingerId = fingerId;
    step.phase = phase;
    step.position = position;
    return Add(std::move(step));
}

InputScript& InputScript::Swipe(int frameOffset, const glm::vec2& from, const glm::vec2& to, int frames, int fingerId) {
    frames = std::max(frames, 1);
    Touch(frameOffset, fingerId, TouchPhase::Began, from);
    // With 4 frames from x 0 to 100, the moves give 25, 50 and 75 on frames 1 to 3, and the lift
    // at 100 comes on frame 4.
    for (int i = 1; i < frames; ++i)
        Touch(frameOffset + i, fingerId, TouchPhase::Moved, glm::mix(from, to, static_cast<float>(i) / frames));
    return Touch(frameOffset + frames, fingerId, TouchPhase::Ended, to);
}

InputScript& InputScript::KeyDown(int frameOffset, const KeyName& key) {
    Step step;
    step.frame = frameOffset;
    step.kind = Step::Kind::KeyDown;
    step.key = key;
    return Add(std::move(step));
}

InputScript& InputScript::KeyUp(int frameOffset, const KeyName& key) {
    Step step;
    step.frame = frameOffset;
    step.kind = Step::Kind::KeyUp;
    step.key = key;
    return Add(std::move(step));
}

InputScript& InputScript::KeyPress(int frameOffset, const KeyName& key, int heldFrames) {
    KeyDown(frameOffset, key);
    // At least one frame apart, since a press and release on the same frame would never read as
    // held.
    return KeyUp(frameOffset + std::max(heldFrames, 1), key);
}

InputScript& InputScript::Shake(int frameOffset, int frames) {
    Step step;
    step.frame = frameOffset;
    step.kind = Step::Kind::Shake;
    // Kept from going negative because playback converts it to an unsigned count.
    step.frames = std::max(frames, 0);
    return Add(std::move(step));
}

int InputScript::length() const {
    int frames = 0;
    // A key press at 0 held for 1 frame gives 2; a shake at 3 for 10 frames gives 13; an empty
    // script gives 0.
    for (const Step& step : m_steps)
        frames = std::max(frames, step.frame + (step.kind == Step::Kind::Shake ? step.frames : 1));
    return frames;
}

} // namespace Engine
