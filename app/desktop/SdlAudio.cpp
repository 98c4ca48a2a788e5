/*
 * Synthesises the game's sounds and mixes them into SDL's audio stream. The mixer's backend turns
 * a started source into a Voice, Update refreshes the looping voices from their sources, and SDL
 * calls Mix on its own thread to fill the output. The voice list and listener volume are shared
 * between the threads, so the game's side changes them only while holding the device lock, which
 * SDL also holds around the callback. Mix works from the copies in the voices and does not read
 * the sources.
 */
#include "app/desktop/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "services/Log.h"

namespace gf::app {

enum class Sound { Click, Engine, Wind, Tone };

struct SdlAudio::Voice {
    Sound sound;
    Ref<AudioSource> source;  // loops follow their source; one-shots play out
    bool loop;
    float gain;
    float pitch;
    double phase = 0.0;
    double age = 0.0;  // seconds
    float filter = 0.0f;
};

namespace {
Sound SoundOf(const std::string& clip) {
    if (clip == "click") return Sound::Click;
    if (clip == "engine") return Sound::Engine;
    if (clip == "wind") return Sound::Wind;
    return Sound::Tone;
}
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}  // namespace

SdlAudio::SdlAudio(AudioMixer& mixer, Log& log) : mixer_(mixer) {
    // On failure the device stays 0 and no backend is set; Update and the destructor then do
    // nothing.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(std::string("No audio: ") + SDL_GetError() + "; the game plays silent.");
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    // The final 0 allows no changes to the format, so SDL converts if the hardware differs and Mix
    // can count on mono floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        log.Warning(std::string("No audio device: ") + SDL_GetError() + "; the game plays silent.");
        return;
    }
    rate_ = have.freq;
    mixer_.SetBackend([this](const AudioSource& source, const std::string& clip, bool oneShot) {
        SDL_LockAudioDevice(device_);
        auto v = std::make_unique<Voice>();
        v->sound = SoundOf(clip);
        v->source = const_cast<AudioSource*>(&source);
        v->loop = !oneShot && source.loop;
        v->gain = source.mute ? 0.0f : source.volume;
        v->pitch = source.pitch;
        // A source has one looping voice at most; a new Play restarts it.
        if (v->loop)
            std::erase_if(voices_, [&](const auto& old) {
                return old->loop && old->source.Get() == &source;
            });
        voices_.push_back(std::move(v));
        SDL_UnlockAudioDevice(device_);
    });
    // A device opens paused. It is started last, when the rate and the backend are in place.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (!device_) return;
    // The backend captures this object, so it is removed first. Closing the device then ends the
    // callbacks before the voices are destroyed.
    mixer_.SetBackend(nullptr);
    SDL_CloseAudioDevice(device_);
}

void SdlAudio::Update() {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    listener_ = mixer_.listenerVolume();
    // Loops end when their source is gone or has stopped; one-shots are left for Mix to remove.
    std::erase_if(voices_,
                  [](const auto& v) { return v->loop && (!v->source || !v->source->isPlaying()); });
    for (auto& v : voices_)
        if (AudioSource* s = v->source.Get(); s && v->loop) {
            v->gain = s->audibleVolume();
            v->pitch = s->pitch;
        }
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::Callback(void* self, unsigned char* stream, int length) {
    // SDL gives the length in bytes: 4096 bytes are 1024 mono samples.
    static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<float*>(stream),
                                      length / static_cast<int>(sizeof(float)));
}

void SdlAudio::Mix(float* out, int frames) {
    // SDL does not clear the buffer, and the voices are added on top of it.
    std::fill(out, out + frames, 0.0f);
    const double dt = 1.0 / rate_;
    for (auto& v : voices_) {
        for (int i = 0; i < frames; ++i) {
            float s = 0.0f;
            switch (v->sound) {
                case Sound::Click:
                    s = static_cast<float>(std::sin(v->phase) * std::exp(-v->age * 60.0));
                    v->phase += kTwoPi * 1200.0 * v->pitch * dt;
                    break;
                case Sound::Engine: {
                    // A sawtooth from -1 to 1: a phase of pi gives 0.5 * 2 - 1 = 0. The filter
                    // then moves 8% of the way to it per sample, which dulls the edge.
                    const double saw = std::fmod(v->phase / kTwoPi, 1.0) * 2.0 - 1.0;
                    v->filter += 0.08f * (static_cast<float>(saw) - v->filter);
                    s = v->filter * 0.8f;
                    v->phase += kTwoPi * 48.0 * v->pitch * dt;
                    break;
                }
                case Sound::Wind: {
                    noise_ = noise_ * 1664525u + 1013904223u;
                    // The upper 24 bits become -1..1: 4194304 / 8388608 - 1 = -0.5. The
                    // multiplication above wraps, as unsigned arithmetic does.
                    const float white = static_cast<float>(noise_ >> 8) / 8388608.0f - 1.0f;
                    v->filter += 0.02f * (white - v->filter);
                    // The loudness swells between 1.3 and 3.7 about every 9 seconds.
                    s = v->filter * static_cast<float>(2.5 + std::sin(v->age * 0.7) * 1.2);
                    break;
                }
                case Sound::Tone:
                    s = static_cast<float>(std::sin(v->phase) * std::exp(-v->age * 8.0) * 0.5);
                    v->phase += kTwoPi * 660.0 * v->pitch * dt;
                    break;
            }
            out[i] += s * v->gain * listener_ * 0.5f;
            v->age += dt;
        }
    }
    // After a second both decaying sounds have faded: the tone is down to exp(-8), about 0.0003.
    std::erase_if(voices_, [](const auto& v) { return !v->loop && v->age > 1.0; });
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace gf::app
