/*
 * Checks which ad each placement shows, what happens when networks run dry, and when a rewarded ad
 * pays. A placement picks a network by its counter, and that network's call passes down a chain
 * until one of them has an ad. The tests control stock, ad results, platform and remote settings,
 * then compare the networks' history, the counters and the prefs. Payment hangs on the FreeCash
 * pref: a request sets it to 1, and a completed video pays 100 and puts it back to 0.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdNetworks.h"
#include "monetisation/AdsLoader.h"
#include "monetisation/OnRewardedComplete.h"
#include "prefs/SavedPrefs.h"
#include "scenes/AdScheduler.h"
#include "services/Application.h"
#include "services/Log.h"
#include "services/RemoteSettings.h"
#include "support/TestEngine.h"

namespace gf::test {
namespace {

using monetisation::AdsLoader;
using ::testing::ElementsAre;

// The members depend on their order: making the engine creates the scene with the loader in it,
// and the two references below can be taken only after that.
struct AdSchedulerTest : ::testing::Test {
    std::unique_ptr<Engine> engine =
        MakeEngine({{"Ads", [](Scene& s) { scenes::AddAdScheduler(s); }}});
    AdsLoader& ads = *AdsLoader::instance();
    AdNetworks& networks = engine->adNetworks();

    void SetUp() override { engine->Step(kFrame); }
    // Removes one kind of ad from all four networks. Refill is off as well, or a load asked for
    // during a chain would put the ad back.
    void EmptyAll(AdKind kind) {
        for (const char* n : {"Pixa", "Lumen", "Ferrite", "Vireo"}) {
            networks.Find(n)->SetReady(kind, false);
            networks.Find(n)->SetRefill(false);
        }
    }
    // The ad each call showed with every network stocked: its rotation step's own network.
    std::vector<std::string> Shown(const std::function<void()>& placement, int calls) {
        std::vector<std::string> out;
        for (int i = 0; i < calls; ++i) {
            // The history grows by one entry for a shown ad. Comparing sizes tells a call that
            // showed nothing from one that repeated the ad before it.
            const std::size_t before = networks.history().size();
            placement();
            out.push_back(networks.history().size() > before ? networks.history().back()
                                                             : "nothing");
        }
        return out;
    }
};

TEST_F(AdSchedulerTest, RotationsFollowTheirTablesAndRepeatEveryFourCalls) {
    // Five calls on a table of four: the fifth must show the same as the first.
    EXPECT_THAT(Shown([&] { ads.MainMenu_Ads(); }, 5),
                ElementsAre("Pixa interstitial", "Lumen interstitial", "Lumen interstitial",
                            "Ferrite interstitial", "Pixa interstitial"));
    EXPECT_THAT(Shown([&] { ads.GameOver_NextAds(); }, 4),
                ElementsAre("Pixa interstitial", "Vireo video", "Lumen interstitial",
                            "Ferrite interstitial"));
    EXPECT_THAT(
        Shown([&] { ads.GameOver_RestartAds(); }, 4),
        ElementsAre("Vireo rewarded", "Pixa rewarded", "Ferrite rewarded", "Lumen rewarded"));
    // The counter wraps instead of growing, so after five calls it is back at 1. The other
    // placements called in between have counters of their own.
    EXPECT_EQ(ads.counter(AdsLoader::kMainMenu), 1);
}

TEST_F(AdSchedulerTest, ChainsFallBackToTheNextReadyNetwork) {
    networks.Pixa().SetReady(AdKind::Interstitial, false);
    // Without this the load that Pixa asks for on a miss could fill the gap for later calls.
    networks.Pixa().SetRefill(false);
    networks.Lumen().SetReady(AdKind::Interstitial, false);
    networks.Lumen().SetRefill(false);
    const int pixaLoads = networks.Pixa().loads(AdKind::Interstitial);
    const int lumenLoads = networks.Lumen().loads(AdKind::Interstitial);
    ads.PauseMenuAds();  // step 0: Pixa, then Lumen, then Ferrite
    EXPECT_EQ(networks.history().back(), "Ferrite interstitial");
    EXPECT_EQ(networks.Pixa().loads(AdKind::Interstitial),
              pixaLoads + 1);  // each asked to load one
    EXPECT_EQ(networks.Lumen().loads(AdKind::Interstitial), lumenLoads + 1);
    EXPECT_TRUE(engine->log().Contains("Interstitial is not ready yet"));
    EmptyAll(AdKind::Interstitial);
    // The interstitial chain ends with Vireo's video, so emptying the interstitials alone would
    // still leave an ad to show.
    EmptyAll(AdKind::Video);
    const std::size_t shown = networks.history().size();
    ads.PauseMenuAds();  // nothing anywhere: nothing shown, the counter still moves on
    EXPECT_EQ(networks.history().size(), shown);
    EXPECT_EQ(ads.counter(AdsLoader::kPause), 2);
}

// A call entering a chain in the middle goes on from there to the chain's end, and no further.
TEST_F(AdSchedulerTest, EachNetworkCallWalksItsChainToTheEnd) {
    struct Case {
        std::function<void()> call;
        // The stocked ad lies either further down the chain, and must be found, or before the
        // entry point, and must be left alone.
        const char* onlyStocked;  // "Network kind", the one ad ready anywhere
        const char* shown;
    };
    const std::vector<Case> cases = {
        {[&] { ads.ShowPixa_Onnly(); }, "Vireo video", "Vireo video"},
        {[&] { ads.ShowLumenInterstitialAd(); }, "Ferrite interstitial", "Ferrite interstitial"},
        {[&] { ads.ShowFerriteInterstitial(); }, "Lumen interstitial", "nothing"},
        {[&] { ads.ShowVireo_VideoAd(); }, "Pixa interstitial", "nothing"},
        {[&] { ads.ShowPixa_Rewarded(); }, "Ferrite rewarded", "Ferrite rewarded"},
        {[&] { ads.ShowVireo_RewardedVideo(); }, "Lumen rewarded", "Lumen rewarded"},
        {[&] { ads.ShowLumenRewarded(); }, "Vireo rewarded", "nothing"},
        {[&] { ads.ShowFerriteRewarded(); }, "Pixa rewarded", "nothing"},
    };
    for (const Case& c : cases) {
        // Everything is emptied again for each case, so the ad stocked next is the only one there
        // is.
        for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::Video}) EmptyAll(kind);
        const std::string stocked = c.onlyStocked;
        // "Vireo video" splits at the space into the network "Vireo" and the kind "video".
        const auto space = stocked.find(' ');
        networks.Find(stocked.substr(0, space))
            ->SetReady(*AdKindFromName(stocked.substr(space + 1)), true);
        const std::size_t before = networks.history().size();
        c.call();
        EXPECT_EQ(networks.history().size() > before ? networks.history().back() : "nothing",
                  c.shown)
            << c.onlyStocked;
    }
}

// The remote switch is checked before anything else, so neither a counter moves nor a pref is
// written, however often the placements are called.
TEST_F(AdSchedulerTest, AdsStatusOffDoesNothingAtAll) {
    engine->remote().SetBool("AdsStatus", false);
    for (int i = 0; i < 50; ++i) {
        ads.MainMenu_Ads();
        ads.Pause_RestartAds();
    }
    ads.FreeCash();
    EXPECT_TRUE(networks.history().empty());
    EXPECT_EQ(ads.counter(AdsLoader::kMainMenu), 0);
    // HasKey tells a pref never written from one set to its default, which GetInt or GetString
    // could not.
    EXPECT_FALSE(engine->prefs().HasKey("IsFreeCash"));
    EXPECT_FALSE(engine->prefs().HasKey("FreeCash"));
}

// Unlike the remote switch, the platform is checked late: the counter and the IsFreeCash mark
// change as usual, and only the show is left out.
TEST_F(AdSchedulerTest, OffThePhonesCountersStillAdvanceButNothingShows) {
    engine->application().SetPlatform(RuntimePlatform::Desktop);
    ads.MainMenu_Ads();
    ads.Pause_RestartAds();
    EXPECT_TRUE(networks.history().empty());
    EXPECT_EQ(ads.counter(AdsLoader::kMainMenu), 1);
    EXPECT_EQ(engine->prefs().GetString("IsFreeCash"), "No");
}

TEST_F(AdSchedulerTest, FreeCashPaysOncePerRequest) {
    engine->prefs().SetInt("Earning", 40);
    // The request, the video and the payment all happen within this call, so the prefs can be read
    // without stepping a frame.
    ads.FreeCash();
    EXPECT_EQ(networks.history().back(), "Pixa rewarded");
    EXPECT_EQ(engine->prefs().GetString("IsFreeCash"), "Yes");
    EXPECT_EQ(engine->prefs().GetInt("FreeCash"), 0);
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 140);
    // TotalEarning starts from nothing and gains the same 100, while Earning goes from 40 to 140.
    EXPECT_EQ(engine->prefs().GetInt("TotalEarning"), 100);
    // The first payment has already put FreeCash back to 0, which is what makes a repeated notice
    // harmless.
    monetisation::OnRewardedComplete::instance()->GiveReward();  // a second notice pays nothing
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 140);
    ads.Pause_RestartAds();  // a restart video with nothing pending pays nothing
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 140);
}

TEST_F(AdSchedulerTest, NoRewardedVideoAnywhereTellsOnlyAFreeCashRequest) {
    EmptyAll(AdKind::Rewarded);
    // A restart ad marks IsFreeCash as "No", so an empty stock is passed over silently. FreeCash
    // marks it "Yes", and the player is told.
    ads.Pause_RestartAds();
    EXPECT_TRUE(engine->application().notices().empty());
    ads.FreeCash();
    ASSERT_EQ(engine->application().notices().size(), 1u);
    EXPECT_EQ(engine->application().notices()[0], "Sorry! No Video Available.");
    EXPECT_EQ(engine->prefs().GetInt("FreeCash"), 1);  // still pending
}

TEST_F(AdSchedulerTest, ACompletedFerriteVideoPaysThePendingFreeCashOnce) {
    // With the other three empty, the request has to travel the whole rewarded chain to Ferrite.
    for (const char* n : {"Pixa", "Vireo", "Lumen"}) {
        networks.Find(n)->SetReady(AdKind::Rewarded, false);
        networks.Find(n)->SetRefill(false);
    }
    engine->prefs().SetInt("Earning", 40);
    ads.FreeCash();
    EXPECT_EQ(networks.history().back(), "Ferrite rewarded");
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 140);
    EXPECT_EQ(engine->prefs().GetInt("TotalEarning"), 100);
    EXPECT_EQ(engine->prefs().GetInt("FreeCash"), 0);
    // The misses on the way must not tell the player that no video is available, since one was
    // found in the end.
    EXPECT_TRUE(engine->application().notices().empty());
    ads.Pause_RestartAds();  // another Ferrite video with nothing pending pays nothing
    EXPECT_EQ(networks.history().back(), "Ferrite rewarded");
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 140);
}

TEST_F(AdSchedulerTest, ASkippedVideoPaysNothing) {
    networks.Pixa().SetNextResult(AdResult::Skipped);
    ads.FreeCash();
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 0);
    // The request outlives the skipped video, so a later completed one could still pay it.
    EXPECT_EQ(engine->prefs().GetInt("FreeCash"), 1);
}

TEST_F(AdSchedulerTest, BannerComesBackWhereItWas) {
    ads.ShowBanner_TopRight();
    // Hiding must keep the position, because ShowBanner takes none and brings the banner back to
    // the last one used.
    ads.HideBanner();
    ads.ShowBanner();
    EXPECT_TRUE(ads.bannerVisible());
    EXPECT_EQ(ads.bannerPosition(), monetisation::BannerPosition::TopRight);
    // 3725.5 s is 1 x 3600 + 2 x 60 + 5.5. The fraction is cut off and the parts are not padded
    // with zeros, so 59.9 gives 59 and not a full minute.
    EXPECT_EQ(ads.ConvertToTime(3725.5f), "1:2:5");
    EXPECT_EQ(ads.ConvertToTime(59.9f), "0:0:59");
}

}  // namespace
}  // namespace gf::test
