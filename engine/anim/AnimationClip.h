#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Engine {

// What a track drives on its object. On a UI object (one with a RectTransform) position is the
// anchored position, rotation the z angle and scale the 2D scale; elsewhere the local transform.
// Alpha drives the object's CanvasGroup (x of the key value).
enum class AnimatedProperty { Position, Rotation, Scale, Alpha };

struct Keyframe {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

// The keys of one property of one object, found by its path below the animator ("" = itself).
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<Keyframe> keys; // in time order

    // Linear between keys, held before the first and after the last.
    glm::vec3 Sample(float time) const;
};

// A named call at a moment of a clip: the animator hands it to its listeners when the clip passes it.
struct AnimationEventKey {
    float time = 0.0f;
    std::string function;
    int intParameter = 0;
};

struct AnimationClip {
    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, bool looping)
        : name(std::move(clipName)), length(clipLength), loop(looping) {}

    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEventKey> events;

    AnimationClip& Track(const std::string& path, AnimatedProperty property, std::vector<Keyframe> keys);
    AnimationClip& Event(float time, const std::string& function, int intParameter = 0);
};

} // namespace Engine
