#pragma once

#include "core/Component.h"

namespace gf::monetisation {

// The Pixa network's adapter: interstitials, the shared rewarded video and the banner.
class CorvidMobileAdsDemoScript : public Component {
  public:
    static CorvidMobileAdsDemoScript* instance();

    void ShowInterstitial();
    void ShowRewardBasedVideo();
    void ShowBanner_Top();
    void ShowBanner_TopLeft();
    void ShowBanner_TopRight();
    void ShowBanner_Bottom();
    void ShowBanner_BottomLeft();
    void ShowBanner_BottomRight();
    void ShowBanner_Center();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();

  protected:
    void Start() override;

  private:
    void RequestRewardBasedVideo();
    void RequestInterstitial();
    void Handle(int kind, const std::string& notice, const std::string& detail);
    void Place(int anchor);
};

}  // namespace gf::monetisation
