#include "util/RawImgScroll.h"

#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"

#include <cmath>

void RawImgScroll::Update() {
    if (!_img)
        return;
    const double time = Engine::Time::unscaledTime();
    // Only the fraction matters to a repeating texture; keeping it small keeps it precise.
    const auto offset = [time](float speed) { return static_cast<float>(std::fmod(time * speed, 1.0)); };
    _img->uvRect.min = {offset(scroolSpeedX), offset(scroolSpeedY)};
}
