#include "engine/platform/PreferencesSystem.h"

#include "engine/platform/PlayerPrefs.h"

namespace Engine {

void PreferencesSystem::OnFrameEnd() { PlayerPrefs::Flush(); }

void PreferencesSystem::OnQuit() {
    if (PlayerPrefs::HasUnsavedChanges())
        PlayerPrefs::Save(); // the last chance: no retry delay
}

} // namespace Engine
