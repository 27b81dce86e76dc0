#pragma once

#include "engine/tween/PunchTween.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/ValueTween.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <type_traits>

namespace Engine {

class Object;
class Transform;

// A weak handle to a running tween, and the ways to start one. A new tween plays from the next
// tween tick of the current world (this frame's, when made before it) and kills itself at the end.
//   Tween::To([&] { return m_alpha; }, [&](float a) { m_alpha = a; }, 1.0f, 0.3f)
//       .SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([&] { Show(); });
// The default ease is OutQuad (Linear for punch, shake and sequences).
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : TweenHandle(std::move(core)) {}

    // Value tweens over float, vec2, vec3, vec4 (colours) and quat (along the shortest arc).
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, const std::decay_t<std::invoke_result_t<Getter&>>& end,
                    float duration);
    // Kicks the value by punch and swings back to where it started (float, vec2, vec3).
    template <class Getter, class Setter>
    static Tween Punch(Getter getter, Setter setter, const std::decay_t<std::invoke_result_t<Getter&>>& punch,
                       float duration, int vibrato = 10, float elasticity = 1.0f);
    // Shakes the value around where it started and comes to rest there (float, vec2, vec3).
    template <class Getter, class Setter>
    static Tween Shake(Getter getter, Setter setter, const std::decay_t<std::invoke_result_t<Getter&>>& strength,
                       float duration, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

    // Time passing and nothing else: a building block, or a delayed call with OnComplete.
    static Tween Interval(float seconds);
    static Tween DelayedCall(float seconds, Callback callback, bool ignoreTimeScale = false);

    // Transform tweens; each is bound to the transform's object, so it dies with it.
    static Tween Move(Transform& transform, const glm::vec3& position, float duration);
    static Tween LocalMove(Transform& transform, const glm::vec3& localPosition, float duration);
    static Tween Scale(Transform& transform, const glm::vec3& scale, float duration);
    static Tween Scale(Transform& transform, float uniformScale, float duration);
    static Tween Rotate(Transform& transform, const glm::quat& rotation, float duration);
    static Tween LocalRotate(Transform& transform, const glm::quat& localRotation, float duration);
    static Tween PunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    // punchDegrees: Euler angles added to the local rotation at the top of the kick.
    static Tween PunchRotation(Transform& transform, const glm::vec3& punchDegrees, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween ShakePosition(Transform& transform, const glm::vec3& strength, float duration, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, const glm::vec3& strength, float duration, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, const glm::vec3& strengthDegrees, float duration, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);

    // Kills the current world's stand-alone tweens and sequences bound to target; returns how many.
    static int Kill(const Object& target, bool complete = false);
    static void KillAll(bool complete = false);
    using TweenHandle::Kill;

    // Hands a new tween to the current world's TweenSystem.
    static Tween Launch(std::shared_ptr<TweenCore> tween);

private:
    template <class T>
    static constexpr bool kOffsettable = std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> ||
                                         std::is_same_v<T, glm::vec3>;
};

template <class Getter, class Setter>
Tween Tween::To(Getter getter, Setter setter, const std::decay_t<std::invoke_result_t<Getter&>>& end, float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    static_assert(TweenValue::kSupported<T>, "tweens drive float, vec2, vec3, vec4 or quat values");
    return Launch(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
}

template <class Getter, class Setter>
Tween Tween::Punch(Getter getter, Setter setter, const std::decay_t<std::invoke_result_t<Getter&>>& punch,
                   float duration, int vibrato, float elasticity) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    static_assert(kOffsettable<T>, "punch drives float, vec2 or vec3 values");
    return Launch(
        std::make_shared<PunchTween<T>>(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity));
}

template <class Getter, class Setter>
Tween Tween::Shake(Getter getter, Setter setter, const std::decay_t<std::invoke_result_t<Getter&>>& strength,
                   float duration, int vibrato, float randomness, bool fadeOut) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    static_assert(kOffsettable<T>, "shake drives float, vec2 or vec3 values");
    return Launch(std::make_shared<ShakeTween<T>>(std::move(getter), std::move(setter), strength, duration, vibrato,
                                                  randomness, fadeOut));
}

} // namespace Engine
