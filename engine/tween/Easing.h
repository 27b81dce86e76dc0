#pragma once

#include <functional>

namespace Engine {

// The standard easing curves. Each maps the linear progress 0..1 of a tween to eased progress;
// Back and Elastic overshoot outside 0..1 on the way, every curve starts at 0 and ends at 1.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// A curve of the game's own (an authored animation curve, say) in place of a standard ease.
using EaseCurve = std::function<float(float)>;

class Easing {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;

    // t is clamped to 0..1. overshoot only shapes the Back curves.
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
};

} // namespace Engine
