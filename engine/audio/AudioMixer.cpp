/*
 * Mixes up to 32 voices into interleaved stereo floats: each sample is scaled by its voice's ramp,
 * its group's volume and duck, the master and the pause fade, and the summed frame then passes a
 * limiter. SDL's callback drives this while a device is open; otherwise the caller of Advance
 * does, mixing while capturing and just moving the voices on when not. Both work on one static
 * state behind a non-recursive mutex, so the helpers that take the state expect the lock to be
 * held, while Open, Close and EnsureOpen must be called without it. Most setters store a target
 * that later frames glide to.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace Engine {

namespace {

constexpr float kRate = static_cast<float>(AudioMixer::kSampleRate);
constexpr float kShortestFade = 0.008f; // seconds: the least a gain change takes, so it never clicks
constexpr int kGroups = 2;

// A one-pole glide: the per-sample step towards a target that covers 63 % of the way in seconds.
float Glide(float seconds) { return 1.0f - std::exp(-1.0f / (seconds * kRate)); }

// Moves value a glide's step towards target, landing on it once within −80 dB of the way.
void GlideTowards(float& value, float target, float glide) {
    value += (target - value) * glide;
    // The snap lets other code compare with ==: RenderLocked and MovingFrames take pauseGain == 0
    // as fully paused. Going from 1 to 0 with the 15 ms pause glide, it lands after about 9.2 time
    // constants, roughly 0.14 s.
    if (std::abs(target - value) < 1e-4f)
        value = target;
}

// One slot of the fixed voice array, free while id is negative. RenderLocked moves it on a frame
// at a time and SkipVoice many at once, so a change to how position, ramp or stopping behave has
// to be made in both.
struct Voice {
    int id = -1;
    std::shared_ptr<const AudioClip> clip;
    AudioGroup group = AudioGroup::Sfx;
    float left = 0.7071f, right = 0.7071f; // equal-power pan
    bool loop = false;
    // position counts the clip's own frames and step is how many of them pass per output frame: a
    // 22050 Hz clip has step 0.5. A step of exactly 1.0 selects the paths without interpolation.
    double position = 0.0, step = 1.0;
    float gain = 0.0f, target = 0.0f, gainStep = 0.0f;
    int rampLeft = 0;
    bool stopping = false; // fading out; freed when silent

    bool free() const { return id < 0; }
    // Starts a straight-line ramp from the current gain, so a new ramp can replace a running one
    // without a jump. The length is at least one sample, which keeps the division valid: 0 s
    // becomes 0.008 s, or 352 samples, and 0.5 s becomes 22050.
    void Ramp(float to, float seconds) {
        target = to;
        rampLeft = std::max(1, static_cast<int>(std::max(seconds, kShortestFade) * kRate));
        gainStep = (target - gain) / static_cast<float>(rampLeft);
    }
};

struct GroupBus {
    float decibels = 0.0f;
    float gain = 1.0f;      // glides towards the parameters' volume
    float duck = 1.0f;      // glides towards duckTarget
    float duckTarget = 1.0f;
    long long duckUntil = -1; // sample clock at which a timed duck releases; −1 none
    // Set by a duck without an end; while it is set, Duck keeps duckUntil at −1, so a later timed
    // duck cannot release it.
    bool held = false;
};

struct MixerState {
    std::mutex lock;
    SDL_AudioDeviceID device = 0;
    bool silent = false;
    bool failed = false; // a failed open is not retried on every sound
    float masterDb = 0.0f;
    float master = 1.0f;
    std::array<GroupBus, kGroups> groups{};
    std::array<Voice, AudioMixer::kVoices> voices{};
    int nextId = 1;
    bool paused = false;
    float pauseGain = 1.0f;
    float limiter = 1.0f;
    long long clock = 0; // samples mixed so far
    // The fraction of a frame left over from the last Advance, added to the next one.
    double advanceRemainder = 0.0;
    bool capturing = false;
    std::vector<float> capture;
    std::vector<float> scratch;
};

MixerState& State() {
    static MixerState state;
    return state;
}

GroupBus& Bus(MixerState& state, AudioGroup group) { return state.groups[group == AudioGroup::Music ? 0 : 1]; }

// Names match exactly, case included. The pointer leads into the shared state, so it may be used
// only while the caller still holds the lock.
float* Parameter(MixerState& state, const std::string& name) {
    if (name == "Master")
        return &state.masterDb;
    if (name == "Music")
        return &Bus(state, AudioGroup::Music).decibels;
    if (name == "Sfx")
        return &Bus(state, AudioGroup::Sfx).decibels;
    return nullptr;
}

// Free slots carry id −1, so without the check for negative ids a caller passing the −1 of a
// failed Play would be handed an unused voice.
Voice* Find(MixerState& state, int id) {
    if (id < 0)
        return nullptr;
    for (Voice& voice : state.voices)
        if (voice.id == id)
            return &voice;
    return nullptr;
}

// Resetting the whole slot also drops its share of the clip and returns position, ramp and flags
// to their defaults, which Play counts on when it reuses the slot.
void Free(Voice& voice) { voice = Voice{}; }

// Reads between two samples in a straight line: at position 2.25, with 0.2 at index 2 and 0.6 at
// index 3, the result is 0.3. position must lie in [0, size); after the last sample the blend runs
// towards 0.
float ClipSample(const std::vector<float>& samples, double position) {
    const auto index = static_cast<std::size_t>(position);
    const float fraction = static_cast<float>(position - static_cast<double>(index));
    const float a = samples[index];
    const float b = index + 1 < samples.size() ? samples[index + 1] : 0.0f;
    return a + (b - a) * fraction;
}

// Mixes while the caller holds the lock.
void RenderLocked(MixerState& state, float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    const float gainGlide = Glide(0.01f), duckAttack = Glide(0.06f), duckRelease = Glide(0.35f);
    const float pauseGlide = Glide(0.015f), limiterRelease = Glide(0.15f);
    // The parameters are turned into linear gains once a block. The held lock keeps them from
    // changing meanwhile, and the power function stays out of the sample loop.
    const float masterTarget = AudioMixer::DecibelsToVolume(state.masterDb);
    std::array<float, kGroups> groupTarget{};
    for (int g = 0; g < kGroups; ++g)
        groupTarget[static_cast<std::size_t>(g)] = AudioMixer::DecibelsToVolume(state.groups[static_cast<std::size_t>(g)].decibels);
    for (int frame = 0; frame < frames; ++frame, ++state.clock) {
        GlideTowards(state.pauseGain, state.paused ? 0.0f : 1.0f, pauseGlide);
        // Skipping the frame leaves the zeros written by the fill above, and the loop header still
        // advances the clock. A timed duck therefore runs out during a pause and is released on
        // the first frame after it.
        if (state.paused && state.pauseGain == 0.0f)
            continue; // every voice holds its place until the mixer resumes
        GlideTowards(state.master, masterTarget, gainGlide);
        std::array<float, kGroups> groupGain{};
        for (int g = 0; g < kGroups; ++g) {
            GroupBus& bus = state.groups[static_cast<std::size_t>(g)];
            if (bus.duckUntil >= 0 && state.clock >= bus.duckUntil) {
                bus.duckTarget = 1.0f;
                bus.duckUntil = -1;
            }
            GlideTowards(bus.gain, groupTarget[static_cast<std::size_t>(g)], gainGlide);
            // A falling duck uses the 60 ms glide and a rising one the 350 ms glide, so the group
            // gets out of the way quickly and returns gently.
            GlideTowards(bus.duck, bus.duckTarget, bus.duckTarget < bus.duck ? duckAttack : duckRelease);
            groupGain[static_cast<std::size_t>(g)] = bus.gain * bus.duck * state.master * state.pauseGain;
        }
        float left = 0.0f, right = 0.0f;
        for (Voice& voice : state.voices) {
            if (voice.free())
                continue;
            const std::vector<float>& samples = voice.clip->samples();
            if (voice.rampLeft > 0) {
                voice.gain += voice.gainStep;
                // Setting the target on the last step removes the rounding error that adding
                // gainStep many times builds up.
                if (--voice.rampLeft == 0)
                    voice.gain = voice.target;
            }
            const float sample = voice.step == 1.0 ? samples[static_cast<std::size_t>(voice.position)]
                                                   : ClipSample(samples, voice.position);
            const float level = sample * voice.gain * groupGain[voice.group == AudioGroup::Music ? 0 : 1];
            left += level * voice.left;
            right += level * voice.right;
            voice.position += voice.step;
            // A loop subtracts the length instead of going back to 0, which keeps the fraction:
            // with 100 samples, 99.5 plus a step of 0.75 gives 100.25 and continues at 0.25.
            if (voice.position >= static_cast<double>(samples.size())) {
                if (voice.loop)
                    voice.position -= static_cast<double>(samples.size());
                else
                    Free(voice);
            }
            if (!voice.free() && voice.stopping && voice.rampLeft == 0)
                Free(voice);
        }
        // The limiter takes the gain down at once to keep the peak under the ceiling, and lets it
        // back up slowly, so loud moments are squeezed rather than clipped.
        const float peak = std::max(std::abs(left), std::abs(right));
        // The recovery comes before the ceiling check, so it cannot push this frame over. With the
        // limiter at 1 and a peak of 1.78 the gain becomes 0.89 / 1.78 = 0.5. Both channels share
        // the factor, which keeps the stereo balance.
        state.limiter += (1.0f - state.limiter) * limiterRelease;
        if (peak * state.limiter > AudioMixer::kLimiterCeiling)
            state.limiter = AudioMixer::kLimiterCeiling / peak;
        out[frame * 2] = left * state.limiter;
        out[frame * 2 + 1] = right * state.limiter;
    }
}

// The frames of the next `frames` in which voices move: a paused mixer glides to silence first and
// then holds every voice, frame for frame as RenderLocked does.
long long MovingFrames(MixerState& state, long long frames) {
    const float target = state.paused ? 0.0f : 1.0f;
    const float pauseGlide = Glide(0.015f);
    long long moving = 0, frame = 0;
    for (; frame < frames && state.pauseGain != target; ++frame) {
        GlideTowards(state.pauseGain, target, pauseGlide);
        if (!(state.paused && state.pauseGain == 0.0f))
            ++moving;
    }
    return state.paused ? moving : moving + (frames - frame);
}

// Moves one voice on by frames without reading its samples; frees it where mixing would.
void SkipVoice(Voice& voice, long long frames) {
    // The frame count comes from the clip itself, so a clip whose samples are made on first use
    // need not be made just to pass time.
    const auto size = static_cast<double>(voice.clip->frames());
    if (voice.step != 1.0) {
        // A resampled clip moves by a fraction a frame: summed frame by frame, as mixing sums it.
        for (; frames > 0 && !voice.free(); --frames) {
            if (voice.rampLeft > 0 && --voice.rampLeft == 0)
                voice.gain = voice.target;
            voice.position += voice.step;
            if (voice.position >= size) {
                if (voice.loop)
                    voice.position -= size;
                else
                    Free(voice);
            }
            if (!voice.free() && voice.stopping && voice.rampLeft == 0)
                Free(voice);
        }
        return;
    }
    // At one sample a frame the position stays whole, so the frame it ends on is known at once.
    long long freedAt = voice.loop ? frames + 1 : static_cast<long long>(size - voice.position);
    // Mixing frees a stopping voice on the frame its ramp reaches 0, so the earlier of clip end
    // and fade end counts.
    if (voice.stopping)
        freedAt = std::min<long long>(freedAt, std::max(voice.rampLeft, 1));
    if (freedAt <= frames) {
        Free(voice);
        return;
    }
    // fmod covers several passes of a loop at once: 90 plus 250 frames in a clip of 100 ends at
    // 40.
    voice.position = std::fmod(voice.position + static_cast<double>(frames), size);
    const long long ramped = std::min<long long>(voice.rampLeft, frames);
    voice.rampLeft -= static_cast<int>(ramped);
    voice.gain = voice.rampLeft == 0 ? voice.target : voice.gain + voice.gainStep * static_cast<float>(ramped);
}

// The counterpart of RenderLocked for time nobody hears. The clock advances by all the frames,
// even paused ones, and does so before the duck check, so a duck that ends inside the skipped
// stretch is released here and bus.duck then takes the released value.
void SkipLocked(MixerState& state, long long frames) {
    const bool idle = std::all_of(state.voices.begin(), state.voices.end(), [](const Voice& v) { return v.free(); });
    // With no voice to move there is nothing to count, so the pause fade is taken as finished
    // without stepping through it.
    if (idle) {
        state.pauseGain = state.paused ? 0.0f : 1.0f;
    } else if (const long long moving = MovingFrames(state, frames); moving > 0) {
        for (Voice& voice : state.voices)
            if (!voice.free())
                SkipVoice(voice, moving);
    }
    state.clock += frames;
    state.master = AudioMixer::DecibelsToVolume(state.masterDb);
    state.limiter = 1.0f;
    for (GroupBus& bus : state.groups) {
        if (bus.duckUntil >= 0 && state.clock >= bus.duckUntil) {
            bus.duckTarget = 1.0f;
            bus.duckUntil = -1;
        }
        bus.gain = AudioMixer::DecibelsToVolume(bus.decibels);
        bus.duck = bus.duckTarget;
    }
}

// SDL calls this on its own audio thread and gives the size in bytes. A stereo float frame takes
// 8, so 8192 bytes are 1024 frames. The lock is held for the whole block, and the mixer's locking
// calls wait for it.
void DeviceCallback(void*, Uint8* stream, int bytes) {
    MixerState& state = State();
    std::lock_guard guard(state.lock);
    RenderLocked(state, reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

// Open takes the lock itself, so a caller that already held it would deadlock. After a failure
// this returns false until Close clears the flag or a direct call to Open succeeds.
bool EnsureOpen() {
    MixerState& state = State();
    if (state.device)
        return true;
    if (state.silent || state.failed)
        return false;
    return AudioMixer::Open();
}

} // namespace

bool AudioMixer::Open(const std::string& driver) {
    MixerState& state = State();
    if (state.device)
        return true;
    // SDL chooses its driver when the audio subsystem starts, so the hint has to be set before
    // SDL_InitSubSystem.
    if (!driver.empty())
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &DeviceCallback;
    SDL_AudioSpec obtained{};
    SDL_AudioDeviceID device = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0); // SDL converts to the device's format
    // Only the first of several failures in a row is logged, and SDL's error text is read before
    // the subsystem is shut down.
    if (!device) {
        if (!state.failed)
            Log::Info(std::string("No audio device, sounds are mixed but not heard: ") + SDL_GetError());
        state.failed = true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    {
        std::lock_guard guard(state.lock);
        state.device = device;
        state.failed = false;
    }
    // SDL opens devices paused, so the callback starts pulling only now, after state.device has
    // been stored.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioMixer::Close() {
    MixerState& state = State();
    SDL_AudioDeviceID device = 0;
    {
        std::lock_guard guard(state.lock);
        device = state.device;
        // Clearing the id under the lock hands the clock back to Advance. Clearing failed, even
        // when no device was open, lets the next Play try to open one again.
        state.device = 0;
        state.failed = false;
    }
    if (!device)
        return;
    SDL_CloseAudioDevice(device); // waits for the callback, so outside the lock
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::SetSilent(bool silent) {
    // The flag is set before closing, so a following Play does not reopen the device. Turning
    // silence off opens nothing by itself; the next Play does.
    State().silent = silent;
    if (silent)
        Close();
}

bool AudioMixer::silent() { return State().silent; }

bool AudioMixer::deviceOpen() { return State().device != 0; }

// Stores the new level; while mixing, the gain glides there over about 10 ms. NaN and both
// infinities become −80 dB.
bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    MixerState& state = State();
    std::lock_guard guard(state.lock);
    float* value = Parameter(state, parameter);
    if (!value) {
        Log::Warning("The audio mixer has no parameter '" + parameter + "'");
        return false;
    }
    *value = std::isfinite(decibels) ? std::clamp(decibels, kSilentDecibels, kFullDecibels) : kSilentDecibels;
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) {
    MixerState& state = State();
    std::lock_guard guard(state.lock);
    const float* value = Parameter(state, parameter);
    if (!value)
        return false;
    decibels = *value;
    return true;
}

void AudioMixer::ResetParameters() {
    for (const char* name : {"Master", "Music", "Sfx"})
        SetFloat(name, kFullDecibels);
}

float AudioMixer::DecibelsToVolume(float decibels) {
    // Written as a negated comparison so that NaN also gives 0. Above the floor the volume is
    // 10^(dB/20): −20 dB gives 0.1 and −6 dB about 0.5.
    if (!(decibels > kSilentDecibels))
        return 0.0f;
    return std::min(std::pow(10.0f, decibels / 20.0f), 1.0f);
}

float AudioMixer::VolumeToDecibels(float volume) {
    // 0.0001 is exactly the −80 dB floor. Zero, negative values and NaN stop here, before the
    // logarithm; 0.5 gives about −6 dB.
    if (!(volume > 0.0001f))
        return kSilentDecibels;
    return std::clamp(20.0f * std::log10(volume), kSilentDecibels, kFullDecibels);
}

// Computed from the stored parameters, so ducks, the pause fade and glides still under way do not
// show: −6 dB on both master and group gives about 0.25.
float AudioMixer::GroupVolume(AudioGroup group) {
    MixerState& state = State();
    std::lock_guard guard(state.lock);
    return DecibelsToVolume(state.masterDb) * DecibelsToVolume(Bus(state, group).decibels);
}

int AudioMixer::Play(std::shared_ptr<const AudioClip> clip, AudioGroup group, const AudioVoice& options) {
    if (!clip || clip->frames() == 0)
        return -1;
    // This comes before the lock, which Open takes too. The result is ignored because without a
    // device the voice still runs on Advance.
    EnsureOpen();
    MixerState& state = State();
    if (!state.silent)
        clip->samples(); // a clip made on first use is made here, never in the device's callback
    std::lock_guard guard(state.lock);
    auto slot = std::find_if(state.voices.begin(), state.voices.end(), [](const Voice& v) { return v.free(); });
    if (slot == state.voices.end())
        return -1; // every voice busy: this sound is dropped, as a phone's mixer would
    Voice& voice = *slot;
    // Only the fields that differ from a fresh slot are set; position 0, no ramp and not stopping
    // come from Free.
    voice.id = state.nextId++;
    voice.clip = std::move(clip);
    voice.group = group;
    voice.loop = options.loop;
    voice.step = static_cast<double>(voice.clip->sampleRate()) / static_cast<double>(kSampleRate);
    // Maps pan −1…1 to an angle of 0…π/2. Centre gives π/4 and 0.7071 on both sides, and −1 gives
    // left 1, right 0. The squares sum to 1, so the power stays the same across the pan.
    const float angle = (std::clamp(options.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    voice.left = std::cos(angle);
    voice.right = std::sin(angle);
    const float volume = std::clamp(options.volume, 0.0f, 1.0f);
    if (options.fadeIn > 0.0f) {
        voice.gain = 0.0f;
        voice.Ramp(volume, options.fadeIn);
    } else {
        voice.gain = voice.target = volume;
    }
    return voice.id;
}

void AudioMixer::SetVoiceVolume(int id, float volume, float seconds) {
    MixerState& state = State();
    std::lock_guard guard(state.lock);
    // A stopping voice is left alone: a new ramp would replace its fade to 0, and it would then be
    // freed at an audible level.
    if (Voice* voice = Find(state, id); voice && !voice->stopping)
        voice->Ramp(std::clamp(volume, 0.0f, 1.0f), seconds);
}

// The slot stays taken until the fade has run, and because a paused mixer holds its voices, that
// may be only after it resumes. A second Stop starts a new fade from the gain reached so far.
void AudioMixer::Stop(int id, float seconds) {
    MixerState& state = State();
    std::lock_guard guard(state.lock);
    if (Voice* voice = Find(state, id)) {
        voice->stopping = true;
        voice->Ramp(0.0f, seconds);
    }
}

// Empties the slots at once, without the fade Stop gives, and clears timed and held ducks. The
// volume parameters and the pause state stay as they are.
void AudioMixer::StopAll() {
    MixerState& state = State();
    std::lock_guard guard(state.lock);
    for (Voice& voice : state.voices)
        Free(voice);
    for (GroupBus& bus : state.groups) {
        bus.duck = bus.duckTarget = 1.0f;
        bus.duckUntil = -1;
        bus.held = false;
    }
}

// Turns false as soon as Stop is called, while playingVoices still counts the voice until its fade
// ends.
bool AudioMixer::IsPlaying(int id) {
    MixerState& state = State();
    std::lock_guard guard(state.lock);
    const Voice* voice = Find(state, id);
    return voice && !voice->stopping;
}

int AudioMixer::playingVoices() {
    MixerState& state = State();
    std::lock_guard guard(state.lock);
    return static_cast<int>(std::count_if(state.voices.begin(), state.voices.end(), [](const Voice& v) { return !v.free(); }));
}

void AudioMixer::Duck(AudioGroup group, float decibels, float holdSeconds) {
    MixerState& state = State();
    std::lock_guard guard(state.lock);
    GroupBus& bus = Bus(state, group);
    // Capping at 0 dB means a duck cannot raise the group.
    const float target = DecibelsToVolume(std::min(decibels, 0.0f));
    // The deeper duck wins and the longer hold; a held duck lasts until Unduck.
    bus.duckTarget = std::min(bus.duckTarget, target);
    if (holdSeconds < 0.0f)
        bus.held = true;
    // A hold of 2 s ends 88200 samples from now. Overlapping ducks merge: −12 dB for 1 s and then
    // −6 dB for 3 s stay at −12 dB for the full 3 s.
    bus.duckUntil = bus.held ? -1 : std::max(bus.duckUntil, state.clock + static_cast<long long>(holdSeconds * kRate));
}

void AudioMixer::Unduck(AudioGroup group) {
    MixerState& state = State();
    std::lock_guard guard(state.lock);
    GroupBus& bus = Bus(state, group);
    bus.duckTarget = 1.0f;
    bus.duckUntil = -1;
    bus.held = false;
}

void AudioMixer::SetPaused(bool paused) {
    MixerState& state = State();
    std::lock_guard guard(state.lock);
    state.paused = paused;
}

bool AudioMixer::paused() { return State().paused; }

void AudioMixer::Render(float* stereo, int frames) {
    MixerState& state = State();
    std::lock_guard guard(state.lock);
    RenderLocked(state, stereo, frames);
}

void AudioMixer::Advance(double seconds) {
    MixerState& state = State();
    std::lock_guard guard(state.lock);
    if (state.device || !(seconds > 0.0))
        return;
    const double exact = seconds * kSampleRate + state.advanceRemainder;
    // Whole frames run now and the rest is carried, so short steps do not drift: 0.016 s is 705.6
    // frames, which runs 705, and the next such step makes 706.2 and runs 706.
    auto frames = static_cast<long long>(exact);
    state.advanceRemainder = exact - static_cast<double>(frames);
    if (!state.capturing) {
        // Nobody hears it: the voices move on exactly as mixing would move them (where they are,
        // when they end or are freed), the clock with them, and every other glide is taken as
        // finished. Mixing every sample of the music no one listens to was most of a headless run.
        SkipLocked(state, frames);
        return;
    }
    constexpr int kBlock = 1024;
    state.scratch.resize(kBlock * 2);
    while (frames > 0) {
        const int block = static_cast<int>(std::min<long long>(frames, kBlock));
        RenderLocked(state, state.scratch.data(), block);
        if (state.capturing)
            state.capture.insert(state.capture.end(), state.scratch.begin(), state.scratch.begin() + block * 2);
        frames -= block;
    }
}

void AudioMixer::StartCapture() {
    MixerState& state = State();
    std::lock_guard guard(state.lock);
    state.capturing = true;
    state.capture.clear();
}

std::size_t AudioMixer::capturedFrames() {
    MixerState& state = State();
    std::lock_guard guard(state.lock);
    return state.capture.size() / 2;
}

std::vector<float> AudioMixer::TakeCapture() {
    MixerState& state = State();
    std::lock_guard guard(state.lock);
    state.capturing = false;
    // Moves the samples out without copying. Since capturing is now off, Advance goes back to
    // skipping.
    return std::move(state.capture);
}

} // namespace Engine
