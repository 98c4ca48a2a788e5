#pragma once

#include <functional>
#include <map>
#include <string>

namespace gf {

class AudioSource;

// The global listener volume and the record of what was played. A desktop backend may listen to
// play requests to make them audible; headless runs only count them.
class AudioMixer {
  public:
    using Backend =
        std::function<void(const AudioSource& source, const std::string& clip, bool oneShot)>;

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);

    void SetBackend(Backend backend) { backend_ = std::move(backend); }
    void NotifyPlay(const AudioSource& source, const std::string& clip, bool oneShot);
    int playCount(const std::string& clip) const;

  private:
    float listenerVolume_ = 1.0f;
    Backend backend_;
    std::map<std::string, int> plays_;
};

}  // namespace gf
