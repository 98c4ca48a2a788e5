#include "monetisation/AdsLoader.h"

#include "core/Scene.h"
#include "engine/Engine.h"
#include "monetisation/OnRewardedComplete.h"
#include "monetisation/TimeText.h"
#include "monetisation/UAnalytical.h"

namespace gf::monetisation {

namespace {
Ref<AdsLoader> liveInstance;
}

AdsLoader* AdsLoader::instance() {
    return liveInstance.Get();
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
        liveInstance = this;
    }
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
    counters_.fill(0);
    engine().application().SetNeverSleep(true);
}

bool AdsLoader::AdsOn() const {
    return engine().remote().GetBool("AdsStatus", true);
}

bool AdsLoader::OnPhone() const {
    return engine().application().IsPhone();
}

void AdsLoader::Place(Placement placement, const char* name,
                      const std::array<NetworkCall, 4>& rotation, bool restart) {
    Note(name);
    try {
        if (!AdsOn()) return;
        if (restart) engine().prefs().SetString("IsFreeCash", "No");
        int& c = counters_[static_cast<std::size_t>(placement)];
        if (c < 0 || c > 3) return;
        (this->*rotation[static_cast<std::size_t>(c)])();
        c = c == 3 ? 0 : c + 1;
    } catch (const std::exception& e) {
        engine().log().Info(e.what());
    }
}

void AdsLoader::MainMenu_Ads() {
    Place(kMainMenu, "MainMenu_Ads",
          {&AdsLoader::ShowPixa_Onnly, &AdsLoader::ShowLumenInterstitialAd,
           &AdsLoader::ShowLumenInterstitialAd, &AdsLoader::ShowFerriteInterstitial},
          false);
}
void AdsLoader::PauseMenuAds() {
    Place(kPause, "PauseMenuAds",
          {&AdsLoader::ShowPixa_Onnly, &AdsLoader::ShowLumenInterstitialAd,
           &AdsLoader::ShowFerriteInterstitial, &AdsLoader::ShowVireo_VideoAd},
          false);
}
void AdsLoader::Pause_HomeAds() {
    Place(kPauseHome, "Pause_HomeAds",
          {&AdsLoader::ShowPixa_Onnly, &AdsLoader::ShowFerriteInterstitial,
           &AdsLoader::ShowLumenInterstitialAd, &AdsLoader::ShowVireo_VideoAd},
          false);
}
void AdsLoader::GameOver_HomeAds() {
    Place(kGameOverHome, "GameOver_HomeAds",
          {&AdsLoader::ShowPixa_Onnly, &AdsLoader::ShowLumenInterstitialAd,
           &AdsLoader::ShowFerriteInterstitial, &AdsLoader::ShowVireo_VideoAd},
          false);
}
void AdsLoader::GameOver_NextAds() {
    Place(kGameOverNext, "GameOver_NextAds",
          {&AdsLoader::ShowPixa_Onnly, &AdsLoader::ShowVireo_VideoAd,
           &AdsLoader::ShowLumenInterstitialAd, &AdsLoader::ShowFerriteInterstitial},
          false);
}
void AdsLoader::Pause_RestartAds() {
    Place(kPauseRestart, "Pause_RestartAds",
          {&AdsLoader::ShowPixa_Rewarded, &AdsLoader::ShowLumenRewarded,
           &AdsLoader::ShowVireo_RewardedVideo, &AdsLoader::ShowFerriteRewarded},
          true);
}
void AdsLoader::GameOver_RestartAds() {
    Place(kGameOverRestart, "GameOver_RestartAds",
          {&AdsLoader::ShowVireo_RewardedVideo, &AdsLoader::ShowPixa_Rewarded,
           &AdsLoader::ShowFerriteRewarded, &AdsLoader::ShowLumenRewarded},
          true);
}

void AdsLoader::FreeCash() {
    Note("FreeCash");
    try {
        if (!AdsOn()) return;
        engine().prefs().SetString("IsFreeCash", "Yes");
        engine().prefs().SetInt("FreeCash", 1);
        ShowPixa_Rewarded();  // the offer always starts its search at Pixa
    } catch (const std::exception& e) {
        engine().log().Info(e.what());
    }
}

bool AdsLoader::bannerVisible() const {
    return engine().adNetworks().banner.visible;
}
bool AdsLoader::bannerExists() const {
    return engine().adNetworks().banner.exists;
}
BannerPosition AdsLoader::bannerPosition() const {
    return static_cast<BannerPosition>(engine().adNetworks().banner.anchor);
}

void AdsLoader::MoveAndShow(BannerPosition position) {
    if (!OnPhone()) return;
    engine().adNetworks().banner.anchor = static_cast<AdBanner::Anchor>(position);
    ShowBanner();
}

void AdsLoader::ShowBanner() {
    if (!OnPhone()) return;
    ++bannerShowRequests_;
    Note("ShowBanner");
    AdBanner& banner = engine().adNetworks().banner;
    if (banner.exists) banner.visible = true;
}

void AdsLoader::HideBanner() {
    if (!OnPhone()) return;
    Note("HideBanner");
    engine().adNetworks().banner.visible = false;
}

void AdsLoader::DestroyBanners() {
    if (!OnPhone()) return;
    Note("DestroyBanners");
    engine().adNetworks().banner = {false, false, engine().adNetworks().banner.anchor};
}

