#pragma once

#include "engine/anim/AnimationClip.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine {

// Plays named states, each one clip of keyframes, and moves between them on triggers:
//   animator.AddState("Idle", idleClip);   animator.AddState("Win", winClip);
//   animator.AddTransition("Win", "Win");   ...   animator.SetTrigger("Win");
// A transition may also ask for a bool parameter ("player" true). A change of state blends from the
// pose of the moment to the new clip over the transition's blend time. A state may name the state
// that follows when its (non-looping) clip ends. Properties a clip leaves alone return to the pose
// the objects had when the animator first bound them, so an empty clip is the rest pose.
// Animation events of the clip in play reach onAnimationEvent as they are passed.
class Animator : public Component {
public:
    struct Transition {
        std::string trigger;
        std::string toState;
        float blendTime = 0.15f;
        std::string conditionBool; // empty: none
        bool conditionValue = true;
    };

    Event<const AnimationEventKey&> onAnimationEvent;
    bool ignoreTimeScale = false;

    // The first state added is the default one.
    void AddState(const std::string& name, AnimationClip clip, const std::string& next = "");
    void AddTransition(const std::string& trigger, const std::string& toState, float blendTime = 0.15f,
                       const std::string& conditionBool = "", bool conditionValue = true);

    void SetTrigger(const std::string& trigger) { m_triggers.insert(trigger); }
    void ResetTrigger(const std::string& trigger) { m_triggers.erase(trigger); }
    bool IsTriggerSet(const std::string& trigger) const { return m_triggers.contains(trigger); }
    void SetBool(const std::string& name, bool value) { m_bools[name] = value; }
    bool GetBool(const std::string& name) const;

    // Straight into a state, restarting it, without a blend.
    void Play(const std::string& state);
    // Back to the default state and the rest pose, triggers cleared.
    void Rebind();

    const std::string& currentState() const { return m_current; }
    float stateTime() const { return m_time; }
    bool HasState(const std::string& name) const { return m_states.contains(name); }

    // Advances by seconds (Update does this with the frame's delta).
    void Advance(float seconds);

    void Awake() override;
    void Update() override;

private:
    struct State {
        AnimationClip clip;
        std::string next;
    };
    struct Binding {
        std::string path;
        AnimatedProperty property;
        glm::vec3 rest;
    };

    void Bind(const AnimationClip& clip);
    void Enter(const std::string& state, float blendTime);
    void ApplyPose();
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    bool TakeTransition();
    glm::vec3 Read(const Binding& binding) const;
    void Write(const Binding& binding, const glm::vec3& value) const;
    GameObject* Target(const std::string& path) const;

    std::map<std::string, State> m_states;
    std::vector<Transition> m_transitions;
    std::set<std::string> m_triggers;
    std::map<std::string, bool> m_bools;
    std::vector<Binding> m_bindings;
    std::vector<glm::vec3> m_blendFrom; // the pose a blend starts from, per binding
    std::string m_default;
    std::string m_current;
    float m_time = 0.0f;
    bool m_atStart = true;
    float m_blendTime = 0.0f;
    float m_blendElapsed = 0.0f;
};

} // namespace Engine
