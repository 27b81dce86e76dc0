/*
 * Ties the shared mixer to a world: each frame's end advances it, and destruction silences it.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

void AudioSystem::Ensure() {
    if (World::HasCurrent())
        World::Current().GetSystem<AudioSystem>();
}

AudioSystem::~AudioSystem() {
    AudioMixer::StopAll();
    // Pausing is mixer-wide and would otherwise outlast this world.
    AudioMixer::SetPaused(false);
}

void AudioSystem::OnFrameEnd() { AudioMixer::Advance(Time::unscaledDeltaTime()); }

} // namespace Engine
