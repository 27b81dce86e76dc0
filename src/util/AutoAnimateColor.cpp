/*
 * Computes a mix of two colours from game time each frame and writes it to the image.
 */
#include "util/AutoAnimateColor.h"

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

void AutoAnimateColor::Update() {
    if (!img)
        return;
    const float x = static_cast<float>(Engine::Time::time()) * speed;
    // The cosine form gives 0 at x = 0, 1 at x = 0.5 and 0 again at x = 1.
    const float raw = curve ? curve(x) : 0.5f - 0.5f * std::cos(x * 6.2831853f);
    const float t = std::clamp(raw, 0.0f, 1.0f);
    img->color = colors[0] + (colors[1] - colors[0]) * t;
}
