/*
 * Connects the scheduler to the Pixa SDK and keeps the banner's state. Start makes one adapter
 * live, initialises the network, attaches the listener and then asks for the first ads. Each later
 * show request uses up a ready ad and asks for its successor, or asks again and hands over to the
 * scheduler's fallback. Notices from the SDK come back through Handle, which logs them and passes
 * an earned reward to the granter. The banner is a record shared through the engine, so a change
 * made here is what the scheduler's banner read-outs report.
 */
#include "monetisation/CorvidMobileAdsDemoScript.h"

#include "ads/AdNetworks.h"
#include "core/Ref.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "monetisation/AdIds.h"
#include "monetisation/OnRewardedComplete.h"
#include "services/Log.h"

namespace gf::monetisation {

namespace {
Ref<CorvidMobileAdsDemoScript> liveCorvidMobileAdsDemoScript;

// The Pixa SDK's notices and their handlers' log texts; a text ending in ": " or "for " is
// followed by the notice's detail (failure message, reward amount and type).
struct NoticeText {
    // Kind and notice together form the key, because "loaded" or "closed" occurs under several
    // kinds.
    AdKind kind;
    const char* notice;
    const char* text;
};
constexpr NoticeText kNoticeTexts[] = {
    {AdKind::Banner, "loaded", "HandleAdLoaded event received"},
    {AdKind::Banner, "failed to load", "HandleFailedToReceiveAd event received with message: "},
    {AdKind::Banner, "opened", "HandleAdOpened event received"},
    {AdKind::Banner, "closed", "HandleAdClosed event received"},
    {AdKind::Banner, "left application", "HandleAdLeftApplication event received"},
    {AdKind::Interstitial, "loaded", "HandleInterstitialLoaded event received"},
    {AdKind::Interstitial, "failed to load",
     "HandleInterstitialFailedToLoad event received with message: "},
    {AdKind::Interstitial, "opened", "HandleInterstitialOpened event received"},
    {AdKind::Interstitial, "closed", "HandleInterstitialClosed event received"},
    {AdKind::Interstitial, "left application", "HandleInterstitialLeftApplication event received"},
    {AdKind::Rewarded, "loaded", "HandleRewardBasedVideoLoaded event received"},
    {AdKind::Rewarded, "failed to load",
     "HandleRewardBasedVideoFailedToLoad event received with message: "},
    {AdKind::Rewarded, "opened", "HandleRewardBasedVideoOpened event received"},
    {AdKind::Rewarded, "started", "HandleRewardBasedVideoStarted event received"},
    {AdKind::Rewarded, "reward", "HandleRewardBasedVideoRewarded event received for "},
    {AdKind::Rewarded, "closed", "HandleRewardBasedVideoClosed event received"},
    {AdKind::Rewarded, "left application", "HandleRewardBasedVideoLeftApplication event received"},
};

// The result points into the static table, so it stays valid and nobody has to free it; null means
// there is no such row.
const NoticeText* FindText(AdKind kind, const std::string& notice) {
    for (const NoticeText& t : kNoticeTexts)
        if (t.kind == kind && notice == t.notice) return &t;
    return nullptr;
}

std::string LineOf(const NoticeText& t, const std::string& detail) {
    const std::string text = t.text;
    // The trailing space is the marker: "reward" with detail "10 coins" gives "...event received
    // for 10 coins", while "loaded" drops its detail. A table text must not be empty, or back()
    // has no character to read.
    const bool takesDetail = text.back() == ' ';
    return takesDetail ? text + detail : text;
}
}  // namespace

CorvidMobileAdsDemoScript* CorvidMobileAdsDemoScript::instance() {
    return liveCorvidMobileAdsDemoScript.Get();
}

void CorvidMobileAdsDemoScript::Handle(AdKind kind, const std::string& notice,
                                       const std::string& detail) {
    const NoticeText* text = FindText(kind, notice);
    // A notice the table does not know is reported and dropped, so a new one needs a row before it
    // is handled.
    if (!text) {
        engine().log().Warning("Pixa adapter: no handler for the " + AdKindName(kind) +
                               " notice \"" + notice + "\"" +
                               (detail.empty() ? "" : " (" + detail + ")") + ".");
        return;
    }
    engine().log().Info(LineOf(*text, detail));
    // The reward hangs on this notice and not on "closed", so closing a video does not grant
    // anything by itself. Without a live granter the notice is only logged.
    if (kind == AdKind::Rewarded && notice == "reward")
        if (auto* granter = OnRewardedComplete::instance()) granter->GiveReward();
}

void CorvidMobileAdsDemoScript::Start() {
    // A copy goes; its steps still run, as the network's own script does.
    if (instance() && instance() != this) {
        scene().Destroy(gameObject());
    } else {
        // Has to come before the checks below, which compare instance() with this object to decide
        // who listens and who owns the banner.
        liveCorvidMobileAdsDemoScript = this;
    }
    AdNetwork& pixa = engine().adNetworks().Pixa();
    const AdIds* ids = AdIds::_instance();
    // The id is read just once, so AdIds must be filled before this Start runs.
    pixa.Initialize(ids ? ids->PixaAppId : "");
    // Only the live adapter takes the SDK's notices; a copy's would die with its object.
    if (instance() == this)
        pixa.SetListener([alive = AliveToken(), this](AdKind kind, const std::string& notice,
                                                      const std::string& detail) {
            // The network can still hold this listener after the adapter is destroyed; the token
            // is tested before `this` is used.
            if (!alive.expired()) Handle(kind, notice, detail);
        });
    // A copy's own banner is never shown; the one the player sees is the live adapter's.
    if (instance() == this) {
        AdBanner& banner = engine().adNetworks().banner;
        // ShowBanner has an effect only once this is set.
        banner.exists = true;
        banner.anchor = AdBanner::Anchor::Bottom;
        banner.visible = false;  // hidden until the scheduler shows it
    }
    // The loads follow SetListener, so a notice raised during a load already finds its handler.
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

void CorvidMobileAdsDemoScript::ShowInterstitial(const std::function<void()>& whenNoAd) {
    AdNetwork& pixa = engine().adNetworks().Pixa();
    if (pixa.Show(AdKind::Interstitial, {})) {
        // The shown ad is used up, so the next one is requested at once.
        RequestInterstitial();
        return;
    }
    // Requested before the fallback runs, so Pixa can have an ad for a later turn even if a later
    // network in the chain throws. The log line below is written after the chain returns and so
    // follows the fallback's own entries.
    RequestInterstitial();
    if (whenNoAd) whenNoAd();
    engine().log().Info("Interstitial is not ready yet");
}

void CorvidMobileAdsDemoScript::ShowRewardBasedVideo(const std::function<void()>& whenNoAd) {
    AdNetwork& pixa = engine().adNetworks().Pixa();
    if (pixa.Show(AdKind::Rewarded, {})) {
        RequestRewardBasedVideo();
        return;
    }
    // Same order as for interstitials, but the fallback given here leads along the rewarded chain.
    RequestRewardBasedVideo();
    if (whenNoAd) whenNoAd();
    engine().log().Info("Reward based video ad is not ready yet");
}

void CorvidMobileAdsDemoScript::ShowBannerAt(AdBanner::Anchor anchor) {
    // The anchor is stored even while no banner exists; only the showing depends on that.
    engine().adNetworks().banner.anchor = anchor;
    ShowBanner();
}

// The place shortcuts act on the banner directly, without the scheduler's phone check, request
// count or log entry.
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
    // Existence and anchor stay, so ShowBanner brings the banner back to the same place.
    engine().adNetworks().banner.visible = false;
}

void CorvidMobileAdsDemoScript::DestroyBanner() {
    AdBanner& banner = engine().adNetworks().banner;
    // Clearing this makes ShowBanner do nothing until an adapter's Start sets it again.
    banner.exists = false;
    banner.visible = false;
}

}  // namespace gf::monetisation
