#pragma once

#include <string>

#include "core/Component.h"

namespace gf {

// A sound emitter. Silent while muted, disabled or on an inactive object; stops when disabled.
class AudioSource : public Component {
  public:
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop() { playing_ = false; }
    // Plays a clip once on top of whatever plays.
    void PlayOneShot(const std::string& oneShotClip);
    bool isPlaying() const { return playing_ && isActiveAndEnabled(); }
    // What a listener hears of this source now (0 when muted), before the listener volume.
    float audibleVolume() const { return mute || !isPlaying() ? 0.0f : volume; }

  protected:
    void OnEnable() override;
    void OnDisable() override { playing_ = false; }

  private:
    bool playing_ = false;
};

}  // namespace gf
