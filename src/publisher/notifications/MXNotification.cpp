/*
 * Forwards static notification calls to the MXEngineNotifs object found in the current world,
 * looking it up afresh on each call.
 */
#include "publisher/notifications/MXNotification.h"

#include "engine/core/Log.h"
#include "publisher/notifications/MXEngineNotifs.h"

namespace Moxitune {

namespace {
MXEngineNotifs* Module() {
    // The world is checked first because the search runs inside the current one; without a world
    // the callers get null.
    return Engine::World::HasCurrent() ? Engine::FindObjectOfType<MXEngineNotifs>(true) : nullptr;
}
} // namespace

void MXNotification::CreateTimeIntervalNotifs(const std::string& title, const std::string& body,
                                              const std::string& channel, int id, std::int64_t delaySeconds) {
    if (MXEngineNotifs* module = Module())
        module->CreateTimeIntervalNotifs(title, body, channel, id, delaySeconds);
    else
        Engine::Log::Warning("[MX Notification] No notification module: notification " + std::to_string(id) +
                             " is not scheduled");
}

void MXNotification::RemoveNotification(int id) {
    // Without a module the removal is silently skipped.
    if (MXEngineNotifs* module = Module())
        module->RemoveNotification(id);
}

} // namespace Moxitune
