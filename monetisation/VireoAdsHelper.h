#pragma once

#include <functional>
#include <string>

#include "ads/AdNetworks.h"
#include "core/Component.h"
#include "sequences/Sequence.h"

namespace gf::monetisation {

// The Vireo network's adapter: video and rewarded-video zones. A finished ad pays a reward unless
// it was shown for the zone "video". Each helper keeps its own show state; the scheduler uses the
// first one created.
class VireoAdsHelper : public Component {
  public:
    using Callback = std::function<void()>;

    // The live helper, or null when none was created.
    static VireoAdsHelper* instance();

    bool enableTestMode = false;
    bool isNative = false;  // the last show request was for the zone "video"

    // The scheduler's entry: shows the zone's ad when one is ready, otherwise makes `whenNoAd`,
    // the next call of the scheduler's chain (none after "video").
    void ShowAd(const std::string& zoneID, const Callback& whenNoAd = {});
    void ShowAd(const std::string& zoneID, Callback handleFinished, Callback handleSkipped,
                Callback handleFailed, Callback onContinue);
    bool IsReady(const std::string& zoneID = "") const;
    bool isInitialized() const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void HandleShowResult(AdResult result);
    Sequence LogWhenVireoAdsIsInitialized();
    Callback _handleFinished, _handleSkipped, _handleFailed, _onContinue;
};

}  // namespace gf::monetisation
