/*
 * Plays one clip at a time on its object and those below it, and changes state on a trigger, at
 * the end of a clip or through Play. Each Update takes at most one transition, moves time on,
 * fires the events it passed and writes the pose. The bindings gathered by AddState list every
 * property any clip touches, with its value at that moment as the rest value. A property the
 * current clip does not drive goes back to rest. Event listeners may change the state, so
 * m_current is checked again after they run.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Animator::AddState(const std::string& name, AnimationClip clip, const std::string& next) {
    // Has to come before the clip is moved into the state, since it reads the tracks.
    Bind(clip);
    m_states[name] = State{std::move(clip), next};
    // The first state added becomes both the default and the current one, so an animator plays
    // without any call to Play.
    if (m_default.empty()) {
        m_default = name;
        m_current = name;
    }
}

void Animator::AddTransition(const std::string& trigger, const std::string& toState, float blendTime,
                             const std::string& conditionBool, bool conditionValue) {
    m_transitions.push_back({trigger, toState, blendTime, conditionBool, conditionValue});
}

bool Animator::GetBool(const std::string& name) const {
    const auto it = m_bools.find(name);
    return it != m_bools.end() && it->second;
}

void Animator::Play(const std::string& state) {
    Enter(state, 0.0f);
    ApplyPose();
}

void Animator::Rebind() {
    // Pending triggers are dropped, but the bools keep their values. The objects show their rest
    // values until the next ApplyPose puts the default clip on them.
    m_triggers.clear();
    m_current = m_default;
    m_time = 0.0f;
    m_atStart = true;
    m_blendTime = 0.0f;
    for (const Binding& binding : m_bindings)
        Write(binding, binding.rest);
}

void Animator::Awake() {
    if (!m_current.empty())
        ApplyPose();
}

void Animator::Update() { Advance(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Animator::Advance(float seconds) {
    if (m_current.empty())
        return;
    TakeTransition();
    const auto it = m_states.find(m_current);
    if (it == m_states.end())
        return;
    const AnimationClip& clip = it->second.clip;
    // A copy, because a listener can change m_current while events are firing.
    const std::string state = m_current;
    float from = m_time;
    // True only for the first step in a state, so an event at time 0 fires once and is not
    // repeated by the next step.
    bool includeFrom = m_atStart;
    m_atStart = false;
    m_time += seconds;
    m_blendElapsed += seconds;
    // A looping clip hands out the events of every pass it made this step.
    while (clip.loop && clip.length > 0.0f && m_time >= clip.length && m_current == state) {
        // With a length of 1, a step of 1.3 from 0.9 reaches 2.2. This fires the events in (0.9,
        // 1], then a whole pass [0, 1], and the call after the loop fires [0, 0.2].
        FireEvents(clip, from, clip.length, includeFrom);
        m_time -= clip.length;
        from = 0.0f;
        includeFrom = true;
    }
    // A listener has switched state, so the rest of this step belongs to a clip that is no longer
    // playing.
    if (m_current != state)
        return;
    FireEvents(clip, from, std::min(m_time, clip.length), includeFrom);
    if (m_current != state)
        return;
    // The next state starts at 0 without a blend, and its first pose is written by the call below
    // in this same step. Time left over past the end is dropped.
    if (!clip.loop && m_time >= clip.length && !it->second.next.empty())
        Enter(it->second.next, 0.0f);
    ApplyPose();
}

// Events in (from, to], or [from, to] when the clip has just begun.
void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    const std::string state = m_current;
    for (const AnimationEventKey& key : clip.events) {
        // The start is left out unless includeFrom is set, because the step before already fired
        // an event at exactly that time.
        if (key.time > to || key.time < from || (key.time == from && !includeFrom))
            continue;
        onAnimationEvent.Invoke(key);
        if (m_current != state)
            return; // a listener moved the animator on
    }
}

bool Animator::TakeTransition() {
    // Tried in the order they were added, so the first one that fits wins.
    for (const Transition& transition : m_transitions) {
        if (!m_triggers.contains(transition.trigger))
            continue;
        // The trigger is not used up here. It stays set and can still fire on a later step, once
        // the bool has the wanted value.
        if (!transition.conditionBool.empty() && GetBool(transition.conditionBool) != transition.conditionValue)
            continue;
        if (!m_states.contains(transition.toState)) {
            Log::Warning("Animator - no state '" + transition.toState + "' for trigger '" + transition.trigger + "'");
            // Used up even though nothing happens, or the warning would come back every step.
            m_triggers.erase(transition.trigger);
            continue;
        }
        m_triggers.erase(transition.trigger);
        Enter(transition.toState, transition.blendTime);
        return true;
    }
    return false;
}

void Animator::Enter(const std::string& state, float blendTime) {
    if (!m_states.contains(state)) {
        Log::Warning("Animator - no state '" + state + "'");
        return;
    }
    // Records what the objects show now, not what the old clip says, so a transition taken halfway
    // through another blend starts without a jump. The entries match m_bindings by index. An
    // unknown state returns before this and leaves the current one playing.
    m_blendFrom.clear();
    for (const Binding& binding : m_bindings)
        m_blendFrom.push_back(Read(binding));
    m_current = state;
    m_time = 0.0f;
    m_atStart = true;
    m_blendTime = blendTime;
    m_blendElapsed = 0.0f;
}

void Animator::ApplyPose() {
    const auto it = m_states.find(m_current);
    if (it == m_states.end())
        return;
    const AnimationClip& clip = it->second.clip;
    // A clip that does not loop holds its last pose, since m_time goes on past the length.
    const float time = std::min(m_time, clip.length);
    // 0.1 s into a 0.4 s blend gives 0.25, so a quarter of the new pose. A blend time of 0 gives 1
    // at once and avoids dividing by zero.
    const float blend = m_blendTime > 0.0f ? std::clamp(m_blendElapsed / m_blendTime, 0.0f, 1.0f) : 1.0f;
    for (std::size_t i = 0; i < m_bindings.size(); ++i) {
        const Binding& binding = m_bindings[i];
        glm::vec3 value = binding.rest;
        // If a clip has two tracks for the same property, the later one wins.
        for (const AnimationTrack& track : clip.tracks)
            if (track.path == binding.path && track.property == binding.property)
                value = track.Sample(time);
        // A binding added after Enter has no recorded start value and takes the new value
        // directly.
        if (blend < 1.0f && i < m_blendFrom.size())
            value = glm::mix(m_blendFrom[i], value, blend);
        Write(binding, value);
    }
}

void Animator::Bind(const AnimationClip& clip) {
    for (const AnimationTrack& track : clip.tracks) {
        const bool known = std::any_of(m_bindings.begin(), m_bindings.end(), [&](const Binding& binding) {
            return binding.path == track.path && binding.property == track.property;
        });
        // Keeps the first rest value. Reading it again for a later clip could pick up a pose the
        // animator itself has written.
        if (known)
            continue;
        Binding binding{track.path, track.property, glm::vec3(0.0f)};
        if (!Target(track.path))
            Log::Warning("Animator - nothing at '" + track.path + "' under " + gameObject().name());
        binding.rest = Read(binding);
        m_bindings.push_back(binding);
    }
}

// Looked up by path on each read and write, so no pointer is kept to an object that may be
// destroyed. An empty path means the animator's own object.
GameObject* Animator::Target(const std::string& path) const {
    if (path.empty())
        return &gameObject();
    Transform* found = transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

glm::vec3 Animator::Read(const Binding& binding) const {
    GameObject* target = Target(binding.path);
    if (!target)
        return glm::vec3(0.0f);
    // UI values have fewer components and are padded to a vec3: rotation goes in z, and 2D scale
    // gets a z of 1. Write takes them apart the same way.
    auto* rect = target->GetComponent<UI::RectTransform>();
    const Transform& t = target->transform();
    switch (binding.property) {
    case AnimatedProperty::Position: return rect ? glm::vec3(rect->anchoredPosition, 0.0f) : t.localPosition();
    case AnimatedProperty::Rotation: return rect ? glm::vec3(0.0f, 0.0f, rect->rotation) : t.localEulerAngles();
    case AnimatedProperty::Scale: return rect ? glm::vec3(rect->scale, 1.0f) : t.localScale();
    case AnimatedProperty::Alpha: {
        auto* group = target->GetComponent<UI::CanvasGroup>();
        // Without a CanvasGroup the object counts as fully opaque, and Write leaves it alone.
        return glm::vec3(group ? group->alpha : 1.0f);
    }
    }
    return glm::vec3(0.0f);
}

void Animator::Write(const Binding& binding, const glm::vec3& value) const {
    GameObject* target = Target(binding.path);
    if (!target)
        return;
    auto* rect = target->GetComponent<UI::RectTransform>();
    Transform& t = target->transform();
    switch (binding.property) {
    case AnimatedProperty::Position:
        // Both branches of ?: need the same type, so the assignment is cast to void to match the
        // setter.
        rect ? void(rect->anchoredPosition = glm::vec2(value)) : t.SetLocalPosition(value);
        break;
    case AnimatedProperty::Rotation: rect ? void(rect->rotation = value.z) : t.SetLocalEulerAngles(value); break;
    case AnimatedProperty::Scale: rect ? void(rect->scale = glm::vec2(value)) : t.SetLocalScale(value); break;
    case AnimatedProperty::Alpha:
        if (auto* group = target->GetComponent<UI::CanvasGroup>())
            group->alpha = value.x;
        break;
    }
}

} // namespace Engine
