// The sound's costs: the mixer's CPU per second of 44.1 kHz stereo with 16 voices playing, and
// rendering every clip from assets/audio/ (what the game does while it loads) with the memory the
// clips hold.
// With AUDIO_WAV_DIR set, the rendered clips are also written there as WAV files to listen to.
#include "content/SoundCatalogue.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using Engine::AudioMixer;

// Writes the clip as a mono WAV of 16-bit PCM: a 44-byte header, then two bytes for each sample.
void WriteWav(const std::filesystem::path& path, const Engine::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    // Copies the leading bytes of the value as they lie in memory, which on a little-endian
    // machine are the low-order ones in the order WAV expects.
    auto word = [&](std::uint32_t value, int bytes) { out.write(reinterpret_cast<const char*>(&value), bytes); };
    const auto data = static_cast<std::uint32_t>(clip.samples().size() * 2);
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so 36 header bytes remain to be counted.
    // 44,100 samples make 88,200 data bytes and a size of 88,236.
    word(36 + data, 4);
    out << "WAVEfmt ";
    word(16, 4), word(1, 2), word(1, 2), word(static_cast<std::uint32_t>(clip.sampleRate()), 4);
    word(static_cast<std::uint32_t>(clip.sampleRate()) * 2, 4), word(2, 2), word(16, 2);
    out << "data";
    word(data, 4);
    // Clamping comes before scaling so that a loud sample cannot overflow 16 bits: 1.5 is written
    // as 32767, and -1.0 as -32767.
    for (float sample : clip.samples())
        word(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f))), 2);
}

void BM_MixSixteenVoicesForOneSecond(benchmark::State& state) {
    Zibbet::SoundCatalogue catalogue(std::filesystem::path(CORNHOLE_ASSETS_DIR) / "audio");
    AudioMixer::SetSilent(true);
    AudioMixer::StopAll();
    const auto names = catalogue.cueNames();
    // Cue names repeat when there are fewer than 16: with five cues, voice 5 plays the first
    // again. At least one cue is required, as the count is the divisor. Looping keeps the voices
    // from running out between iterations.
    for (int voice = 0; voice < 16; ++voice)
        AudioMixer::Play(catalogue.Clip(names[static_cast<std::size_t>(voice) % names.size()]), Engine::AudioGroup::Sfx,
                         {.volume = 0.5f, .pan = voice % 2 ? 0.3f : -0.3f, .loop = true});
    // Two floats per frame, left and right, for one second of frames.
    std::vector<float> stereo(AudioMixer::kSampleRate * 2);
    for (auto _ : state) {
        AudioMixer::Render(stereo.data(), AudioMixer::kSampleRate);
        benchmark::DoNotOptimize(stereo.data());
    }
    // Read before StopAll, while the voices are still playing.
    state.counters["voices"] = AudioMixer::playingVoices();
    AudioMixer::StopAll();
}
BENCHMARK(BM_MixSixteenVoicesForOneSecond)->Unit(benchmark::kMillisecond);

void BM_RenderEveryClipOnFirstUse(benchmark::State& state) {
    std::size_t bytes = 0, clips = 0;
    for (auto _ : state) {
        // Built anew on each pass, so clips held by the previous catalogue object are not reused.
        Zibbet::SoundCatalogue catalogue(std::filesystem::path(CORNHOLE_ASSETS_DIR) / "audio");
        bytes = catalogue.RenderAll();
        clips = catalogue.cueNames().size() + catalogue.trackNames().size();
        if (const char* folder = std::getenv("AUDIO_WAV_DIR"); folder && state.iterations() == 0) {
            std::filesystem::create_directories(folder);
            for (const auto& cue : catalogue.cueNames())
                WriteWav(std::filesystem::path(folder) / (cue + ".wav"), *catalogue.Clip(cue));
            // The prefix keeps a track from overwriting a cue of the same name.
            for (const auto& track : catalogue.trackNames())
                WriteWav(std::filesystem::path(folder) / ("music-" + track + ".wav"), *catalogue.Music(track));
        }
    }
    // Both totals are overwritten on each pass, so they describe one catalogue and not the sum of
    // the passes.
    state.counters["clips"] = static_cast<double>(clips);
    state.counters["MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RenderEveryClipOnFirstUse)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
