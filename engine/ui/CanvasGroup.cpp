/*
 * Merges nested group settings, either one step down from a known parent state or by walking up
 * from an object. Alphas multiply; each flag holds only if every contributing group allows it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace Engine::UI {

CanvasGroup::State CanvasGroup::CombineWith(const State& parents) const {
    // A default State is neutral, so the group's own values pass through unchanged.
    const State base = ignoreParentGroups ? State{} : parents;
    return {base.alpha * alpha, base.interactable && interactable, base.blocksRaycasts && blocksRaycasts};
}

CanvasGroup::State CanvasGroup::Evaluate(const GameObject& object) {
    // Collect from the object upwards, stopping at a group that ignores its parents.
    State state;
    for (const GameObject* node = &object; node; node = node->parentObject()) {
        bool stop = false;
        for (CanvasGroup* group : node->GetComponents<CanvasGroup>()) {
            if (!group->enabled())
                continue;
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            // Acts only after this node's other groups are combined, so they still count.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop)
            break;
    }
    return state;
}

} // namespace Engine::UI
