#pragma once

#include <functional>
#include <string>

#include "ads/AdNetworks.h"
#include "core/Component.h"

namespace gf::monetisation {

// The Lumen network's adapter: interstitials and rewarded videos; rewards arrive as event texts.
class LumenController : public Component {
  public:
    static LumenController* instance();

    // Each shows a ready ad, or asks for one and makes `whenNoAd`, the next call of the chain.
    void ShowInterstitial(const std::function<void()>& whenNoAd = {});
    void ShowRewardedInterstitial(const std::function<void()>& whenNoAd = {});
    void ShowBanner();
    void Log(const std::string& message);
    void onLumenEventReceived(const std::string& ev);

  protected:
    void Start() override;

  private:
    void ListenToTheSdk(AdNetwork& lumen);
};

}  // namespace gf::monetisation
