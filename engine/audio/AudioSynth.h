#pragma once

#include <memory>
#include <vector>

namespace Engine {

class AudioClip;

// Sound effects made from code, so the game needs no audio files. Each call makes the same clip.
class AudioSynth {
public:
    static constexpr int kSampleRate = 44100;

    static std::shared_ptr<AudioClip> Click();   // a short UI tick
    static std::shared_ptr<AudioClip> Whoosh();  // a bag flying past
    static std::shared_ptr<AudioClip> Thud();    // a bag landing on wood or grass
    static std::shared_ptr<AudioClip> Cheer();   // a crowd going up and fading
    static std::shared_ptr<AudioClip> MusicLoop(); // a light four-chord loop that repeats seamlessly

    // Scales the loudest sample to peak, so every sound sits at a known level before mixing.
    static void Normalise(std::vector<float>& samples, float peak);
};

} // namespace Engine
