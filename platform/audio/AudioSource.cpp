/*
 * Turns play calls into requests to the engine's mixer, dropping them while the source is not
 * running or the clip name is empty.
 */
#include "audio/AudioSource.h"

#include "audio/AudioMixer.h"
#include "engine/Engine.h"

namespace gf {

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || clip.empty()) return;
    playing_ = true;
    engine().audio().NotifyPlay(*this, clip, false);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip) {
    if (!isActiveAndEnabled() || oneShotClip.empty()) return;
    engine().audio().NotifyPlay(*this, oneShotClip, true);
}

}  // namespace gf
