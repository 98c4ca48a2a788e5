#pragma once

#include <functional>
#include <string>

#include "ads/AdNetworks.h"
#include "core/Component.h"
#include "sequences/Sequence.h"

namespace gf::monetisation {

// The Vireo network's adapter: video and rewarded-video zones; its show operation and state are
// class-wide. A finished ad pays a reward unless it was shown for the zone "video".
class VireoAdsHelper : public Component {
  public:
    using Callback = std::function<void()>;

    bool enableTestMode = false;
    static bool isNative;

    // The scheduler's entry: shows the zone's ad when one is ready, otherwise makes `whenNoAd`,
    // the next call of the scheduler's chain (none after "video").
    static void ShowAd(const std::string& zoneID, const std::function<void()>& whenNoAd = {});
    static void ShowAd(const std::string& zoneID, Callback handleFinished, Callback handleSkipped,
                       Callback handleFailed, Callback onContinue);
    static bool IsReady(const std::string& zoneID = "");
    static bool isInitialized();

  protected:
    void Start() override;

  private:
    static void HandleShowResult(AdResult result);
    Sequence LogWhenVireoAdsIsInitialized();
    static Callback _handleFinished, _handleSkipped, _handleFailed, _onContinue;
};

}  // namespace gf::monetisation
