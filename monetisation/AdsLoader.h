#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdBanner.h"
#include "core/Component.h"
#include "core/Ref.h"

namespace gf::monetisation {

class UAnalytical;
class CorvidMobileAdsDemoScript;

// Where the banner sits on the screen.
using BannerPosition = AdBanner::Anchor;

// The one long-lived ad scheduler: every screen asks for ads, moves the banner and reports
// analytics through it. The first one created lives for the whole run; later copies remove their
// own object. Every entry point returns at once and never fails into its caller.
class AdsLoader : public Component {
  public:
    Ref<UAnalytical> Analyticals;  // the logger the event forwarders send through

    // The live scheduler, or null when none was created.
    static AdsLoader* instance();
    // The live scheduler for `caller`; logs an error naming the caller's object when there is none.
    static AdsLoader* For(const Component& caller);

    // Placements.
    void MainMenu_Ads();
    void PauseMenuAds();
    void Pause_RestartAds();
    void Pause_HomeAds();
    void GameOver_HomeAds();
    void GameOver_NextAds();
    void GameOver_RestartAds();
    void FreeCash();

    // Banner.
    void ShowBanner_Top() { MoveAndShow(BannerPosition::Top); }
    void ShowBanner_TopLeft() { MoveAndShow(BannerPosition::TopLeft); }
    void ShowBanner_TopRight() { MoveAndShow(BannerPosition::TopRight); }
    void ShowBanner_Bottom() { MoveAndShow(BannerPosition::Bottom); }
    void ShowBanner_BottomLeft() { MoveAndShow(BannerPosition::BottomLeft); }
    void ShowBanner_BottomRight() { MoveAndShow(BannerPosition::BottomRight); }
    void ShowBanner_Center() { MoveAndShow(BannerPosition::Center); }
    void ShowBanner();
    void HideBanner();
    void DestroyBanners();

    // Network calls.
    void ShowPixa_Onnly();
    void ShowLumenInterstitialAd();
    void ShowFerriteInterstitial();
    void ShowVireo_VideoAd();
    void ShowPixa_Rewarded();
    void ShowVireo_RewardedVideo();
    void ShowLumenRewarded();
    void ShowFerriteRewarded();
    void ShowLumenBannerAd();

    // Analytics forwarders.
    void GameQuitLogEvent();
    void OpenGarageEventLog();
    void OpenShopEventLog();
    void MissionOrLevelStartedEventLog(int MissionNumber);
    void MissionResultEventLog(int LevelScore, bool IsMissionSuccessful);
    void ItemPurchaseEventLog(const std::string& ItemName, int ItemPrice);
    void PauseEventLog();
    void BackToMenuFromPauseEventLog();
    void BackToMenuFromMissionResultEventLog();
    void NextFromMissionResultEventLog();
    void SendSimpleNotification(const std::string& Title, const std::string& Message,
                                double TimeInterval);
    // Seconds as hours, minutes and seconds, "hh:mm:ss".
    std::string ConvertToTime(float Seconds) const;

    // What the scheduler was asked, in order (tests, transcripts).
    const std::vector<std::string>& requests() const { return requests_; }
    enum Placement {
        kMainMenu,
        kPause,
        kPauseRestart,
        kPauseHome,
        kGameOverHome,
        kGameOverNext,
        kGameOverRestart,
        kPlacements
    };
    int counter(Placement p) const { return counters_[static_cast<std::size_t>(p)]; }
    bool bannerVisible() const;
    bool bannerExists() const;
    BannerPosition bannerPosition() const;
    int bannerShowRequests() const { return bannerShowRequests_; }

  protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

  private:
    void Note(const std::string& request);
    void MoveAndShow(BannerPosition position);
    // One placement step: the remote switch, the network call of the counter's rotation step,
    // then the counter moves on; a failure is logged and leaves the counter.
    void Place(Placement placement);
    bool AdsOn() const;
    bool OnPhone() const;
    CorvidMobileAdsDemoScript* PixaForBanner();
    void ShowVireo(const std::string& zone, const std::function<void()>& whenNoAd);
    void Send(const std::string& text);
    std::string T() const;

    std::vector<std::string> requests_;
    int bannerShowRequests_ = 0;
    float TotalGamePlayTime = 0.0f;
    std::array<int, kPlacements> counters_{};
};

}  // namespace gf::monetisation
