#include "engine/platform/Vibrator.h"

namespace Engine {

void Vibrator::Vibrate(int) {}

} // namespace Engine
