/*
 * Passes a vibration time in milliseconds to the browser, doing nothing where it lacks vibration.
 */
#include "engine/platform/Vibrator.h"

#include <emscripten.h>

namespace Engine {

EM_JS(void, web_vibrate, (int milliseconds), {
    if (navigator.vibrate)
        navigator.vibrate(milliseconds);
});

void Vibrator::Vibrate(int milliseconds) { web_vibrate(milliseconds); }

} // namespace Engine
