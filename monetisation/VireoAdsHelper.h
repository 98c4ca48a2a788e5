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
    // The scheduler's next call of its chain when a zone has no ad. Explicit, so that a lambda
    // handed to ShowAd is always a result callback.
    struct NextInChain {
        explicit NextInChain(Callback next = {}) : call(std::move(next)) {}
        Callback call;
    };

    // The live helper, or null when none was created.
    static VireoAdsHelper* instance();

    bool enableTestMode = false;
    bool isNative = false;  // the last show request was for the zone "video"

    // The scheduler's entry: shows the zone's ad when one is ready, otherwise makes `whenNoAd`,
    // the next call of the scheduler's chain (none after "video").
    void ShowAd(const std::string& zoneID, const NextInChain& whenNoAd = NextInChain{});
    // The SDK's default zone, with no callbacks.
    void ShowAd();
    // Callbacks left out are empty.
    void ShowAd(const std::string& zoneID, Callback handleFinished);
    void ShowAd(const std::string& zoneID, Callback handleFinished, Callback handleSkipped);
    void ShowAd(const std::string& zoneID, Callback handleFinished, Callback handleSkipped,
                Callback handleFailed);
    void ShowAd(const std::string& zoneID, Callback handleFinished, Callback handleSkipped,
                Callback handleFailed, Callback onContinue);
    bool IsReady() const { return IsReady(""); }
    bool IsReady(const std::string& zoneID) const;  // "": the default zone
    bool isInitialized() const;
    bool isShowing() const;
    bool isSupported() const;  // the SDK runs on the phone platforms only

  protected:
    void Awake() override;
    void Start() override;

  private:
    void HandleShowResult(AdResult result);
    Sequence LogWhenVireoAdsIsInitialized();
    Callback _handleFinished, _handleSkipped, _handleFailed, _onContinue;
};

}  // namespace gf::monetisation
