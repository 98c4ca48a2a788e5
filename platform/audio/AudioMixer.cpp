/*
 * Clamps the listener volume to 0..1 and counts play requests per clip name, passing each on to
 * the backend when one is set.
 */
#include "audio/AudioMixer.h"

#include <algorithm>

namespace gf {

void AudioMixer::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::NotifyPlay(const AudioSource& source, const std::string& clip, bool oneShot) {
    ++plays_[clip];
    if (backend_) backend_(source, clip, oneShot);
}

int AudioMixer::playCount(const std::string& clip) const {
    auto it = plays_.find(clip);
    return it == plays_.end() ? 0 : it->second;
}

}  // namespace gf
