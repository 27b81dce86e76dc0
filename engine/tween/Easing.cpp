/*
 * Maps a tween's progress t to an eased value that starts at 0 and ends at 1. Evaluate settles
 * both ends first, then picks a formula by Ease, so the helpers only see t strictly between 0 and
 * 1 when called from the switch. The In forms start slowly, the Out forms mirror them, and the
 * InOut forms join two half-size copies at t = 0.5. Back and elastic curves leave the 0 to 1 range
 * on the way, so callers must accept such values.
 */
#include "engine/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas with the same curvature, which meet at 1. Because n equals d squared, the first
// reaches 1 at t = 1/d; the later ones dip to 0.75, 0.9375 and 0.984375 at their centres. The
// second, for example, is centred on 1.5/d and is back at 1 when t = 2/d.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Both halves give 0.5 at t = 0.5, whatever the overshoot, because the s terms cancel at u = 1 and
// u = -1.
float InOutBack(float t, float overshoot) {
    const float s = overshoot * 1.525f;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * u * u * ((s + 1.0f) * u - s);
    }
    const float u = 2.0f * t - 2.0f;
    return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

// A sine with a period of 0.3 in t, under an envelope that doubles every 0.1. The 10.75 offset
// puts the sine at -1 when t = 1, so the curve arrives at exactly 1 there.
float InElastic(float t) {
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
}

float OutElastic(float t) {
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}

float InOutElastic(float t) {
    constexpr float c = 2.0f * kPi / 4.5f;
    const float wave = std::sin((20.0f * t - 11.125f) * c);
    return t < 0.5f ? -0.5f * std::pow(2.0f, 20.0f * t - 10.0f) * wave
                    : 0.5f * std::pow(2.0f, -20.0f * t + 10.0f) * wave + 1.0f;
}

// The In/Out/InOut forms of a power curve.
float InPower(float t, int power) { return std::pow(t, static_cast<float>(power)); }
float OutPower(float t, int power) { return 1.0f - std::pow(1.0f - t, static_cast<float>(power)); }
// With power 2, t = 0.25 gives 0.5 · 0.5² = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float InOutPower(float t, int power) {
    return t < 0.5f ? 0.5f * std::pow(2.0f * t, static_cast<float>(power))
                    : 1.0f - 0.5f * std::pow(2.0f - 2.0f * t, static_cast<float>(power));
}

} // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot) {
    // The ends are exact for every curve, so a finished tween sits exactly on its end value.
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return 0.5f * (1.0f - std::cos(kPi * t));
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    // Near t = 0 this tends to 2^-10, about 0.001, so the exact 0 comes from the early return;
    // OutExpo likewise relies on it at t = 1.
    case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                        : 0.5f * (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f);
    // Negative while t < overshoot / (overshoot + 1): an overshoot of 1 keeps it below 0 until t =
    // 0.5.
    case Ease::InBack: return t * t * ((overshoot + 1.0f) * t - overshoot);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
    }
    case Ease::InOutBack: return InOutBack(t, overshoot);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
        // At t = 0.25 the first half takes OutBounce(0.5) = 0.765625 and returns about 0.117.
        return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    }
    // Reached only by an Ease value without a case, which then behaves as Linear.
    return t;
}

} // namespace Engine
