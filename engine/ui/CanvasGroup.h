#pragma once

#include "engine/core/Component.h"

namespace Engine::UI {


// Shared settings for a whole UI subtree. Alpha multiplies the opacity of everything below;
// a group that is not interactable makes every control below ignore presses (the touch is still
// taken, nothing under it reacts); a group that does not block raycasts makes everything below
// transparent to touches, so they reach what lies underneath. Groups nest: values combine
// with the groups above unless ignoreParentGroups is set.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups on an object and its parents.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Evaluate(const GameObject& object);
    // The group's own values combined into what the parents already contribute.
    State CombineWith(const State& parents) const;
};

} // namespace Engine::UI
