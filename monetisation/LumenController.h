#pragma once

#include <string>

#include "core/Component.h"

namespace gf::monetisation {

// The Lumen network's adapter: interstitials and rewarded videos; rewards arrive as event texts.
class LumenController : public Component {
  public:
    static LumenController* instance();

    void ShowInterstitial();
    void ShowRewardedInterstitial();
    void ShowBanner();
    void Log(const std::string& message);
    void onLumenEventReceived(const std::string& ev);

  protected:
    void Start() override;
};

}  // namespace gf::monetisation
