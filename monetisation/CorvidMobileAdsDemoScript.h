#pragma once

#include <functional>

#include "ads/AdNetworks.h"
#include "core/Component.h"

namespace gf::monetisation {

// The Pixa network's adapter: interstitials, the shared rewarded video and the banner.
class CorvidMobileAdsDemoScript : public Component {
  public:
    static CorvidMobileAdsDemoScript* instance();

    // Each shows its network's ad when one is ready; otherwise it asks for one and makes
    // `whenNoAd`, the next call of the scheduler's chain.
    void ShowInterstitial(const std::function<void()>& whenNoAd = {});
    void ShowRewardBasedVideo(const std::function<void()>& whenNoAd = {});
    void ShowBanner_Top();
    void ShowBanner_TopLeft();
    void ShowBanner_TopRight();
    void ShowBanner_Bottom();
    void ShowBanner_BottomLeft();
    void ShowBanner_BottomRight();
    void ShowBanner_Center();
    // Moves the banner to a place of the screen, then shows it.
    void ShowBannerAt(AdBanner::Anchor anchor);
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();

  protected:
    void Start() override;

  private:
    void RequestRewardBasedVideo();
    void RequestInterstitial();
    void Handle(AdKind kind, const std::string& notice, const std::string& detail);
};

}  // namespace gf::monetisation
