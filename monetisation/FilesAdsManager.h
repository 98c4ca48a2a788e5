#pragma once

#include <functional>

#include "ads/AdNetworks.h"
#include "core/Component.h"

namespace gf::monetisation {

// The Ferrite network's adapter: interstitials, rewarded videos (a completed one pays a pending
// free-cash request) and a banner; subscribed to its SDK's notices while enabled.
class FilesAdsManager : public Component {
  public:
    static FilesAdsManager* instance();
    bool _isBannerAvailable = false;

    // Each shows a ready ad, or makes `whenNoAd`, the next call of the chain; at the end of the
    // rewarded chain a free-cash request tells the player there is no video.
    void showInterstitialAd(const std::function<void()>& whenNoAd = {});
    void showRewardedVideoAd(const std::function<void()>& whenNoAd = {});
    void showBannerAd();
    void hideBannerAd();
    void destroyBannerAd();
    bool subscribed() const { return subscribed_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void Start() override;

  private:
    void Handle(AdKind kind, const std::string& notice, const std::string& detail);
    bool subscribed_ = false;
};

}  // namespace gf::monetisation