void AdsLoader::Offer(AdNetwork& network, AdKind kind, NetworkCall next,
                      const std::function<void(AdResult)>& done) {
    if (network.Show(kind, done)) {
        engine().adNetworks().Record(network, kind, engine().time().unscaledTime());
        return;
    }
    network.Load(kind);
    if (next) (this->*next)();
}

void AdsLoader::Reward(const char* network, AdResult result) {
    if (result != AdResult::Finished) return;
    engine().log().Info(std::string(network) + " rewarded video completed");
    if (auto* granter = OnRewardedComplete::instance()) granter->GiveReward();
}

void AdsLoader::ShowPixa_Onnly() {
    if (OnPhone())
        Offer(engine().adNetworks().Pixa(), AdKind::Interstitial,
              &AdsLoader::ShowLumenInterstitialAd);
}
void AdsLoader::ShowLumenInterstitialAd() {
    if (OnPhone())
        Offer(engine().adNetworks().Lumen(), AdKind::Interstitial,
              &AdsLoader::ShowFerriteInterstitial);
}
void AdsLoader::ShowFerriteInterstitial() {
    if (OnPhone())
        Offer(engine().adNetworks().Ferrite(), AdKind::Interstitial, &AdsLoader::ShowVireo_VideoAd);
}
void AdsLoader::ShowVireo_VideoAd() {
    if (OnPhone()) Offer(engine().adNetworks().Vireo(), AdKind::Video, nullptr);  // never rewarded
}
void AdsLoader::ShowPixa_Rewarded() {
    if (OnPhone())
        Offer(engine().adNetworks().Pixa(), AdKind::Rewarded, &AdsLoader::ShowVireo_RewardedVideo,
              [this](AdResult r) { Reward("Pixa", r); });
}
void AdsLoader::ShowVireo_RewardedVideo() {
    if (OnPhone())
        Offer(engine().adNetworks().Vireo(), AdKind::Rewarded, &AdsLoader::ShowLumenRewarded,
              [this](AdResult r) { Reward("Vireo", r); });
}
void AdsLoader::ShowLumenRewarded() {
    if (!OnPhone()) return;
    Offer(
        engine().adNetworks().Lumen(), AdKind::Rewarded, &AdsLoader::ShowFerriteRewarded,
        [this](AdResult r) {
            // Lumen's reward event only counts with a connection.
            if (engine().application().internetReachability() != NetworkReachability::NotReachable)
                Reward("Lumen", r);
        });
}
void AdsLoader::ShowFerriteRewarded() {
    if (!OnPhone()) return;
    AdNetwork& ferrite = engine().adNetworks().Ferrite();
    // Ferrite's reward notice is only logged.
    const bool shown = ferrite.Show(AdKind::Rewarded, [this](AdResult r) {
        if (r == AdResult::Finished) engine().log().Info("Ferrite rewarded video completed");
    });
    if (shown) {
        engine().adNetworks().Record(ferrite, AdKind::Rewarded, engine().time().unscaledTime());
        return;
    }
    ferrite.Load(AdKind::Rewarded);
    engine().log().Info("No rewarded video available");
    if (engine().prefs().GetString("IsFreeCash") == "Yes")
        engine().application().ShowNotice("Sorry! No Video Available.");
}
void AdsLoader::ShowLumenBannerAd() {
    if (OnPhone()) Note("ShowLumenBannerAd");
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
    return ConvertToTime(TotalGamePlayTime);
}

void AdsLoader::GameQuitLogEvent() {
    Send("GameQuit_GameplayTime: " + T());
}
void AdsLoader::OpenGarageEventLog() {
    Send("GarageOpened_GamePlayTime:" + T());
}
void AdsLoader::OpenShopEventLog() {
    Send("ShopOpened_GameTime:" + T());
}
// The scheduler's version leaves the mission number out of the text.
void AdsLoader::MissionOrLevelStartedEventLog(int) {
    Send("MissionStarted_GameTime" + T());
}
void AdsLoader::MissionResultEventLog(int LevelScore, bool IsMissionSuccessful) {
    Send("MissionComplete_Score:" + std::to_string(LevelScore) +
         "Mission Status:" + (IsMissionSuccessful ? " Successfull" : " Failed"));
}
void AdsLoader::ItemPurchaseEventLog(const std::string& ItemName, int ItemPrice) {
    Send("ItemPurchased_Name:" + ItemName + "_ItemPrice:" + std::to_string(ItemPrice));
}
void AdsLoader::PauseEventLog() {
    Send("GamePaused_AtGameTime:" + T());
}
void AdsLoader::BackToMenuFromPauseEventLog() {
    Send("BackToMenuFromPause_GameTime:" + T());
}
void AdsLoader::BackToMenuFromMissionResultEventLog() {
    Send("BackToMenuFromMission_GameTime:" + T());
}
void AdsLoader::NextFromMissionResultEventLog() {
    Send("NextMissionFromGameOver_GameTime" + T());
}
// The scheduler's own notification entry point does nothing; reminders go through the logger.
void AdsLoader::SendSimpleNotification(const std::string&, const std::string&, double) {}

std::string AdsLoader::ConvertToTime(float Seconds) const {
    return monetisation::ConvertToTime(Seconds);
}

}  // namespace gf::monetisation
