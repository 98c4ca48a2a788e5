#include "monetisation/AdsLoader.h"

#include "core/Scene.h"
#include "engine/Engine.h"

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
        engine().application().SetNeverSleep(true);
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

void AdsLoader::MainMenu_Ads() {
    Note("MainMenu_Ads");
}
void AdsLoader::PauseMenuAds() {
    Note("PauseMenuAds");
}
void AdsLoader::Pause_RestartAds() {
    Note("Pause_RestartAds");
}
void AdsLoader::Pause_HomeAds() {
    Note("Pause_HomeAds");
}
void AdsLoader::GameOver_HomeAds() {
    Note("GameOver_HomeAds");
}
void AdsLoader::GameOver_NextAds() {
    Note("GameOver_NextAds");
}
void AdsLoader::GameOver_RestartAds() {
    Note("GameOver_RestartAds");
}
void AdsLoader::FreeCash() {
    Note("FreeCash");
}

void AdsLoader::MoveAndShow(BannerPosition position) {
    bannerPosition_ = position;
    ShowBanner();
}

void AdsLoader::ShowBanner() {
    ++bannerShowRequests_;
    Note("ShowBanner");
    if (bannerExists_) bannerVisible_ = true;
}

void AdsLoader::HideBanner() {
    Note("HideBanner");
    bannerVisible_ = false;
}

void AdsLoader::DestroyBanners() {
    Note("DestroyBanners");
    bannerExists_ = false;
    bannerVisible_ = false;
}

void AdsLoader::ShowPixa_Onnly() {
    Note("ShowPixa_Onnly");
}
void AdsLoader::ShowLumenInterstitialAd() {
    Note("ShowLumenInterstitialAd");
}
void AdsLoader::ShowFerriteInterstitial() {
    Note("ShowFerriteInterstitial");
}
void AdsLoader::ShowVireo_VideoAd() {
    Note("ShowVireo_VideoAd");
}
void AdsLoader::ShowPixa_Rewarded() {
    Note("ShowPixa_Rewarded");
}
void AdsLoader::ShowVireo_RewardedVideo() {
    Note("ShowVireo_RewardedVideo");
}
void AdsLoader::ShowLumenRewarded() {
    Note("ShowLumenRewarded");
}
void AdsLoader::ShowFerriteRewarded() {
    Note("ShowFerriteRewarded");
}
void AdsLoader::ShowLumenBannerAd() {
    Note("ShowLumenBannerAd");
}

void AdsLoader::GameQuitLogEvent() {
    Note("GameQuitLogEvent");
}
void AdsLoader::OpenGarageEventLog() {
    Note("OpenGarageEventLog");
}
void AdsLoader::OpenShopEventLog() {
    Note("OpenShopEventLog");
}
void AdsLoader::MissionOrLevelStartedEventLog(int MissionNumber) {
    Note("MissionOrLevelStartedEventLog " + std::to_string(MissionNumber));
}
void AdsLoader::MissionResultEventLog(int LevelScore, bool IsMissionSuccessful) {
    Note("MissionResultEventLog " + std::to_string(LevelScore) +
         (IsMissionSuccessful ? " true" : " false"));
}
void AdsLoader::ItemPurchaseEventLog(const std::string& ItemName, int ItemPrice) {
    Note("ItemPurchaseEventLog " + ItemName + " " + std::to_string(ItemPrice));
}
void AdsLoader::PauseEventLog() {
    Note("PauseEventLog");
}
void AdsLoader::BackToMenuFromPauseEventLog() {
    Note("BackToMenuFromPauseEventLog");
}
void AdsLoader::BackToMenuFromMissionResultEventLog() {
    Note("BackToMenuFromMissionResultEventLog");
}
void AdsLoader::NextFromMissionResultEventLog() {
    Note("NextFromMissionResultEventLog");
}
// The scheduler's own notification entry point does nothing; reminders go through the logger.
void AdsLoader::SendSimpleNotification(const std::string&, const std::string&, double) {}

std::string AdsLoader::ConvertToTime(float Seconds) const {
    const int h = static_cast<int>(Seconds / 3600.0f);
    const float r = Seconds - static_cast<float>(h) * 3600.0f;
    const int m = static_cast<int>(r / 60.0f);
    const int s = static_cast<int>(r - static_cast<float>(m) * 60.0f);
    return std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
}

}  // namespace gf::monetisation
