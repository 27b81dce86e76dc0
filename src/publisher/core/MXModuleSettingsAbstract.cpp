/*
 * Keeps one process-wide list of unload functions, which settings types join on first load and
 * MXUnloadAllSettings runs in order of registration.
 */
#include "publisher/core/MXModuleSettingsAbstract.h"

namespace Moxitune {

namespace {
std::vector<std::function<void()>>& Unloaders() {
    static std::vector<std::function<void()>> unloaders;
    return unloaders;
}
} // namespace

void MXRegisterSettingsUnloader(std::function<void()> unload) { Unloaders().push_back(std::move(unload)); }

void MXUnloadAllSettings() {
    for (auto& unload : Unloaders())
        unload();
}

} // namespace Moxitune
