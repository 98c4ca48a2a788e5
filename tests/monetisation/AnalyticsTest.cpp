/*
 * Checks the exact event texts that reach the engine's analytics list from the logger, the
 * scheduler and the quit notice. The fixture builds an engine with a single scene holding only the
 * scheduler, and both senders come with it. Making that engine already sends game_start, so the
 * tests skip the first event or read from the end of the list. A separate run walks the real
 * build's scenes to show that start-up work is not repeated.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/SceneManager.h"
#include "monetisation/AdsLoader.h"
#include "monetisation/UAnalytical.h"
#include "scenes/AdScheduler.h"
#include "scenes/BuildScenes.h"
#include "services/Analytics.h"
#include "services/FrameClock.h"
#include "services/Log.h"
#include "support/TestEngine.h"

namespace gf::test {
namespace {

using monetisation::AdsLoader;
using monetisation::UAnalytical;

// Members initialise in the order they are declared, so the engine must stay first: the logger and
// the loader are looked up in the scene it has built.
struct AnalyticsTest : ::testing::Test {
    std::unique_ptr<Engine> engine =
        MakeEngine({{"Ads", [](Scene& s) { scenes::AddAdScheduler(s); }}});
    UAnalytical& logger = *engine->scene().FindObjectOfType<UAnalytical>();
    AdsLoader& ads = *AdsLoader::instance();
    const std::vector<std::string>& events() { return engine->analytics().events(); }
};

TEST_F(AnalyticsTest, GameStartOnCreationAndEventTextsJoinedExactly) {
    ASSERT_FALSE(events().empty());
    EXPECT_EQ(events().front(), "game_start");
    // 3725.5 s is 3600 + 2 * 60 + 5.5, which the events write as 1:2:5: no zero padding, and the
    // fraction is dropped.
    logger.TotalGamePlayTime = 3725.5f;
    logger.MissionResultEventLog(250, true);
    logger.MissionResultEventLog(0, false);
    logger.MissionOrLevelStartedEventLog(7);
    logger.NextFromMissionResultEventLog();
    logger.GameQuitLogEvent();
    logger.ItemPurchaseEventLog("Jeep", 5000);
    EXPECT_THAT(std::vector<std::string>(events().begin() + 1, events().end()),
                ::testing::ElementsAre("MissionComplete_Score:250Mission Status: Successfull",
                                       "MissionComplete_Score:0Mission Status: Failed",
                                       "MissionStarted_MissionNumber:7_GameTime1:2:5",
                                       "NextMissionFromGameOver_GameTime1:2:5",
                                       "GameQuit_GameplayTime: 1:2:5",
                                       "ItemPurchased_Name:Jeep_ItemPrice:5000"));
}

// One run through every scene of the build: the scheduler's object, with its logger and Vireo
// helper, is made once, so the game-start event goes out once and nothing starts twice.
TEST(AnalyticsRunTest, GameStartGoesOutOncePerRun) {
    auto engine = MakeEngine(scenes::BuildScenes());
    // MainMenu and GamePlay come up twice, so returning to a scene is covered as well as entering
    // it.
    for (const char* scene : {"MainMenu", "Vehicle Selection", "Level Selection", "GamePlay",
                              "Game Over", "MainMenu", "GamePlay"}) {
        StepFrames(*engine, 3);
        ASSERT_TRUE(engine->scenes().SwitchNow(scene)) << scene;
    }
    StepFrames(*engine, 3);
    const auto& sent = engine->analytics().events();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "game_start"), 1);
    EXPECT_EQ(engine->log().Count("Vireo Ads is already initialized."), 0u);
    EXPECT_EQ(engine->log().Count("Running precheck for Vireo Ads initialization..."), 1u);
}

TEST_F(AnalyticsTest, TheSchedulerLeavesTheMissionNumberOutAndUsesItsOwnClock) {
    engine->time().SetTimeScale(0.02);
    StepFrames(*engine, 60);  // one real second: 0.02 s of game time on both clocks
    EXPECT_NEAR(logger.TotalGamePlayTime, 0.02f, 0.002f);
    // The 7 is passed here too, yet the scheduler's text has no MissionNumber part, unlike the
    // logger's.
    ads.MissionOrLevelStartedEventLog(7);
    ads.PauseEventLog();
    // Two events were just sent, so this is the one before the last. The 0.02 s played truncates
    // to 0:0:0.
    EXPECT_EQ(events()[events().size() - 2], "MissionStarted_GameTime0:0:0");
    EXPECT_EQ(events().back(), "GamePaused_AtGameTime:0:0:0");
}

TEST_F(AnalyticsTest, QuitSendsTheQuitEventAndNotificationsAreScheduled) {
    engine->NotifyQuit();
    // No frame has been stepped, so the play time is still zero.
    EXPECT_EQ(events().back(), "GameQuit_GameplayTime: 0:0:0");
    logger.SendSimpleNotification("Come back", "The storm is waiting", 30.0);
    ASSERT_EQ(engine->notifications().scheduled().size(), 1u);
    EXPECT_EQ(engine->notifications().scheduled()[0].channel, "Notification_1");
    EXPECT_EQ(engine->notifications().scheduled()[0].title, "Come back");
}

}  // namespace
}  // namespace gf::test
