/*
 * Logs the start-up line before starting the SDK; MoxituneSocial keeps this to one call.
 */
#include "publisher/services/MoxituneFB.h"

#include "publisher/services/FacebookHelpers.h"

#include "engine/core/Log.h"

namespace Moxitune {

void MoxituneFB::Init() {
    Engine::Log::Info(INIT_LOG);
    Analytics::Helpers::FacebookHelpers::Initialize();
}

} // namespace Moxitune
