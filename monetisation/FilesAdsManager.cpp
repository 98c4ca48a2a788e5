/*
 * Connects the game to the Ferrite network. Awake settles which component is the live one;
 * OnEnable and Start compare against that choice, so both need Awake to have run first. OnEnable
 * routes the SDK's notices into Handle, which logs them, records that a banner has loaded,
 * requests the next interstitial and passes rewards on to OnRewardedComplete. The show methods
 * either start an ad or move on to the next call of the caller's chain.
 */
#include "monetisation/FilesAdsManager.h"

#include "ads/AdNetworks.h"
#include "core/Ref.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "monetisation/AdIds.h"
#include "monetisation/OnRewardedComplete.h"
#include "prefs/SavedPrefs.h"
#include "progress/PrefKeys.h"
#include "services/Application.h"
#include "services/Log.h"

namespace gf::monetisation {

namespace {
Ref<FilesAdsManager> liveFilesAdsManager;
constexpr const char* kTag = "FilesAdsManager --> Callback: ";
}  // namespace

FilesAdsManager* FilesAdsManager::instance() {
    return liveFilesAdsManager.Get();
}

void FilesAdsManager::Awake() {
    // A second copy destroys its own object and returns early, so the reference to the first one
    // is left untouched.
    if (instance() && instance() != this) {
        scene().Destroy(gameObject());
        return;
    }
    liveFilesAdsManager = this;
}

void FilesAdsManager::OnEnable() {
    if (instance() != this) return;
    // Marks this component as the owner of the listener. OnDisable checks it, so a rejected copy
    // that is being torn down can't clear the live component's subscription.
    subscribed_ = true;
    engine().adNetworks().Ferrite().SetListener(
        [alive = AliveToken(), this](AdKind kind, const std::string& notice,
                                     const std::string& detail) {
            if (!alive.expired()) Handle(kind, notice, detail);
        });
}

void FilesAdsManager::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    engine().adNetworks().Ferrite().SetListener(nullptr);
}

void FilesAdsManager::OnApplicationPause(bool paused) {
    engine().adNetworks().Ferrite().SetPaused(paused);
}

void FilesAdsManager::Start() {
    if (instance() != this) return;
    AdNetwork& ferrite = engine().adNetworks().Ferrite();
    const AdIds* ids = AdIds::_instance();
    // Without an AdIds object the network is still initialised, with an empty id.
    ferrite.Initialize(ids ? ids->FerriteAdId : "");
    ferrite.Load(AdKind::Banner);
    ferrite.Load(AdKind::Interstitial);
}

void FilesAdsManager::Handle(AdKind kind, const std::string& notice, const std::string& detail) {
    Log& log = engine().log();
    if (kind == AdKind::Banner) {
        if (notice == "loaded") {
            _isBannerAvailable = true;
            log.Info(std::string(kTag) + "BannerAdLoadedEvent()");
        } else if (notice == "failed to load") {
            log.Info("QuillonAdsManager --> Callback: BannerAdLoadFailedEvent() error: " + detail);
        }
        return;
    }
    if (kind == AdKind::Interstitial) {
        if (notice == "loaded") log.Info(std::string(kTag) + "InterstitialAdReadyEvent()");
        if (notice == "failed to load")
            log.Info(std::string(kTag) + "InterstitialAdLoadFailedEvent()");
        if (notice == "opened") {
            log.Info(std::string(kTag) + "InterstitialAdOpenedEvent()");
            log.Info(std::string(kTag) + "InterstitialAdShowSucceededEvent()");
        }
        if (notice == "show failed")
            log.Info(std::string(kTag) + "InterstitialAdShowFailedEvent() error: " + detail);
        // An interstitial is used up once shown, so closing it requests the next one in time for a
        // later showInterstitialAd.
        if (notice == "closed") {
            log.Info(std::string(kTag) + "InterstitialAdClosedEvent()");
            engine().adNetworks().Ferrite().Load(AdKind::Interstitial);
        }
        return;
    }
    if (kind == AdKind::Rewarded) {
        if (notice == "opened") log.Info(std::string(kTag) + "RewardedVideoAdOpenedEvent()");
        if (notice == "started") log.Info(std::string(kTag) + "RewardedVideoAdStartedEvent()");
        if (notice == "availability")
            log.Info(std::string(kTag) +
                     "RewardedVideoAvailabilityChangedEvent() available:" + detail);
        if (notice == "show failed")
            log.Info(std::string(kTag) + "RewardedVideoAdShowFailedEvent() error: " + detail);
        // GiveReward itself checks for a pending free-cash request, so a video watched without one
        // pays nothing.
        if (notice == "reward") {
            log.Info(std::string(kTag) +
                     "RewardedVideoAdRewardedEvent() placement: DefaultRewardedVideo");
            // A completed Ferrite video pays a pending free-cash request as the others do.
            if (auto* granter = OnRewardedComplete::instance()) granter->GiveReward();
        }
        if (notice == "closed") {
            log.Info(std::string(kTag) + "RewardedVideoAdEndedEvent()");
            log.Info(std::string(kTag) + "RewardedVideoAdClosedEvent()");
        }
    }
}

// When Show reports false, a load is requested for a later attempt and the chain moves on at once
// instead of waiting for it. `whenNoAd` is tested because calling an empty std::function throws.
void FilesAdsManager::showInterstitialAd(const std::function<void()>& whenNoAd) {
    AdNetwork& ferrite = engine().adNetworks().Ferrite();
    if (ferrite.Show(AdKind::Interstitial, {})) {
        return;
    }
    ferrite.Load(AdKind::Interstitial);
    if (whenNoAd) whenNoAd();
}

void FilesAdsManager::showRewardedVideoAd(const std::function<void()>& whenNoAd) {
    AdNetwork& ferrite = engine().adNetworks().Ferrite();
    if (ferrite.Show(AdKind::Rewarded, {})) {
        return;
    }
    engine().log().Info("FilesAdsManager --> showRewardedVideoAdQuillon() no rewarded available");
    if (whenNoAd) {
        // The notice appears only at the end of the chain, when no further call was given, and
        // only if the stored free-cash preference is "Yes". Otherwise the lack of a video is
        // merely logged.
        whenNoAd();
    } else if (engine().prefs().GetString(progress::keys::kIsFreeCash) == "Yes") {
        engine().application().ShowNotice("Sorry! No Video Available.");
    }
}

void FilesAdsManager::showBannerAd() {
    // Once a banner has loaded, repeated calls request nothing more.
    if (!_isBannerAvailable) engine().adNetworks().Ferrite().Load(AdKind::Banner);
}

void FilesAdsManager::hideBannerAd() {}

void FilesAdsManager::destroyBannerAd() {
    // Clearing the flag makes the next showBannerAd request a banner again.
    _isBannerAvailable = false;
}

}  // namespace gf::monetisation
