/*
 * Writes a drawn figure's five clips as timed keys and registers them with an Animator on the
 * figure. The body's rest position is read first, because the two hopping clips are built around
 * it. Idle, Win and TrophyVictory loop and end in the pose they began with, while Lose and Throw
 * are one-shot clips.
 */
#include "match/visuals/CharacterAnimations.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Zibbet {

namespace {

using Engine::AnimatedProperty;
using Engine::AnimationClip;

// Paths start below the figure's own transform, so a part that is renamed or given another parent
// must be changed here too.
constexpr const char* BODY = "Body";
constexpr const char* HOLDING_ARM = "Body/ShoulderLeft";
constexpr const char* FREE_ARM = "Body/ShoulderRight";
constexpr const char* HEAD = "Body/Head";

// Both tracks come back to their first value at 3.6 s, or the loop would jump. The holding arm has
// no track in this clip.
AnimationClip Idle() {
    AnimationClip clip{"Idle", 3.6f, true};
    clip.Track(FREE_ARM, AnimatedProperty::Rotation,
               {{0.0f, {0.0f, 0.0f, 8.0f}}, {0.9f, {4.0f, 0.0f, 8.0f}}, {2.7f, {-4.0f, 0.0f, 8.0f}}, {3.6f, {0.0f, 0.0f, 8.0f}}});
    clip.Track(HEAD, AnimatedProperty::Rotation,
               {{0.0f, {0.0f, 0.0f, 0.0f}}, {1.2f, {0.0f, 6.0f, 0.0f}}, {3.0f, {0.0f, -6.0f, 0.0f}}, {3.6f, {0.0f, 0.0f, 0.0f}}});
    return clip;
}

// Arms thrown up, waving, with a hop on every beat.
AnimationClip Win(const glm::vec3& rest) {
    AnimationClip clip{"Win", 0.7f, true};
    clip.Track(HOLDING_ARM, AnimatedProperty::Rotation,
               {{0.0f, {-165.0f, 0.0f, -15.0f}}, {0.35f, {-155.0f, 0.0f, -25.0f}}, {0.7f, {-165.0f, 0.0f, -15.0f}}});
    clip.Track(FREE_ARM, AnimatedProperty::Rotation,
               {{0.0f, {-165.0f, 0.0f, 15.0f}}, {0.35f, {-175.0f, 0.0f, 25.0f}}, {0.7f, {-165.0f, 0.0f, 15.0f}}});
    clip.Track(HEAD, AnimatedProperty::Rotation, {{0.0f, {-10.0f, 0.0f, 0.0f}}});
    // Position keys replace the body's local position, so the hop is added to rest; a bare 0.14
    // would pull the body to the figure's origin. Two hops fit in one loop, peaking at 0.17 and
    // 0.52 s.
    clip.Track(BODY, AnimatedProperty::Position,
               {{0.0f, rest}, {0.17f, rest + glm::vec3(0.0f, 0.14f, 0.0f)}, {0.35f, rest}, {0.52f, rest + glm::vec3(0.0f, 0.14f, 0.0f)}, {0.7f, rest}});
    return clip;
}

// The trophy arm straight up and still, the other one pumping; smaller hops.
AnimationClip TrophyVictory(const glm::vec3& rest) {
    AnimationClip clip{"TrophyVictory", 1.0f, true};
    clip.Track(HOLDING_ARM, AnimatedProperty::Rotation, {{0.0f, {-178.0f, 0.0f, -6.0f}}});
    clip.Track(FREE_ARM, AnimatedProperty::Rotation,
               {{0.0f, {-120.0f, 0.0f, 30.0f}}, {0.5f, {-160.0f, 0.0f, 20.0f}}, {1.0f, {-120.0f, 0.0f, 30.0f}}});
    clip.Track(HEAD, AnimatedProperty::Rotation, {{0.0f, {-14.0f, 0.0f, 0.0f}}});
    clip.Track(BODY, AnimatedProperty::Position,
               {{0.0f, rest}, {0.25f, rest + glm::vec3(0.0f, 0.08f, 0.0f)}, {0.5f, rest}, {0.75f, rest + glm::vec3(0.0f, 0.08f, 0.0f)}, {1.0f, rest}});
    return clip;
}

// The holding arm swings back, then forward and up as the bag leaves, and settles at rest.
AnimationClip Throw() {
    AnimationClip clip{"Throw", 0.9f, false};
    clip.Track(HOLDING_ARM, AnimatedProperty::Rotation,
               {{0.0f, {-20.0f, 0.0f, -10.0f}}, {0.12f, {35.0f, 0.0f, -10.0f}}, {0.3f, {-120.0f, 0.0f, -10.0f}},
                {0.9f, {-20.0f, 0.0f, -10.0f}}});
    // The lean shares the arm's key times: 6 degrees one way at 0.12 s, when the arm is drawn
    // back, then 10 the other way at 0.3 s, when it reaches -120.
    clip.Track(BODY, AnimatedProperty::Rotation,
               {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.12f, {-6.0f, 0.0f, 0.0f}}, {0.3f, {10.0f, 0.0f, 0.0f}}, {0.9f, {0.0f, 0.0f, 0.0f}}});
    return clip;
}

// The arms have a single key, at the end, while the head is keyed from level to 28 degrees over
// the whole 0.6 s.
AnimationClip Lose() {
    AnimationClip clip{"Lose", 0.6f, false};
    clip.Track(HOLDING_ARM, AnimatedProperty::Rotation, {{0.6f, {0.0f, 0.0f, -4.0f}}});
    clip.Track(FREE_ARM, AnimatedProperty::Rotation, {{0.6f, {0.0f, 0.0f, 4.0f}}});
    clip.Track(HEAD, AnimatedProperty::Rotation, {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.6f, {28.0f, 0.0f, 0.0f}}});
    return clip;
}

} // namespace

// The figure's parts must be in place before this call, since the rest position is copied into the
// clips and a later move of the body does not reach them. Without a Body the hops are built around
// zero.
Engine::Animator& CharacterAnimations::Build(Engine::GameObject& figure) {
    auto& animator = figure.AddComponent<Engine::Animator>();
    Engine::Transform* body = figure.transform().Find(BODY);
    const glm::vec3 rest = body ? body->localPosition() : glm::vec3(0.0f);
    animator.AddState("Idle", Idle());
    animator.AddState("Win", Win(rest));
    animator.AddState("TrophyVictory", TrophyVictory(rest));
    animator.AddState("Lose", Lose());
    animator.AddState("Throw", Throw());
    // One string serves as trigger and state name, so the two must stay equal. Idle gets no
    // trigger here.
    for (const char* trigger : {"Win", "TrophyVictory", "Lose", "Throw"})
        animator.AddTransition(trigger, trigger, 0.25f);
    return animator;
}

} // namespace Zibbet
