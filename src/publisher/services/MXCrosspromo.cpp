/*
 * Forwards the game's calls to the running manager, looked up afresh each time; with none running,
 * play and stop do nothing and the playing query answers false.
 */
#include "publisher/services/MXCrosspromo.h"

#include "publisher/services/MXCrosspromoManager.h"

namespace Moxitune {

void MXCrosspromo::Play() {
    if (MXCrosspromoManager* manager = MXCrosspromoManager::Running())
        manager->Play();
}

void MXCrosspromo::Stop() {
    if (MXCrosspromoManager* manager = MXCrosspromoManager::Running())
        manager->Stop();
}

bool MXCrosspromo::IsPlaying() {
    const MXCrosspromoManager* manager = MXCrosspromoManager::Running();
    return manager && manager->IsPlaying();
}

} // namespace Moxitune
