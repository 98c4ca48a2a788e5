#pragma once

#include <memory>
#include <vector>

#include "core/Ref.h"

namespace gf {
class AudioMixer;
class AudioSource;
class Log;
}  // namespace gf

namespace gf::app {

// Makes the audio sources heard through SDL: generated sounds for the game's clips ("click",
// "engine", "wind"; others a short tone), with each source's volume, pitch and mute and the
// listener volume. Without an audio device it stays silent.
class SdlAudio {
  public:
    SdlAudio(AudioMixer& mixer, Log& log);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Copies the sources' current settings to the voices (call once a frame).
    void Update();
    bool open() const { return device_ != 0; }

    struct Voice;

  private:
    static void Callback(void* self, unsigned char* stream, int length);
    void Mix(float* out, int frames);

    AudioMixer& mixer_;
    unsigned device_ = 0;
    int rate_ = 44100;
    std::vector<std::unique_ptr<Voice>> voices_;
    float listener_ = 1.0f;
    unsigned noise_ = 12345;
};

}  // namespace gf::app
