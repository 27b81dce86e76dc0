/*
 * Fills clips and reads values back from them. Track and Event keep their keys in time order,
 * which the search in Sample relies on, and return the clip so that calls can be chained.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace Engine {

glm::vec3 AnimationTrack::Sample(float time) const {
    if (keys.empty())
        return glm::vec3(0.0f);
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // Both ends were handled above, so next is neither the first key nor end(), and the key before
    // it exists.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const auto previous = std::prev(next);
    const float span = next->time - previous->time;
    // Keys at 1 and 3 sampled at 1.5 give t = 0.25.
    const float t = span > 0.0f ? (time - previous->time) / span : 1.0f;
    return glm::mix(previous->value, next->value, t);
}

AnimationClip& AnimationClip::Track(const std::string& path, AnimatedProperty property, std::vector<Keyframe> keys) {
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks.push_back({path, property, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::Event(float time, const std::string& function, int intParameter) {
    events.push_back({time, function, intParameter});
    // Stable, so events at the same time fire in the order they were added.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.time < b.time; });
    return *this;
}

} // namespace Engine
