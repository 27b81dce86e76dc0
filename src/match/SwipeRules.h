#pragma once

#include <glm/glm.hpp>

#include <optional>

namespace Zibbet {

// Turns a press and a release into the throw's swipe vector in reference-screen units, or rejects
// it (too short a slide, or held too long). The direction of the vertical slide does not matter.
class SwipeRules {
public:
    static constexpr float MAX_SWIPE_SECONDS = 1.5f;

    enum class Rejection { None, TooShort, TooSlow };
    struct Outcome {
        std::optional<glm::vec2> swipe; // the throw's swipe vector when accepted
        Rejection rejection = Rejection::None;
    };

    // controlType 0 measures screen pixels; any other value measures fractions of screenSize.
    static std::optional<glm::vec2> Evaluate(glm::vec2 start, glm::vec2 end, float timeInterval, int controlType,
                                             glm::vec2 screenSize);
    // The screen slide (pixels, sideways and upwards) that Evaluate reads as a swipe of the given
    // strength (reference pixels sideways and forward) under a control scheme: what a hand or a
    // bot has to do for a chosen throw.
    static glm::vec2 SlideFor(glm::vec2 referencePixels, int controlType, glm::vec2 screenSize);
    // The same, saying why a swipe throws nothing. Held too long wins over too short.
    static Outcome Judge(glm::vec2 start, glm::vec2 end, float timeInterval, int controlType, glm::vec2 screenSize);
};

} // namespace Zibbet
