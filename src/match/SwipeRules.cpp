/*
 * Judges a slide in one of two units, screen pixels or fractions of the real screen, and returns
 * both kinds in the same reference-screen fractions. Judge scales the slide, rejects it if it is
 * too slow or too short, then clamps what remains; Evaluate keeps only the swipe. SlideFor runs
 * the scaling backwards.
 */
#include "match/SwipeRules.h"

#include "match/ThrowFormula.h"

#include <algorithm>
#include <cmath>

namespace Zibbet {

namespace {

constexpr float MIN_FORWARD = 250.0f;
// Higher than MIN_FORWARD, so a weak but accepted slide is lifted: 400 px under control type 0
// scales to 320 and is thrown as 350.
constexpr float CLAMP_FORWARD_LOW = 350.0f;
constexpr float CLAMP_FORWARD_HIGH = 800.0f;
constexpr float CLAMP_SIDEWAYS = 400.0f;
// The share of the slide that counts, per control scheme.
constexpr float PIXEL_SCALE = 0.8f;
constexpr float SCREEN_SCALE = 0.6f;

} // namespace

std::optional<glm::vec2> SwipeRules::Evaluate(glm::vec2 start, glm::vec2 end, float timeInterval, int controlType,
                                              glm::vec2 screenSize) {
    return Judge(start, end, timeInterval, controlType, screenSize).swipe;
}

SwipeRules::Outcome SwipeRules::Judge(glm::vec2 start, glm::vec2 end, float timeInterval, int controlType,
                                      glm::vec2 screenSize) {
    const glm::vec2 delta = end - start;
    // The minimum is a parameter because the two schemes measure forward in different units; both
    // arguments must share one.
    const auto verdict = [timeInterval](float forward, float minimum) {
        if (timeInterval > MAX_SWIPE_SECONDS)
            return Rejection::TooSlow;
        return forward < minimum ? Rejection::TooShort : Rejection::None;
    };
    if (controlType == 0) {
        const float dx = PIXEL_SCALE * delta.x;
        const float dy = std::fabs(PIXEL_SCALE * delta.y);
        if (const Rejection rejection = verdict(dy, MIN_FORWARD); rejection != Rejection::None)
            return {std::nullopt, rejection};
        return {glm::vec2(std::clamp(dx, -CLAMP_SIDEWAYS, CLAMP_SIDEWAYS) / ThrowFormula::REFERENCE_WIDTH,
                          std::clamp(dy, CLAMP_FORWARD_LOW, CLAMP_FORWARD_HIGH) / ThrowFormula::REFERENCE_HEIGHT)};
    }
    // The same thresholds as fractions of the real screen.
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f)
        return {std::nullopt, Rejection::TooShort};
    // Dividing by the real size makes the same share of any screen throw alike. On a screen 2688
    // px high, the minimum takes about 417 px of slide.
    const float dx = SCREEN_SCALE * delta.x / screenSize.x;
    const float dy = std::fabs(SCREEN_SCALE * delta.y) / screenSize.y;
    if (const Rejection rejection = verdict(dy, MIN_FORWARD / ThrowFormula::REFERENCE_HEIGHT);
        rejection != Rejection::None)
        return {std::nullopt, rejection};
    const float side = CLAMP_SIDEWAYS / ThrowFormula::REFERENCE_WIDTH;
    return {glm::vec2(std::clamp(dx, -side, side),
                      std::clamp(dy, CLAMP_FORWARD_LOW / ThrowFormula::REFERENCE_HEIGHT,
                                 CLAMP_FORWARD_HIGH / ThrowFormula::REFERENCE_HEIGHT))};
}

// Clamping is not undone: 400 forward under control type 0 needs 500 px and reads back as 400, but
// a request for 300 would read back as 350.
glm::vec2 SwipeRules::SlideFor(glm::vec2 referencePixels, int controlType, glm::vec2 screenSize) {
    if (controlType == 0)
        return referencePixels / PIXEL_SCALE;
    const glm::vec2 fraction = referencePixels / glm::vec2(ThrowFormula::REFERENCE_WIDTH, ThrowFormula::REFERENCE_HEIGHT);
    return fraction * screenSize / SCREEN_SCALE;
}

} // namespace Zibbet
