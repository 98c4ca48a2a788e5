#include "monetisation/CorvidMobileAdsDemoScript.h"

#include "core/Ref.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "monetisation/AdIds.h"
#include "monetisation/AdsLoader.h"
#include "monetisation/OnRewardedComplete.h"

namespace gf::monetisation {

namespace {
Ref<CorvidMobileAdsDemoScript> liveInstance;

// The Pixa SDK's notices and the adapter's log texts.
std::string Text(AdKind kind, const std::string& notice, const std::string& detail) {
    const char* object = kind == AdKind::Interstitial ? "Interstitial"
                         : kind == AdKind::Rewarded   ? "RewardBasedVideo"
                                                      : "";
    if (kind == AdKind::Banner) {
        if (notice == "loaded") return "HandleAdLoaded event received";
        if (notice == "failed to load")
            return "HandleFailedToReceiveAd event received with message: " + detail;
        if (notice == "opened") return "HandleAdOpened event received";
        if (notice == "closed") return "HandleAdClosed event received";
        return "HandleAdLeftApplication event received";
    }
    if (notice == "loaded") return std::string("Handle") + object + "Loaded event received";
    if (notice == "failed to load")
        return std::string("Handle") + object +
               "FailedToLoad event received with message: " + detail;
    if (notice == "opened") return std::string("Handle") + object + "Opened event received";
    if (notice == "started") return std::string("Handle") + object + "Started event received";
    if (notice == "reward") {
        const auto space = detail.find(' ');
        return "HandleRewardBasedVideoRewarded event received for " + detail.substr(0, space) +
               " " + (space == std::string::npos ? "" : detail.substr(space + 1));
    }
    if (notice == "closed") return std::string("Handle") + object + "Closed event received";
    return std::string("Handle") + object + "LeftApplication event received";
}
}  // namespace

CorvidMobileAdsDemoScript* CorvidMobileAdsDemoScript::instance() {
    return liveInstance.Get();
}

void CorvidMobileAdsDemoScript::Handle(AdKind kind, const std::string& notice,
                                       const std::string& detail) {
    engine().log().Info(Text(kind, notice, detail));
    if (kind == AdKind::Rewarded && notice == "reward")
        if (auto* granter = OnRewardedComplete::instance()) granter->GiveReward();
}

void CorvidMobileAdsDemoScript::Start() {
    // A copy goes; its steps still run, as the network's own script does.
    if (instance() && instance() != this) {
        scene().Destroy(gameObject());
    } else {
        liveInstance = this;
    }
    AdNetwork& pixa = engine().adNetworks().Pixa();
    // Only the live adapter takes the SDK's notices; a copy's would die with its object.
    if (instance() == this)
        pixa.SetListener([alive = AliveToken(), this](AdKind kind, const std::string& notice,
                                                      const std::string& detail) {
            if (!alive.expired()) Handle(kind, notice, detail);
        });
    // A copy's own banner is never shown; the one the player sees is the live adapter's.
    if (instance() == this) {
        AdBanner& banner = engine().adNetworks().banner;
        banner.exists = true;
        banner.anchor = AdBanner::Anchor::Bottom;
        banner.visible = false;  // hidden until the scheduler shows it
    }
    pixa.Load(AdKind::Banner);
    RequestRewardBasedVideo();
    RequestInterstitial();
}

void CorvidMobileAdsDemoScript::RequestRewardBasedVideo() {
    engine().adNetworks().Pixa().Load(AdKind::Rewarded);
}

void CorvidMobileAdsDemoScript::RequestInterstitial() {
    engine().adNetworks().Pixa().Load(AdKind::Interstitial);
}

void CorvidMobileAdsDemoScript::ShowInterstitial() {
    AdNetwork& pixa = engine().adNetworks().Pixa();
    if (pixa.Show(AdKind::Interstitial, {})) {
        RequestInterstitial();
        return;
    }
    RequestInterstitial();
    if (AdsLoader* ads = AdsLoader::instance()) ads->ShowLumenInterstitialAd();
    engine().log().Info("Interstitial is not ready yet");
}

void CorvidMobileAdsDemoScript::ShowRewardBasedVideo() {
    AdNetwork& pixa = engine().adNetworks().Pixa();
    if (pixa.Show(AdKind::Rewarded, {})) {
        RequestRewardBasedVideo();
        return;
    }
    RequestRewardBasedVideo();
    if (AdsLoader* ads = AdsLoader::instance()) ads->ShowVireo_RewardedVideo();
    engine().log().Info("Reward based video ad is not ready yet");
}

void CorvidMobileAdsDemoScript::ShowBannerAt(AdBanner::Anchor anchor) {
    engine().adNetworks().banner.anchor = anchor;
    ShowBanner();
}

void CorvidMobileAdsDemoScript::ShowBanner_Top() {
    ShowBannerAt(AdBanner::Anchor::Top);
}
void CorvidMobileAdsDemoScript::ShowBanner_TopLeft() {
    ShowBannerAt(AdBanner::Anchor::TopLeft);
}
void CorvidMobileAdsDemoScript::ShowBanner_TopRight() {
    ShowBannerAt(AdBanner::Anchor::TopRight);
}
void CorvidMobileAdsDemoScript::ShowBanner_Bottom() {
    ShowBannerAt(AdBanner::Anchor::Bottom);
}
void CorvidMobileAdsDemoScript::ShowBanner_BottomLeft() {
    ShowBannerAt(AdBanner::Anchor::BottomLeft);
}
void CorvidMobileAdsDemoScript::ShowBanner_BottomRight() {
    ShowBannerAt(AdBanner::Anchor::BottomRight);
}
void CorvidMobileAdsDemoScript::ShowBanner_Center() {
    ShowBannerAt(AdBanner::Anchor::Center);
}

void CorvidMobileAdsDemoScript::ShowBanner() {
    AdBanner& banner = engine().adNetworks().banner;
    if (banner.exists) banner.visible = true;
}

void CorvidMobileAdsDemoScript::HideBanner() {
    engine().adNetworks().banner.visible = false;
}

void CorvidMobileAdsDemoScript::DestroyBanner() {
    AdBanner& banner = engine().adNetworks().banner;
    banner.exists = false;
    banner.visible = false;
}

}  // namespace gf::monetisation
