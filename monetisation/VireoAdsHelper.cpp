/*
 * Runs Vireo ads from initialisation to payment. Start checks the platform, the network's state
 * and the game id before initialising, then a coroutine logs how long that took. The ShowAd
 * overloads with a zone and callbacks lead to the longest one, which stores the callbacks and
 * starts the ad; HandleShowResult later calls the matching one and pays for a finished ad. Only
 * one set of callbacks is held, so each new request replaces the last.
 */
#include "monetisation/VireoAdsHelper.h"

#include <cstdio>

#include "ads/AdNetworks.h"
#include "core/Ref.h"
#include "engine/Engine.h"
#include "monetisation/AdIds.h"
#include "monetisation/OnRewardedComplete.h"
#include "services/Application.h"
#include "services/FrameClock.h"
#include "services/Log.h"

namespace gf::monetisation {

namespace {
Ref<VireoAdsHelper> liveVireoAdsHelper;

// Any zone other than "video" counts as rewarded, including the empty default zone.
AdKind KindOf(const std::string& zone) {
    return zone == "video" ? AdKind::Video : AdKind::Rewarded;
}
}  // namespace

VireoAdsHelper* VireoAdsHelper::instance() {
    return liveVireoAdsHelper.Get();
}

// It lives on the ad scheduler's object: the first stays, a copy goes with its object.
void VireoAdsHelper::Awake() {
    if (!instance()) liveVireoAdsHelper = this;
}

void VireoAdsHelper::Start() {
    Log& log = engine().log();
    log.Info("Running precheck for Vireo Ads initialization...");
    const AdIds* ids = AdIds::_instance();
    // A missing AdIds object gives an empty id, which the check further down turns into an error
    // and no initialisation.
    const std::string gameId = ids ? ids->VireoAdId : "";
    if (!isSupported()) {
        log.Warning("Vireo Ads is not supported on the current runtime platform.");
        return;
    }
    AdNetwork& vireo = engine().adNetworks().Vireo();
    if (vireo.initialized()) {
        log.Warning("Vireo Ads is already initialized.");
        return;
    }
    if (gameId.empty()) {
        log.Error(
            "The game ID value is not set. A valid game ID is required to initialize Vireo Ads.");
        return;
    }
    vireo.Initialize(gameId);
    StartCoroutine(LogWhenVireoAdsIsInitialized());
}

// Polls about every 0.1 seconds until the network reports ready. The wait comes before the first
// check, so even an immediate start is logged with at least one wait; readiness after 0.25 seconds
// is noticed around the third poll.
Sequence VireoAdsHelper::LogWhenVireoAdsIsInitialized() {
    const double began = engine().time().time();
    do {
        co_await Wait(0.1);
    } while (!isInitialized());
    char line[96];
    std::snprintf(line, sizeof line, "Vireo Ads was initialized in %.1f seconds.",
                  engine().time().time() - began);
    engine().log().Info(line);
}

bool VireoAdsHelper::isInitialized() const {
    return engine().adNetworks().Vireo().initialized();
}

bool VireoAdsHelper::isShowing() const {
    return engine().adNetworks().Vireo().showing();
}

bool VireoAdsHelper::isSupported() const {
    return engine().application().IsPhone();
}

bool VireoAdsHelper::IsReady(const std::string& zoneID) const {
    return engine().adNetworks().Vireo().IsReady(KindOf(zoneID));
}

void VireoAdsHelper::ShowAd(const std::string& zoneID, const NextInChain& whenNoAd) {
    try {
        // Recorded before the ad starts, because HandleShowResult reads it to decide whether a
        // finished ad pays.
        isNative = zoneID == "video";
        if (IsReady(zoneID)) {
            // Four empty callbacks select the longest overload and also clear whatever an earlier
            // request left behind.
            ShowAd(zoneID, {}, {}, {}, {});
        } else if (whenNoAd.call) {
            whenNoAd.call();
        }
    } catch (const std::exception& e) {
        engine().log().Info(e.what());
    }
}

void VireoAdsHelper::ShowAd() {
    ShowAd("", {}, {}, {}, {});
}

void VireoAdsHelper::ShowAd(const std::string& zoneID, Callback handleFinished) {
    ShowAd(zoneID, std::move(handleFinished), {}, {}, {});
}

void VireoAdsHelper::ShowAd(const std::string& zoneID, Callback handleFinished,
                            Callback handleSkipped) {
    ShowAd(zoneID, std::move(handleFinished), std::move(handleSkipped), {}, {});
}

void VireoAdsHelper::ShowAd(const std::string& zoneID, Callback handleFinished,
                            Callback handleSkipped, Callback handleFailed) {
    ShowAd(zoneID, std::move(handleFinished), std::move(handleSkipped), std::move(handleFailed),
           {});
}

// The callbacks are stored before the readiness check. If the zone isn't ready, only a warning is
// logged and none of them is called, not even `onContinue`.
void VireoAdsHelper::ShowAd(const std::string& zoneID, Callback handleFinished,
                            Callback handleSkipped, Callback handleFailed, Callback onContinue) {
    _handleFinished = std::move(handleFinished);
    _handleSkipped = std::move(handleSkipped);
    _handleFailed = std::move(handleFailed);
    _onContinue = std::move(onContinue);
    if (IsReady(zoneID)) {
        engine().log().Info("Showing ad now...");
        // The result arrives later, perhaps after this helper is gone, so the token is checked
        // before `this` is used.
        engine().adNetworks().Vireo().Show(KindOf(zoneID),
                                           [alive = AliveToken(), this](AdResult result) {
                                               if (!alive.expired()) HandleShowResult(result);
                                           });
    } else {
        engine().log().Warning("Unable to show ad. The ad placement zone " +
                               (zoneID.empty() ? std::string("default") : zoneID) +
                               " is not ready.");
    }
}

// Failed and skipped ads call their own callback and pay nothing; only a finished one can reach
// GiveReward.
void VireoAdsHelper::HandleShowResult(AdResult result) {
    Log& log = engine().log();
    switch (result) {
        case AdResult::Failed:
            log.Error("The ad failed to be shown.");
            if (_handleFailed) _handleFailed();
            break;
        case AdResult::Skipped:
            log.Warning("The ad was skipped before reaching the end.");
            if (_handleSkipped) _handleSkipped();
            break;
        case AdResult::Finished:
            log.Info("The ad was successfully shown.");
            if (_handleFinished) _handleFinished();
            if (isNative) {
                isNative = false;  // a "video" ad never pays
            } else if (auto* granter = OnRewardedComplete::instance()) {
                granter->GiveReward();
            }
            break;
    }
    // Runs after any of the three outcomes, once the specific callback and any payment are done.
    if (_onContinue) _onContinue();
}

}  // namespace gf::monetisation
