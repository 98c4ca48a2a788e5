#pragma once

#include <string>

#include "core/Component.h"

namespace gf::monetisation {

// The identifiers the ad networks issued to the game, from the build's settings.
class AdIds : public Component {
  public:
    static AdIds* _instance();

    std::string PixaAppId, PixaBannerId, PixaInterstitialId, PixaRewardedVideoId, VireoAdId,
        FerriteAdId;

  protected:
    void Awake() override;
};

}  // namespace gf::monetisation
