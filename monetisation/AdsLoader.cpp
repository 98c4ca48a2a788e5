/*
 * Turns the screens' requests for ads, banner moves and analytics events into calls on the ad
 * adapters and the logger. A placement goes through Place, which picks a network call by the
 * placement's counter; that call hands its adapter the next call of the fallback chain, so one
 * request can walk through several networks. Counters, request list and play time belong to the
 * one scheduler held in liveAdsLoader, which Awake has to set before instance() finds anything.
 * Off a phone the network and banner calls do nothing, but placements are still noted and their
 * counters still move.
 */
#include "monetisation/AdsLoader.h"

#include "ads/AdNetworks.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "monetisation/CorvidMobileAdsDemoScript.h"
#include "monetisation/EventTexts.h"
#include "monetisation/FilesAdsManager.h"
#include "monetisation/LumenController.h"
#include "monetisation/OnRewardedComplete.h"
#include "monetisation/TimeText.h"
#include "monetisation/UAnalytical.h"
#include "monetisation/VireoAdsHelper.h"
#include "prefs/SavedPrefs.h"
#include "progress/PrefKeys.h"
#include "services/Application.h"
#include "services/FrameClock.h"
#include "services/Log.h"
#include "services/RemoteSettings.h"

namespace gf::monetisation {

namespace {
Ref<AdsLoader> liveAdsLoader;

using Call = void (AdsLoader::*)();

// The rotations: the network call each placement makes at each step of its counter, in the
// order of the placements.
struct Rotation {
    const char* name;
    // Set on the two rows whose calls are rewarded videos.
    bool restart;  // writes "IsFreeCash" = "No" first
    std::array<Call, 4> calls;
};
// Place indexes this table with the Placement value, so the rows must keep the enum's order:
// kPauseRestart is 2 and has to find "Pause_RestartAds" in the third row. A row left out would
// still compile and leave null calls at the end.
constexpr std::array<Rotation, AdsLoader::kPlacements> kRotations = {{
    {"MainMenu_Ads",
     false,
     {&AdsLoader::ShowPixa_Onnly, &AdsLoader::ShowLumenInterstitialAd,
      &AdsLoader::ShowLumenInterstitialAd, &AdsLoader::ShowFerriteInterstitial}},
    {"PauseMenuAds",
     false,
     {&AdsLoader::ShowPixa_Onnly, &AdsLoader::ShowLumenInterstitialAd,
      &AdsLoader::ShowFerriteInterstitial, &AdsLoader::ShowVireo_VideoAd}},
    {"Pause_RestartAds",
     true,
     {&AdsLoader::ShowPixa_Rewarded, &AdsLoader::ShowLumenRewarded,
      &AdsLoader::ShowVireo_RewardedVideo, &AdsLoader::ShowFerriteRewarded}},
    {"Pause_HomeAds",
     false,
     {&AdsLoader::ShowPixa_Onnly, &AdsLoader::ShowFerriteInterstitial,
      &AdsLoader::ShowLumenInterstitialAd, &AdsLoader::ShowVireo_VideoAd}},
    {"GameOver_HomeAds",
     false,
     {&AdsLoader::ShowPixa_Onnly, &AdsLoader::ShowLumenInterstitialAd,
      &AdsLoader::ShowFerriteInterstitial, &AdsLoader::ShowVireo_VideoAd}},
    {"GameOver_NextAds",
     false,
     {&AdsLoader::ShowPixa_Onnly, &AdsLoader::ShowVireo_VideoAd,
      &AdsLoader::ShowLumenInterstitialAd, &AdsLoader::ShowFerriteInterstitial}},
    {"GameOver_RestartAds",
     true,
     {&AdsLoader::ShowVireo_RewardedVideo, &AdsLoader::ShowPixa_Rewarded,
      &AdsLoader::ShowFerriteRewarded, &AdsLoader::ShowLumenRewarded}},
}};

// The fallback chains: the network call that follows each one when its network has no ad ready.
// Interstitials run Pixa, Lumen, Ferrite, Vireo's "video"; rewarded videos Pixa, Vireo, Lumen,
// Ferrite. A call entering a chain in the middle goes on from there to its end.
struct FallbackStep {
    Call from;
    Call next;  // null: the end of the chain
};
// GameOver_HomeAds at counter 2 enters at Ferrite: with no ad there it goes on to Vireo's "video"
// and stops, without trying Pixa or Lumen. The links must not form a loop, or a request that finds
// no ad anywhere would go round without end.
constexpr std::array<FallbackStep, 8> kFallbacks = {{
    {&AdsLoader::ShowPixa_Onnly, &AdsLoader::ShowLumenInterstitialAd},
    {&AdsLoader::ShowLumenInterstitialAd, &AdsLoader::ShowFerriteInterstitial},
    {&AdsLoader::ShowFerriteInterstitial, &AdsLoader::ShowVireo_VideoAd},
    {&AdsLoader::ShowVireo_VideoAd, nullptr},
    {&AdsLoader::ShowPixa_Rewarded, &AdsLoader::ShowVireo_RewardedVideo},
    {&AdsLoader::ShowVireo_RewardedVideo, &AdsLoader::ShowLumenRewarded},
    {&AdsLoader::ShowLumenRewarded, &AdsLoader::ShowFerriteRewarded},
    {&AdsLoader::ShowFerriteRewarded, nullptr},
}};

// What an adapter does when its network has no ad: the next call of the chain, or nothing.
std::function<void()> NextAfter(AdsLoader& ads, Call call) {
    // The returned function holds a plain reference to the scheduler, so it may be called only
    // while the scheduler exists.
    for (const FallbackStep& step : kFallbacks)
        if (step.from == call && step.next) return [&ads, next = step.next] { (ads.*next)(); };
    // Reached for the last call of a chain. The empty function means "stop here", and whoever
    // receives it has to test it, since calling an empty std::function throws.
    return {};
}
}  // namespace

AdsLoader* AdsLoader::instance() {
    return liveAdsLoader.Get();
}

AdsLoader* AdsLoader::For(const Component& caller) {
    if (AdsLoader* ads = instance()) return ads;
    caller.engine().log().Error("No ad scheduler in this run: '" + caller.gameObject().name() +
                                "' asked for one. Add an AdsLoader object to the first scene.");
    return nullptr;
}

void AdsLoader::Awake() {
    // The first scheduler lives for the whole run; a copy from entering its scene again goes.
    if (instance() && instance() != this) {
        scene().Destroy(gameObject());
    } else {
        liveAdsLoader = this;
    }
    // Keeps the object through scene changes, so the counters, play time and request list carry
    // on.
    scene().DontDestroyOnLoad(gameObject());
}

// The game-time clock of the run, after every component's frame step.
void AdsLoader::LateUpdate() {
    TotalGamePlayTime += static_cast<float>(engine().time().deltaTime());
}

void AdsLoader::Note(const std::string& request) {
    requests_.push_back(request);
    engine().log().Info("AdsLoader: " + request);
}

void AdsLoader::Start() {
    // Every rotation begins the run at its first call.
    counters_.fill(0);
    engine().application().SetNeverSleep(true);
}

bool AdsLoader::AdsOn() const {
    // Asked again for each placement, not stored here; true is the value to use when the setting
    // is absent.
    return engine().remote().GetBool("AdsStatus", true);
}

bool AdsLoader::OnPhone() const {
    return engine().application().IsPhone();
}

// With PauseMenuAds at counter 1, the call goes to Lumen and the counter becomes 2; at 3 it goes
// to Vireo and the counter returns to 0.
void AdsLoader::Place(Placement placement) {
    const Rotation& rotation = kRotations[static_cast<std::size_t>(placement)];
    // Noted before the remote switch is read, so requests() also lists placements that were
    // refused.
    Note(rotation.name);
    try {
        if (!AdsOn()) return;
        // Overwrites a "Yes" that an earlier FreeCash left under the same key, before the rewarded
        // video is asked for.
        if (rotation.restart) engine().prefs().SetString(progress::keys::kIsFreeCash, "No");
        int& c = counters_[static_cast<std::size_t>(placement)];
        // Keeps the index inside the four calls of the row.
        if (c < 0 || c > 3) return;
        (this->*rotation.calls[static_cast<std::size_t>(c)])();
        // Reached unless the call threw. A chain that ends without an ad is no failure, so the
        // counter moves on then too.
        c = c == 3 ? 0 : c + 1;
    } catch (const std::exception& e) {
        // A missing adapter ends up here, and the screen that asked carries on without an ad.
        engine().log().Info(e.what());
    }
}

void AdsLoader::MainMenu_Ads() {
    Place(kMainMenu);
}
void AdsLoader::PauseMenuAds() {
    Place(kPause);
}
void AdsLoader::Pause_RestartAds() {
    Place(kPauseRestart);
}
void AdsLoader::Pause_HomeAds() {
    Place(kPauseHome);
}
void AdsLoader::GameOver_HomeAds() {
    Place(kGameOverHome);
}
void AdsLoader::GameOver_NextAds() {
    Place(kGameOverNext);
}
void AdsLoader::GameOver_RestartAds() {
    Place(kGameOverRestart);
}

void AdsLoader::FreeCash() {
    Note("FreeCash");
    try {
        // With ads switched off the free cash keys stay untouched.
        if (!AdsOn()) return;
        engine().prefs().SetString(progress::keys::kIsFreeCash, "Yes");
        engine().prefs().SetInt(progress::keys::kFreeCash, 1);
        ShowPixa_Rewarded();  // the offer always starts its search at Pixa
    } catch (const std::exception& e) {
        engine().log().Info(e.what());
    }
}

bool AdsLoader::bannerVisible() const {
    // Banner state lives in the engine's ad networks, where the Pixa adapter writes it; the
    // scheduler keeps no copy.
    return engine().adNetworks().banner.visible;
}
bool AdsLoader::bannerExists() const {
    return engine().adNetworks().banner.exists;
}
BannerPosition AdsLoader::bannerPosition() const {
    return engine().adNetworks().banner.anchor;
}

void AdsLoader::MoveAndShow(BannerPosition position) {
    if (!OnPhone()) return;
    // Counted and noted before the adapter is looked up, so the request shows even when there is
    // none.
    ++bannerShowRequests_;
    Note("ShowBanner");
    if (auto* pixa = PixaForBanner()) pixa->ShowBannerAt(position);
}

// Logs and returns null where Need would throw, because the banner calls have no try block around
// them.
CorvidMobileAdsDemoScript* AdsLoader::PixaForBanner() {
    CorvidMobileAdsDemoScript* pixa = CorvidMobileAdsDemoScript::instance();
    if (!pixa)
        engine().log().Error(
            "The banner needs the Pixa ad adapter, and there is none in this run.");
    return pixa;
}

void AdsLoader::ShowBanner() {
    if (!OnPhone()) return;
    ++bannerShowRequests_;
    Note("ShowBanner");
    // No position is passed, so the banner appears at the anchor it was last given.
    if (auto* pixa = PixaForBanner()) pixa->ShowBanner();
}

void AdsLoader::HideBanner() {
    if (!OnPhone()) return;
    Note("HideBanner");
    if (auto* pixa = PixaForBanner()) pixa->HideBanner();
}

void AdsLoader::DestroyBanners() {
    if (!OnPhone()) return;
    Note("DestroyBanners");
    // Later show requests have no visible effect while the banner is marked as not existing.
    if (auto* pixa = PixaForBanner()) pixa->DestroyBanner();
}

// Each network call hands over to its adapter, which shows a ready ad or falls back along its
// chain. A missing adapter is a failure for the placement's guard.
template <class Adapter>
static Adapter& Need(Adapter* adapter, const char* network) {
    // The throw also passes through a fallback in progress: if Pixa has no ad and the Lumen
    // adapter is missing, it leaves Pixa's ShowInterstitial and reaches Place, which keeps the
    // counter where it was.
    if (!adapter)
        throw std::runtime_error(std::string("No ") + network + " ad adapter in this run.");
    return *adapter;
}

// Without a Vireo helper its zones find no ad, and the chain goes on.
void AdsLoader::ShowVireo(const std::string& zone, const std::function<void()>& whenNoAd) {
    if (VireoAdsHelper* vireo = VireoAdsHelper::instance()) {
        vireo->ShowAd(zone, VireoAdsHelper::NextInChain(whenNoAd));
    } else if (whenNoAd) {
        // The zone may be the last of its chain, and then there is no function to call.
        whenNoAd();
    }
}

// Like the other network calls, it names itself to NextAfter to find its successor. Off a phone it
// returns without falling back, as no network there could show an ad.
void AdsLoader::ShowPixa_Onnly() {
    if (OnPhone())
        Need(CorvidMobileAdsDemoScript::instance(), "Pixa")
            .ShowInterstitial(NextAfter(*this, &AdsLoader::ShowPixa_Onnly));
}
void AdsLoader::ShowLumenInterstitialAd() {
    if (OnPhone())
        Need(LumenController::instance(), "Lumen")
            .ShowInterstitial(NextAfter(*this, &AdsLoader::ShowLumenInterstitialAd));
}
void AdsLoader::ShowFerriteInterstitial() {
    if (OnPhone())
        Need(FilesAdsManager::instance(), "Ferrite")
            .showInterstitialAd(NextAfter(*this, &AdsLoader::ShowFerriteInterstitial));
}
void AdsLoader::ShowVireo_VideoAd() {
    // This ends the interstitial chain, so the function passed on is empty.
    if (OnPhone()) ShowVireo("video", NextAfter(*this, &AdsLoader::ShowVireo_VideoAd));
}
void AdsLoader::ShowPixa_Rewarded() {
    if (OnPhone())
        Need(CorvidMobileAdsDemoScript::instance(), "Pixa")
            .ShowRewardBasedVideo(NextAfter(*this, &AdsLoader::ShowPixa_Rewarded));
}
void AdsLoader::ShowVireo_RewardedVideo() {
    // This one stands second in the rewarded chain; without an ad it goes on to Lumen.
    if (OnPhone())
        ShowVireo("rewardedVideo", NextAfter(*this, &AdsLoader::ShowVireo_RewardedVideo));
}
void AdsLoader::ShowLumenRewarded() {
    if (OnPhone())
        Need(LumenController::instance(), "Lumen")
            .ShowRewardedInterstitial(NextAfter(*this, &AdsLoader::ShowLumenRewarded));
}
void AdsLoader::ShowFerriteRewarded() {
    if (OnPhone())
        Need(FilesAdsManager::instance(), "Ferrite")
            .showRewardedVideoAd(NextAfter(*this, &AdsLoader::ShowFerriteRewarded));
}
void AdsLoader::ShowLumenBannerAd() {
    if (!OnPhone()) return;
    try {
        // Runs outside Place, so it needs its own guard against a missing adapter. It belongs to
        // no chain and has no fallback.
        Need(LumenController::instance(), "Lumen").ShowBanner();
    } catch (const std::exception& e) {
        engine().log().Info(e.what());
    }
}

void AdsLoader::Send(const std::string& text) {
    // The events need the logger the scene gave the scheduler; without it nothing is sent.
    UAnalytical* logger = Analyticals.Get();
    if (!logger) {
        engine().log().Error("AdsLoader has no analytics logger; the event \"" + text +
                             "\" was not sent.");
        return;
    }
    logger->LogEvent(text);
}

std::string AdsLoader::T() const {
    // Stamps an event with the game time summed up to this call, so time that the game clock does
    // not count is left out.
    return ConvertToTime(TotalGamePlayTime);
}

void AdsLoader::GameQuitLogEvent() {
    Send(event_texts::GameQuit(T()));
}
void AdsLoader::OpenGarageEventLog() {
    Send(event_texts::GarageOpened(T()));
}
void AdsLoader::OpenShopEventLog() {
    Send(event_texts::ShopOpened(T()));
}
void AdsLoader::MissionOrLevelStartedEventLog(int) {
    Send(event_texts::MissionStarted(T()));
}
void AdsLoader::MissionResultEventLog(int LevelScore, bool IsMissionSuccessful) {
    // Results and purchases carry their own figures and no play time.
    Send(event_texts::MissionResult(LevelScore, IsMissionSuccessful));
}
void AdsLoader::ItemPurchaseEventLog(const std::string& ItemName, int ItemPrice) {
    Send(event_texts::ItemPurchased(ItemName, ItemPrice));
}
void AdsLoader::PauseEventLog() {
    Send(event_texts::GamePaused(T()));
}
void AdsLoader::BackToMenuFromPauseEventLog() {
    Send(event_texts::BackToMenuFromPause(T()));
}
void AdsLoader::BackToMenuFromMissionResultEventLog() {
    Send(event_texts::BackToMenuFromMission(T()));
}
void AdsLoader::NextFromMissionResultEventLog() {
    Send(event_texts::NextMission(T()));
}
// The scheduler's own notification entry point does nothing; reminders go through the logger.
void AdsLoader::SendSimpleNotification(const std::string&, const std::string&, double) {}

std::string AdsLoader::ConvertToTime(float Seconds) const {
    // The namespace has to be spelled out: the bare name would find this member and call it again
    // without end.
    return monetisation::ConvertToTime(Seconds);
}

}  // namespace gf::monetisation
