/*
 * Builds tweens over fields of UI components by handing the tween engine a getter and a setter.
 * The named helpers pass small lambdas to Drive, which wraps them in a liveness check and ties the
 * tween to the component. PunchScale repeats that wrapping by hand because it needs Tween::Punch
 * instead of Tween::To.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Zibbet::UI {

// Tweens of the UI properties screens animate. Each holds its component weakly and is bound to it,
// so it dies quietly with the component.
class UITweens {
public:
    // T is deduced from the end value and fixes what is interpolated: a float moves one axis, a
    // glm::vec2 both. The getter's result is converted to it.
    template <class C, class Get, class Set, class T>
    static Engine::Tween Drive(C& component, Get get, Set set, const T& end, float duration) {
        Engine::Ref<C> ref(&component);
        // The lambdas outlive this call, so they hold copies of the Ref and the accessors. Once
        // the component is gone, the getter yields T{} instead of dereferencing it.
        return Engine::Tween::To([ref, get] { return ref ? T(get(*ref)) : T{}; },
                                 [ref, set](T value) {
                                     if (ref)
                                         set(*ref, value);
                                 },
                                 end, duration)
            .SetTarget(component);
    }

    // Writes x alone, so it can run together with AnchoredY on the same rectangle, each with its
    // own duration.
    static Engine::Tween AnchoredX(Engine::UI::RectTransform& rect, float x, float duration) {
        return Drive(rect, [](auto& r) { return r.anchoredPosition.x; }, [](auto& r, float v) { r.anchoredPosition.x = v; },
                     x, duration);
    }
    static Engine::Tween AnchoredY(Engine::UI::RectTransform& rect, float y, float duration) {
        return Drive(rect, [](auto& r) { return r.anchoredPosition.y; }, [](auto& r, float v) { r.anchoredPosition.y = v; },
                     y, duration);
    }
    static Engine::Tween AnchoredPosition(Engine::UI::RectTransform& rect, glm::vec2 position, float duration) {
        return Drive(rect, [](auto& r) { return r.anchoredPosition; },
                     [](auto& r, glm::vec2 v) { r.anchoredPosition = v; }, position, duration);
    }
    // One factor goes to both axes: 1.2 ends at (1.2, 1.2), whatever ratio the axes started with.
    static Engine::Tween Scale(Engine::UI::RectTransform& rect, float scale, float duration) {
        return Drive(rect, [](auto& r) { return r.scale; }, [](auto& r, glm::vec2 v) { r.scale = v; }, glm::vec2(scale),
                     duration);
    }
    static Engine::Tween Height(Engine::UI::RectTransform& rect, float height, float duration) {
        return Drive(rect, [](auto& r) { return r.sizeDelta.y; }, [](auto& r, float v) { r.sizeDelta.y = v; }, height,
                     duration);
    }
    static Engine::Tween Alpha(Engine::UI::Graphic& graphic, float alpha, float duration) {
        return Drive(graphic, [](auto& g) { return g.color.a; }, [](auto& g, float v) { g.color.a = v; }, alpha, duration);
    }
    // Writes all four channels, alpha included, so beside a running Alpha on the same graphic both
    // would write color.a.
    static Engine::Tween Color(Engine::UI::Graphic& graphic, glm::vec4 colour, float duration) {
        return Drive(graphic, [](auto& g) { return g.color; }, [](auto& g, glm::vec4 v) { g.color = v; }, colour, duration);
    }
    static Engine::Tween Alpha(Engine::UI::CanvasGroup& group, float alpha, float duration) {
        return Drive(group, [](auto& g) { return g.alpha; }, [](auto& g, float v) { g.alpha = v; }, alpha, duration);
    }
    static Engine::Tween PunchScale(Engine::UI::RectTransform& rect, float punch, float duration, int vibrato = 10,
                                    float elasticity = 1.0f) {
        Engine::Ref<Engine::UI::RectTransform> ref(&rect);
        // A rectangle that is gone reads as scale 1, the normal size, where Drive would give T{}.
        return Engine::Tween::Punch([ref] { return ref ? ref->scale : glm::vec2(1.0f); },
                                    [ref](glm::vec2 value) {
                                        if (ref)
                                            ref->scale = value;
                                    },
                                    glm::vec2(punch), duration, vibrato, elasticity)
            .SetTarget(rect);
    }
};

} // namespace Zibbet::UI
