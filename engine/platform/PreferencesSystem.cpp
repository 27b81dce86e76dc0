#include "engine/platform/PreferencesSystem.h"

#include "engine/platform/PlayerPrefs.h"

namespace Engine {

void PreferencesSystem::OnFrameEnd() { PlayerPrefs::Flush(); }

void PreferencesSystem::OnQuit() { PlayerPrefs::Flush(); }

} // namespace Engine
