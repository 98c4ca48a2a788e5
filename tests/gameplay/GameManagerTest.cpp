/*
 * Runs the gameplay scene and checks how GameManager spawns the saved vehicle, settles an attempt,
 * and handles pausing, the exit dialog and leaving the scene. An outcome is provoked by setting
 * missionCondition or failCondition and stepping one frame; the result then shows in the
 * preferences, the time scale and the pending scene load. That pending load matters throughout,
 * because whichever load starts first decides where the player lands and whether a later outcome
 * counts. Fixtures that need a preference or platform before the scene starts override Prepare.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "prefs/SavedPrefs.h"
#include "services/Application.h"
#include "services/FrameClock.h"
#include "services/Log.h"
#include "support/GamePlayFixture.h"
#include "ui/Text.h"
#include "vehicle/FollowCamera.h"
#include "vehicle/VehicleController.h"

namespace gf::test {
namespace {

using gameplay::GameManager;

struct GameManagerTest : GamePlayFixture {};

TEST_F(GameManagerTest, StartsWithTheSavedDefaultVehicleAndTheTopRightBanner) {
    ASSERT_NE(GameManager::Instance(), nullptr);
    ASSERT_NE(gm().player(), nullptr);
    EXPECT_EQ(gm().player()->name(), "player");
    // The mass identifies the vehicle, as it differs for each of the five.
    EXPECT_FLOAT_EQ(gm().player()->GetComponent<VehicleController>()->tuning.mass,
                    1500.0f);  // vehicle 0
    EXPECT_TRUE(ads().bannerVisible());
    EXPECT_EQ(ads().bannerPosition(), monetisation::BannerPosition::TopRight);
    // Exactly one controller in the scene shows that no second vehicle was spawned.
    EXPECT_EQ(engine->scene().FindObjectsOfType<VehicleController>().size(), 1u);
}

// Saved index and the mass of the vehicle expected (the five differ).
struct SavedVehicle : GamePlayFixture, ::testing::WithParamInterface<std::pair<int, float>> {
    // The index is stored before the scene starts, because the spawn reads it at that point.
    void Prepare() override { engine->prefs().SetInt("Vehicle", GetParam().first); }
};

TEST_P(SavedVehicle, SpawnsTheSavedIndexOrVehicleZeroWithAWarning) {
    ASSERT_NE(gm().player(), nullptr);
    EXPECT_FLOAT_EQ(gm().player()->GetComponent<VehicleController>()->tuning.mass,
                    GetParam().second);
    const LogLevel warning = LogLevel::Warning;
    // The warning is expected just for indexes outside 0 to 4. Index 4 must spawn without it,
    // while 5 and -1 fall back to vehicle 0 and must log it.
    EXPECT_EQ(engine->log().Contains("spawning vehicle 0", &warning),
              GetParam().first >= 5 || GetParam().first < 0);
}

INSTANTIATE_TEST_SUITE_P(Indexes, SavedVehicle,
                         ::testing::Values(std::pair{2, 1400.0f}, std::pair{4, 2400.0f},
                                           std::pair{5, 1500.0f}, std::pair{-1, 1500.0f}));

TEST_F(GameManagerTest, SpawnEventCallsSubscribersInOrderWithTheVehicle) {
    std::vector<std::string> calls;
    // The integers are never read; their addresses serve as the keys under which the two callbacks
    // are subscribed and removed.
    int a = 0, b = 0;
    GameManager::OnPLayerSPawned.Subscribe(
        &a, [&](GameObject& p) { calls.push_back("a:" + p.name()); });
    GameManager::OnPLayerSPawned.Subscribe(
        &b, [&](GameObject& p) { calls.push_back("b:" + p.name()); });
    GameManager::OnPLayerSPawned.Invoke(*gm().player());
    GameManager::OnPLayerSPawned.Unsubscribe(&a);
    GameManager::OnPLayerSPawned.Invoke(*gm().player());
    // The event is static and outlasts this test. A callback left behind would refer to the local
    // vector after it is gone.
    GameManager::OnPLayerSPawned.Unsubscribe(&b);
    EXPECT_THAT(calls, ::testing::ElementsAre("a:player", "b:player", "b:player"));
}

TEST_F(GameManagerTest, TheCameraAdoptsTheVehicleAndLeavesTheEventWhenDisabled) {
    auto* camera = engine->scene().Find("MainCamera")->GetComponent<FollowCamera>();
    EXPECT_EQ(camera->playerCar.Get(), gm().player());
    EXPECT_NE(camera->playerRigid.Get(), nullptr);
    EXPECT_NE(camera->fixedCamera.Get(), nullptr);
    EXPECT_FLOAT_EQ(camera->distance, 9.5f);  // the pickup's camera configuration
    // The count is compared with its earlier value, not with a fixed number, so other subscribers
    // in the scene do not matter.
    const std::size_t subscribers = GameManager::OnPLayerSPawned.subscriberCount();
    engine->scene().Find("MainCamera")->SetActive(false);
    EXPECT_EQ(GameManager::OnPLayerSPawned.subscriberCount(), subscribers - 1);
}

TEST_F(GameManagerTest, WinTakesPrecedenceAndIsRecordedOnce) {
    gm().missionCondition = true;
    // Both flags are set before the same frame, so the order in which they are examined decides
    // the outcome.
    gm().failCondition = true;
    engine->Step(kFrame);
    EXPECT_TRUE(gm().IsGame);
    EXPECT_EQ(engine->prefs().GetString("GameOver"), "LevelCompleted");
    EXPECT_EQ(engine->prefs().GetInt("TotalEarning"), 200);
    EXPECT_DOUBLE_EQ(timeScale(), 0.2);
    EXPECT_FALSE(ads().bannerVisible());
    // 7 is a marker. A second recording would replace it with the 200 of a win, or with the 0 of a
    // crash.
    engine->prefs().SetInt("TotalEarning", 7);
    gm().missionCondition = false;
    gm().failCondition = true;
    engine->Step(kFrame);  // the results scene is still loading
    // The check needs the gameplay scene to be still running, otherwise the second outcome would
    // never have been examined.
    ASSERT_EQ(engine->scene().name(), "GamePlay");
    EXPECT_EQ(engine->prefs().GetString("GameOver"), "LevelCompleted");
    EXPECT_EQ(engine->prefs().GetInt("TotalEarning"), 7);
    StepFrames(*engine, 5);
    EXPECT_EQ(engine->scene().name(), "Game Over");
}

TEST_F(GameManagerTest, FailureRecordsACrashWithoutChangingTheTimeScale) {
    gm().failCondition = true;
    engine->Step(kFrame);
    EXPECT_EQ(engine->prefs().GetString("GameOver"), "Crash");
    EXPECT_EQ(engine->prefs().GetInt("TotalEarning"), 0);
    // A win slows the game to 0.2, but a failure leaves it at full speed.
    EXPECT_DOUBLE_EQ(timeScale(), 1.0);
}

TEST_F(GameManagerTest, BackKeyOpensAndClosesTheExitDialog) {
    Back();
    EXPECT_TRUE(gm().isExitOpen());
    EXPECT_TRUE(Active("ExitDialoge"));
    // The exit dialog slows game time almost to a stop without setting it to zero.
    EXPECT_DOUBLE_EQ(timeScale(), 0.001);
    EXPECT_FALSE(ads().bannerVisible());
    Back();
    EXPECT_FALSE(gm().isExitOpen());
    EXPECT_FALSE(Active("ExitDialoge"));
    EXPECT_DOUBLE_EQ(timeScale(), 1.0);
}

TEST_F(GameManagerTest, BackKeyWhilePausedResumesAndAsksForTheBannerTwice) {
    gm().PauseGame();
    EXPECT_DOUBLE_EQ(timeScale(), 0.02);
    EXPECT_TRUE(Active("PausePanel"));
    EXPECT_FALSE(ads().bannerVisible());
    // The count is taken after pausing, so the difference covers just the requests made by the
    // Back key.
    const int shows = ads().bannerShowRequests();
    Back();
    EXPECT_FALSE(gm().isPaused());
    EXPECT_FALSE(Active("PausePanel"));
    EXPECT_DOUBLE_EQ(timeScale(), 1.0);
    EXPECT_EQ(ads().bannerShowRequests(), shows + 2);
    // While paused, the Back key is used up by resuming and does not open the exit dialog as well.
    EXPECT_FALSE(gm().isExitOpen());
}

TEST_F(GameManagerTest, BackKeyStillWorksAfterTheOutcome) {
    gm().missionCondition = true;
    engine->Step(kFrame);
    Back();
    // The win had set 0.2; the dialog replaces it with its own 0.001.
    EXPECT_DOUBLE_EQ(timeScale(), 0.001);
    EXPECT_TRUE(gm().isExitOpen());
}

TEST_F(GameManagerTest, ExitNoClosesTheDialogAndTheGamePlaysOnAtNormalSpeed) {
    Back();
    EXPECT_DOUBLE_EQ(timeScale(), 0.001);
    gm().ExitNo();
    EXPECT_FALSE(Active("ExitDialoge"));
    EXPECT_FALSE(gm().isExitOpen());
    EXPECT_DOUBLE_EQ(timeScale(), 1.0);
    // ExitYes requests the quit even though the dialog was closed by ExitNo just before.
    gm().ExitYes();
    EXPECT_TRUE(engine->application().quitRequested());
}

TEST_F(GameManagerTest, RestartPressedJustAfterAWinLandsOnThePaidResults) {
    engine->prefs().SetInt("Earning", 10);
    gm().missionCondition = true;
    engine->Step(kFrame);
    gm().PauseGame();
    // The win has already begun loading "Game Over", so this request is refused and logged, and
    // the results scene still opens.
    gm().Restart();
    EXPECT_TRUE(
        engine->log().Contains("Scene 'GamePlay' was not loaded: 'Game Over' is still loading"));
    StepFrames(*engine, 8);
    EXPECT_EQ(engine->scene().name(), "Game Over");
    // The results scene pays the 200 of the win on top of the 10 already saved.
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 210);
    EXPECT_DOUBLE_EQ(timeScale(), 1.0);
}

TEST_F(GameManagerTest, AWinAfterRestartWasPressedIsNotRecorded) {
    // The planted value would turn into "LevelCompleted" if the win were recorded after all.
    engine->prefs().SetString("GameOver", "Crash");
    gm().Restart();
    gm().missionCondition = true;
    engine->Step(kFrame);
    EXPECT_EQ(engine->prefs().GetString("GameOver"), "Crash");
    // A recorded win would also have slowed the game to 0.2, so full speed confirms that it was
    // ignored.
    EXPECT_DOUBLE_EQ(timeScale(), 1.0);
    StepFrames(*engine, 8);
    EXPECT_EQ(engine->scene().name(), "GamePlay");
}

struct PhoneOrNot : GamePlayFixture, ::testing::WithParamInterface<RuntimePlatform> {
    void Prepare() override { engine->application().SetPlatform(GetParam()); }
};

TEST_P(PhoneOrNot, RestartAndMenuResetTheTimeScaleOnEveryPlatform) {
    const double expected = 1.0;
    // Pausing first brings the time scale down to 0.02, so the return to 1 can only come from
    // Restart.
    gm().PauseGame();
    gm().Restart();
    EXPECT_TRUE(Active("Loading"));
    EXPECT_DOUBLE_EQ(timeScale(), expected);
    EXPECT_THAT(ads().requests(), ::testing::Contains("Pause_RestartAds"));
    StepFrames(*engine, 8);
    EXPECT_EQ(engine->scene().name(), "GamePlay");
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_FALSE(gm().isPaused());  // a fresh attempt

    // The second half starts from normal speed, whatever the restarted scene left behind.
    engine->time().SetTimeScale(1.0);
    gm().PauseGame();
    gm().Menu();
    EXPECT_EQ(engine->prefs().GetString("GamePlay"), "Game");
    EXPECT_DOUBLE_EQ(timeScale(), expected);
    StepFrames(*engine, 8);
    EXPECT_EQ(engine->scene().name(), "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(Platforms, PhoneOrNot,
                         ::testing::Values(RuntimePlatform::Android, RuntimePlatform::IPhonePlayer,
                                           RuntimePlatform::Desktop));

TEST_F(GameManagerTest, IncreamentEarningAddsToTheCash) {
    engine->prefs().SetInt("Earning", 50);
    gm().IncreamentEarning(25);
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 75);
    engine->prefs().SetInt("Earning", INT32_MAX - 10);
    gm().IncreamentEarning(25);
    // The sum stops at the limit: 10 below the maximum plus 25 would otherwise overflow. The same
    // holds at the lower end, where 10 above the minimum less 25 stays at the minimum.
    EXPECT_EQ(engine->prefs().GetInt("Earning"), INT32_MAX);
    engine->prefs().SetInt("Earning", INT32_MIN + 10);
    gm().IncreamentEarning(-25);
    EXPECT_EQ(engine->prefs().GetInt("Earning"), INT32_MIN);
}

TEST(ClockTextTest, MinutesOrSeconds) {
    // From 60 seconds up the text is minutes and two-digit seconds; below that it is whole seconds
    // padded to two digits. Fractions are cut off, not rounded, so 59.99 gives "59 Sec" and does
    // not turn into a minute.
    const std::pair<double, const char*> cases[] = {
        {90, "1:30"},  {45.5, "45 Sec"}, {60, "1:00"},  {59.99, "59 Sec"},
        {0, "00 Sec"}, {605, "0:05"},    {3, "03 Sec"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(GameManager::ClockText(seconds), text) << seconds;
}

TEST_F(GameManagerTest, TimeControlShowsTheClockAndFailsAtZero) {
    gm().SetLevelTimeRemaining(90.0f);
    gm().TimeControl();
    EXPECT_EQ(engine->scene().Find("timeText")->GetComponent<Text>()->text, "1:30");
    EXPECT_FALSE(gm().failCondition);
    gm().SetLevelTimeRemaining(0.0f);
    gm().TimeControl();
    // TimeControl sets the flag directly, without a frame being stepped. Recording the failure is
    // left to the manager's next update.
    EXPECT_TRUE(gm().failCondition);
}

}  // namespace
}  // namespace gf::test
