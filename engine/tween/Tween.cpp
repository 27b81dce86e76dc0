/*
 * Supplies the ready-made Transform tweens and the static entry points to the current world's
 * TweenSystem. A transform factory wraps one property in a getter and a setter, lets To, Punch or
 * Shake launch a tween over them, and binds the result to the transform's game object. The
 * accessors hold a plain pointer that does not keep the transform alive, so that binding matters.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

#include <functional>
#include <utility>

namespace Engine {

namespace {

// An empty tween: only its timeline (delay, duration, loops, callbacks) matters.
class IntervalTween : public TweenCore {
public:
    // Negative and NaN lengths both fail the comparison and become 0.
    explicit IntervalTween(float seconds) : m_seconds(seconds > 0.0f ? seconds : 0.0f) {}
    float loopDuration() const override { return m_seconds; }

private:
    void Evaluate(double, std::int64_t, bool) override {}
    float m_seconds;
};

Tween Bound(Tween tween, Transform& transform) { return tween.SetTarget(transform.gameObject()); }

// A getter and a setter over one property of a transform.
template <class Get, class Set>
auto Accessors(Transform& transform, Get get, Set set) {
    // The lambdas outlive this call, so they copy the pointer and the member function pointers.
    Transform* target = &transform;
    return std::pair{[target, get] { return std::invoke(get, *target); },
                     [target, set](const auto& value) { std::invoke(set, *target, value); }};
}

// Rotation kicks and shakes work on an Euler offset from the local rotation the tween starts at.
template <class Make>
Tween RotationOffset(Transform& transform, Make make) {
    // The getter and setter are stored separately, so they share one quaternion through this
    // pointer. The value set here is only a placeholder: read replaces it when the tween starts,
    // so a rotation made during the delay counts.
    auto base = std::make_shared<glm::quat>(transform.localRotation());
    Transform* target = &transform;
    // Reading has a side effect: it records the base rotation, then reports a zero offset as the
    // start value. Punch and shake end on their start value, so the last write gives back the
    // base.
    auto read = [target, base] {
        *base = target->localRotation();
        return glm::vec3(0.0f);
    };
    auto write = [target, base](const glm::vec3& degrees) {
        // Each frame is built from the base, not from the current rotation, so offsets do not pile
        // up: 10 degrees followed by 4 leaves 4, not 14. The offset is on the right, so it turns
        // about the base's own axes.
        target->SetLocalRotation(*base * glm::quat(glm::radians(degrees)));
    };
    return Bound(make(read, write), transform);
}

} // namespace

Tween Tween::Launch(std::shared_ptr<TweenCore> tween) {
    // Taken before the move below empties the pointer; the caller gets no ownership.
    std::weak_ptr<TweenCore> handle = tween;
    TweenSystem::Current().Add(std::move(tween));
    return Tween(std::move(handle));
}

Tween Tween::Interval(float seconds) { return Launch(std::make_shared<IntervalTween>(seconds)); }

Tween Tween::DelayedCall(float seconds, Callback callback, bool ignoreTimeScale) {
    // No target is set, so Kill by target misses this call unless the caller adds SetTarget;
    // whatever the callback captures must last until then.
    return Interval(seconds).SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
}

Tween Tween::Move(Transform& transform, const glm::vec3& position, float duration) {
    auto [get, set] = Accessors(transform, &Transform::position, &Transform::SetPosition);
    return Bound(To(get, set, position, duration), transform);
}

Tween Tween::LocalMove(Transform& transform, const glm::vec3& localPosition, float duration) {
    auto [get, set] = Accessors(transform, &Transform::localPosition, &Transform::SetLocalPosition);
    return Bound(To(get, set, localPosition, duration), transform);
}

Tween Tween::Scale(Transform& transform, const glm::vec3& scale, float duration) {
    auto [get, set] = Accessors(transform, &Transform::localScale, &Transform::SetLocalScale);
    return Bound(To(get, set, scale, duration), transform);
}

Tween Tween::Scale(Transform& transform, float uniformScale, float duration) {
    // The number is the final scale on each axis, not a factor: 2 takes a scale of 3 down to 2.
    return Scale(transform, glm::vec3(uniformScale), duration);
}

Tween Tween::Rotate(Transform& transform, const glm::quat& rotation, float duration) {
    auto [get, set] = Accessors(transform, &Transform::rotation, &Transform::SetRotation);
    // Quaternions blend along the shortest arc, so a 270 degree turn is travelled as 90 degrees
    // the other way.
    return Bound(To(get, set, rotation, duration), transform);
}

Tween Tween::LocalRotate(Transform& transform, const glm::quat& localRotation, float duration) {
    auto [get, set] = Accessors(transform, &Transform::localRotation, &Transform::SetLocalRotation);
    return Bound(To(get, set, localRotation, duration), transform);
}

Tween Tween::PunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    auto [get, set] = Accessors(transform, &Transform::localPosition, &Transform::SetLocalPosition);
    // The punch is an offset from the local position at the start. With 10 swings the first crests
    // near progress 0.05, where the fade leaves about 0.95 of it.
    return Bound(Punch(get, set, punch, duration, vibrato, elasticity), transform);
}

Tween Tween::PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    auto [get, set] = Accessors(transform, &Transform::localScale, &Transform::SetLocalScale);
    return Bound(Punch(get, set, punch, duration, vibrato, elasticity), transform);
}

Tween Tween::PunchRotation(Transform& transform, const glm::vec3& punchDegrees, float duration, int vibrato,
                           float elasticity) {
    // Capturing by reference works because RotationOffset calls the lambda before it returns, and
    // Punch copies the values.
    return RotationOffset(transform, [&](auto read, auto write) {
        return Punch(read, write, punchDegrees, duration, vibrato, elasticity);
    });
}

Tween Tween::ShakePosition(Transform& transform, const glm::vec3& strength, float duration, int vibrato,
                           float randomness, bool fadeOut) {
    auto [get, set] = Accessors(transform, &Transform::localPosition, &Transform::SetLocalPosition);
    // The number of jolts is duration times vibrato, at least 2: 0.5 s at 10 makes 5, and with
    // fadeOut the first reaches 0.8 of strength.
    return Bound(Shake(get, set, strength, duration, vibrato, randomness, fadeOut), transform);
}

Tween Tween::ShakeScale(Transform& transform, const glm::vec3& strength, float duration, int vibrato, float randomness,
                        bool fadeOut) {
    auto [get, set] = Accessors(transform, &Transform::localScale, &Transform::SetLocalScale);
    // Strength scales each axis separately, so an axis with strength 0 keeps its scale.
    return Bound(Shake(get, set, strength, duration, vibrato, randomness, fadeOut), transform);
}

Tween Tween::ShakeRotation(Transform& transform, const glm::vec3& strengthDegrees, float duration, int vibrato,
                           float randomness, bool fadeOut) {
    return RotationOffset(transform, [&](auto read, auto write) {
        return Shake(read, write, strengthDegrees, duration, vibrato, randomness, fadeOut);
    });
}

// Reaches the current world's system alone; tweens launched in another world play on.
int Tween::Kill(const Object& target, bool complete) { return TweenSystem::Current().KillTarget(target, complete); }

void Tween::KillAll(bool complete) { TweenSystem::Current().KillAll(complete); }

} // namespace Engine
