#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <type_traits>

namespace Engine {

// How each kind of tweened value blends and adds up: plain values linearly, rotations along the
// shortest arc (so a rotation tween never takes the long way round).
struct TweenValue {
    template <class T>
    static constexpr bool kSupported = std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> ||
                                       std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> ||
                                       std::is_same_v<T, glm::quat>;

    // t may leave 0..1 (Back, Elastic): the blend then overshoots, as the curve intends.
    template <class T>
    static T Lerp(const T& from, const T& to, float t) {
        return from + (to - from) * t;
    }
    static glm::quat Lerp(const glm::quat& from, const glm::quat& to, float t) { return glm::slerp(from, to, t); }

    // The end of a relative tween: the start moved by the authored amount.
    template <class T>
    static T Offset(const T& start, const T& by) {
        return start + by;
    }
    static glm::quat Offset(const glm::quat& start, const glm::quat& by) { return start * by; }
};

} // namespace Engine
