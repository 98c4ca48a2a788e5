/*
 * Runs the four ad network adapters against simulated networks and checks three results of each
 * call: the log line, the ad that was shown, and the money written to the prefs. A test sets what
 * a network has in stock and how its next ad ends, calls the loader or an adapter, then reads the
 * network's history and the log. Money moves only when the FreeCash pref holds a pending request,
 * so tests about payment set it to 1 first. The last test builds an engine without two of the
 * keys, to see the chains pass those networks by.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ads/AdNetworks.h"
#include "engine/EngineConfig.h"
#include "engine/SceneManager.h"
#include "monetisation/AdsLoader.h"
#include "monetisation/CorvidMobileAdsDemoScript.h"
#include "monetisation/FilesAdsManager.h"
#include "monetisation/LumenController.h"
#include "monetisation/VireoAdsHelper.h"
#include "prefs/SavedPrefs.h"
#include "scenes/AdScheduler.h"
#include "services/Application.h"
#include "services/BuildSettings.h"
#include "services/Log.h"
#include "support/TestEngine.h"

namespace gf::test {
namespace {

using namespace monetisation;

// The engine comes first because networks is a reference taken from it, and members are
// initialised in the order they are declared. SetUp steps one frame so that the adapters have
// started before a test body runs.
struct AdAdaptersTest : ::testing::Test {
    std::unique_ptr<Engine> engine =
        MakeEngine({{"Ads", [](Scene& s) { scenes::AddAdScheduler(s); }}});
    AdNetworks& networks = engine->adNetworks();
    void SetUp() override { engine->Step(kFrame); }
    // Takes the ad away and also stops refilling, so that a load asked for later ends in "No
    // fill". Refill is switched off for the whole network, not just for kind k.
    void Empty(AdNetwork& n, AdKind k) {
        n.SetReady(k, false);
        n.SetRefill(false);
    }
    // Gives the first line that contains the text, or the number of lines if there is none, which
    // is past every real index.
    std::size_t IndexOf(const std::string& text) {
        const auto& lines = engine->log().Lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(text) != std::string::npos) return i;
        return lines.size();
    }
};

TEST_F(AdAdaptersTest, PixaInterstitialNotReadyReloadsAsksLumenThenLogs) {
    Empty(networks.Pixa(), AdKind::Interstitial);
    // Load counts are compared with a value taken just before the call, because loads may already
    // have been made at start-up.
    const int loads = networks.Pixa().loads(AdKind::Interstitial);
    AdsLoader::instance()->ShowPixa_Onnly();
    EXPECT_EQ(networks.Pixa().loads(AdKind::Interstitial), loads + 1);
    EXPECT_EQ(networks.history().back(), "Lumen interstitial");
    // The fallback runs before the "not ready" line is written, so the ad shown in Pixa's place is
    // logged first.
    EXPECT_LT(IndexOf("Showing interstitial ad"), IndexOf("Interstitial is not ready yet"));
    EXPECT_TRUE(engine->log().Contains(
        "HandleInterstitialFailedToLoad event received with message: No fill"));
}

// Every Pixa notice has its own line; one without a handler is a warning that names it.
TEST_F(AdAdaptersTest, PixaNoticesEachHaveTheirOwnLineAndUnknownOnesAreNamedWarnings) {
    struct Case {
        const char* name;
        std::function<void()> action;
        const char* line;
        LogLevel level;
    };
    AdNetwork& pixa = networks.Pixa();
    const std::vector<Case> cases = {
        {"rewarded loaded", [&] { pixa.Load(AdKind::Rewarded); },
         "HandleRewardBasedVideoLoaded event received", LogLevel::Info},
        {"banner loaded", [&] { pixa.Load(AdKind::Banner); }, "HandleAdLoaded event received",
         LogLevel::Info},
        {"interstitial closed", [&] { AdsLoader::instance()->ShowPixa_Onnly(); },
         "HandleInterstitialClosed event received", LogLevel::Info},
        {"failed interstitial show",
         [&] {
             pixa.SetNextResult(AdResult::Failed);
             AdsLoader::instance()->ShowPixa_Onnly();
             // The result is put back to Finished so that the failure does not carry over into
             // later shows.
             pixa.SetNextResult(AdResult::Finished);
         },
         "Pixa adapter: no handler for the interstitial notice \"show failed\" (Ad could not be "
         "played).",
         LogLevel::Warning},
        {"rewarded videos running out", [&] { Empty(pixa, AdKind::Rewarded); },
         "Pixa adapter: no handler for the rewarded notice \"availability\" (False).",
         LogLevel::Warning},
    };
    for (const Case& c : cases) {
        engine->log().Clear();
        c.action();
        // Passing the level makes the match stricter: the right text logged at another level does
        // not count.
        EXPECT_TRUE(engine->log().Contains(c.line, &c.level)) << c.name;
        EXPECT_FALSE(engine->log().Contains("LeftApplication event received")) << c.name;
    }
}

TEST_F(AdAdaptersTest, AShownPixaVideoRequestsTheNextAndPaysAPendingRequest) {
    // A pending request written straight into the prefs, without the ad that AdsLoader::FreeCash
    // would start.
    engine->prefs().SetInt("FreeCash", 1);
    const int loads = networks.Pixa().loads(AdKind::Rewarded);
    AdsLoader::instance()->ShowPixa_Rewarded();
    EXPECT_EQ(networks.Pixa().loads(AdKind::Rewarded), loads + 1);
    EXPECT_TRUE(
        engine->log().Contains("HandleRewardBasedVideoRewarded event received for 10 Coins"));
    // The payment is a fixed 100. The 10 coins named in the notice do not set the amount.
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 100);
}

TEST_F(AdAdaptersTest, VireoVideoZoneNeverPaysAndRewardedZonePaysOnceWhenFinished) {
    VireoAdsHelper& vireo = *VireoAdsHelper::instance();
    Empty(networks.Vireo(), AdKind::Video);
    vireo.ShowAd("video");
    // isNative goes up when the "video" zone is asked for with nothing ready, and down again once
    // that zone has shown an ad.
    EXPECT_TRUE(vireo.isNative);
    networks.Vireo().SetReady(AdKind::Video, true);
    engine->prefs().SetInt("FreeCash", 1);
    vireo.ShowAd("video");  // finished, but a "video" ad
    EXPECT_FALSE(vireo.isNative);
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 0);
    // The request is still pending after the unpaid video, so a skipped rewarded ad is tried next,
    // and it must leave the request pending too.
    networks.Vireo().SetNextResult(AdResult::Skipped);
    vireo.ShowAd("rewardedVideo");
    EXPECT_TRUE(engine->log().Contains("The ad was skipped before reaching the end."));
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 0);
    networks.Vireo().SetNextResult(AdResult::Finished);
    networks.Vireo().SetReady(AdKind::Rewarded, true);  // the skipped one was not replaced
    vireo.ShowAd("rewardedVideo");
    EXPECT_EQ(networks.history().back(), "Vireo rewarded");
    // Two finished ads, the plain video and the last rewarded one. The skipped ad has its own
    // line.
    EXPECT_EQ(engine->log().Count("The ad was successfully shown."), 2u);
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 100);
}

// A helper's show state is its own: a second helper (as on a copy of the scheduler's object)
// neither shares nor changes the live one's.
TEST_F(AdAdaptersTest, EachVireoHelperKeepsItsOwnShowState) {
    VireoAdsHelper& live = *VireoAdsHelper::instance();
    GameObject& other = engine->scene().CreateObject("OtherVireo");
    VireoAdsHelper& second = other.AddComponent<VireoAdsHelper>();
    // The second helper starts in this frame and finds the network already initialised. It must
    // not take over as the instance.
    engine->Step(kFrame);
    EXPECT_EQ(VireoAdsHelper::instance(), &live);
    EXPECT_TRUE(engine->log().Contains("Vireo Ads is already initialized."));
    Empty(networks.Vireo(), AdKind::Video);
    AdsLoader::instance()->ShowVireo_VideoAd();  // nothing ready: the live helper notes the zone
    EXPECT_TRUE(live.isNative);
    EXPECT_FALSE(second.isNative);
    // A show on the second helper must neither raise its own flag nor clear the one just raised on
    // the live helper.
    second.ShowAd("rewardedVideo", VireoAdsHelper::NextInChain([] {}));
    EXPECT_FALSE(second.isNative);
    EXPECT_TRUE(live.isNative);
}

// The bindable overloads pass empty callbacks for the ones left out, and the properties answer
// as the SDK does.
TEST_F(AdAdaptersTest, VireoOverloadsCallTheCallbacksTheyAreGiven) {
    VireoAdsHelper& vireo = *VireoAdsHelper::instance();
    EXPECT_TRUE(vireo.isSupported());
    EXPECT_TRUE(vireo.isInitialized());
    EXPECT_FALSE(vireo.isShowing());
    EXPECT_TRUE(vireo.IsReady());
    std::vector<std::string> calls;
    bool showingInCallback = false;
    vireo.ShowAd("rewardedVideo", [&] {
        calls.push_back("finished");
        // Read from inside the callback, because only there can it be seen whether the ad already
        // counts as closed.
        showingInCallback = vireo.isShowing();
    });
    EXPECT_EQ(calls, std::vector<std::string>{"finished"});
    EXPECT_FALSE(showingInCallback);  // the result is told once the ad has closed
    // The same zone is used with one, two and then three callbacks. Each result should reach its
    // own callback and no other, which leaves exactly three entries in calls.
    networks.Vireo().SetNextResult(AdResult::Skipped);
    vireo.ShowAd(
        "rewardedVideo", [&] { calls.push_back("finished"); }, [&] { calls.push_back("skipped"); });
    networks.Vireo().SetNextResult(AdResult::Failed);
    // The skipped ad leaves no new one behind, so the stock is filled by hand for the failing
    // show.
    networks.Vireo().SetReady(AdKind::Rewarded, true);
    vireo.ShowAd(
        "rewardedVideo", [&] { calls.push_back("finished"); }, [&] { calls.push_back("skipped"); },
        [&] { calls.push_back("failed"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"finished", "skipped", "failed"}));
    Empty(networks.Vireo(), AdKind::Rewarded);
    vireo.ShowAd();  // the default zone, nothing ready
    EXPECT_TRUE(
        engine->log().Contains("Unable to show ad. The ad placement zone default is not ready."));
}

TEST_F(AdAdaptersTest, LumenRewardEventsPayOnlyWithAConnection) {
    LumenController& lumen = *LumenController::instance();
    engine->prefs().SetInt("FreeCash", 1);
    engine->application().SetInternetReachability(NetworkReachability::NotReachable);
    // The event is one string split by bars: its name, an amount and a currency. Without a
    // connection it is dropped, and the request stays pending for the later event.
    lumen.onLumenEventReceived("REWARDAPPROVEDINFO|10|Coins");
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 0);
    engine->application().SetInternetReachability(
        NetworkReachability::ReachableViaLocalAreaNetwork);
    lumen.onLumenEventReceived("REWARDAPPROVEDINFO|x|Coins");  // not a number: nothing
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 0);
    const int loads = networks.Lumen().loads(AdKind::Rewarded);
    lumen.onLumenEventReceived("REWARDAPPROVEDINFO|10|Coins");
    EXPECT_TRUE(engine->log().Contains("Rewarded 10 Coins"));
    // The 10 is only logged; the request pays its usual 100. The rewarded ad is also replaced by
    // one new load.
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 100);
    EXPECT_EQ(networks.Lumen().loads(AdKind::Rewarded), loads + 1);
}

TEST_F(AdAdaptersTest, FerriteListensOnlyWhileEnabledAndItsEmptyInventoryTellsOnlyFreeCash) {
    FilesAdsManager& ferrite = *FilesAdsManager::instance();
    EXPECT_TRUE(ferrite.subscribed());
    ferrite.SetEnabled(false);
    EXPECT_FALSE(ferrite.subscribed());
    const std::size_t before = engine->log().Count("InterstitialAdReadyEvent");
    // With the adapter disabled the network still loads, but nobody hears of it, so the log count
    // stays the same.
    networks.Ferrite().Load(AdKind::Interstitial);
    EXPECT_EQ(engine->log().Count("InterstitialAdReadyEvent"), before);
    ferrite.SetEnabled(true);
    networks.Ferrite().Load(AdKind::Interstitial);
    // Exactly one more line: enabling again subscribes once, where a doubled subscription would
    // log the event twice.
    EXPECT_EQ(engine->log().Count("InterstitialAdReadyEvent"), before + 1);

    Empty(networks.Ferrite(), AdKind::Rewarded);
    EXPECT_TRUE(engine->log().Contains(
        "FilesAdsManager --> Callback: RewardedVideoAvailabilityChangedEvent() available:False"));
    // Anything other than a free cash request should fail quietly. With "No" here the empty stock
    // is logged, but the player gets no notice.
    engine->prefs().SetString("IsFreeCash", "No");
    ferrite.showRewardedVideoAd();
    EXPECT_TRUE(engine->log().Contains(
        "FilesAdsManager --> showRewardedVideoAdQuillon() no rewarded available"));
    EXPECT_TRUE(engine->application().notices().empty());

    networks.Ferrite().SetNextResult(AdResult::Failed);
    ferrite.showInterstitialAd();
    EXPECT_TRUE(engine->log().Contains(
        "FilesAdsManager --> Callback: InterstitialAdShowFailedEvent() error: "));
    // A failed show must not be reported as opened, and this is the only interstitial shown in the
    // test.
    EXPECT_EQ(engine->log().Count("InterstitialAdOpenedEvent"), 0u);
}

TEST_F(AdAdaptersTest, ASecondSchedulerObjectLeavesTheShownBannerAndTheLiveAdapters) {
    CorvidMobileAdsDemoScript* pixa = CorvidMobileAdsDemoScript::instance();
    // Shows a banner in a corner first, so that a copy which reset the banner or its position
    // would be noticed.
    pixa->ShowBanner_TopRight();
    scenes::BuildAdSchedulerObject(engine->scene());  // a copy of the scheduler's object
    engine->Step(kFrame);
    engine->Step(kFrame);
    EXPECT_EQ(CorvidMobileAdsDemoScript::instance(), pixa);
    EXPECT_TRUE(networks.banner.visible);
    EXPECT_EQ(networks.banner.anchor, AdBanner::Anchor::TopRight);
    engine->prefs().SetInt("FreeCash", 1);
    AdsLoader::instance()->ShowPixa_Rewarded();  // the live adapter still hears the reward
    // One line, not two: had the copy subscribed as well, the same reward would be heard twice.
    EXPECT_EQ(engine->log().Count("HandleRewardBasedVideoRewarded event received"), 1u);
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 100);
}

TEST_F(AdAdaptersTest, LumenCreditsTheDemoUserAndFerriteHearsTheAppPause) {
    EXPECT_EQ(networks.Lumen().userId(), "demo_user");
    engine->NotifyPause(true);
    EXPECT_TRUE(networks.Ferrite().paused());
    engine->NotifyPause(false);
    EXPECT_FALSE(networks.Ferrite().paused());
}

// Without a Vireo game id or a Lumen key the game plays on: those adapters log their error at
// start-up, their shows find no ad, and the chains go on to the other networks.
TEST(AdAdaptersWithoutKeysTest, TheOtherNetworksTakeOver) {
    // The engine is built by hand because the config must be changed before the engine is made.
    EngineConfig config;
    config.settings.adIds.VireoAdId.clear();
    config.settings.lumenSdkKey = Secret();
    Engine engine(config);
    engine.scenes().SetBuildList({{"Ads", [](Scene& s) { scenes::AddAdScheduler(s); }}});
    engine.scenes().SwitchNow(0);
    engine.Step(kFrame);
    const LogLevel error = LogLevel::Error;
    EXPECT_TRUE(engine.log().Contains("The game ID value is not set.", &error));
    EXPECT_TRUE(engine.log().Contains("The Lumen SDK key is not set.", &error));
    AdsLoader& ads = *AdsLoader::instance();
    // A reference to the growing history, so back() and size() give the latest state after each
    // show.
    const auto& shown = engine.adNetworks().history();
    ads.ShowLumenInterstitialAd();
    EXPECT_EQ(shown.back(), "Ferrite interstitial");
    ads.ShowVireo_RewardedVideo();
    // Rewarded ads go from Vireo to Lumen to Ferrite. The first two have no key, so the third one
    // shows.
    EXPECT_EQ(shown.back(), "Ferrite rewarded");
    const std::size_t before = shown.size();
    ads.ShowVireo_VideoAd();  // the end of the interstitial chain: nothing
    EXPECT_EQ(shown.size(), before);
    EXPECT_EQ(engine.adNetworks().Lumen().shown(AdKind::Rewarded), 0);
    EXPECT_EQ(engine.adNetworks().Vireo().shown(AdKind::Rewarded), 0);
    ads.MainMenu_Ads();  // Pixa still shows its own
    EXPECT_EQ(shown.back(), "Pixa interstitial");
}

}  // namespace
}  // namespace gf::test
