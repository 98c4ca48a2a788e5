/*
 * Steps the splash scene frame by frame to check when it opens the main menu and what happens if
 * that scene is absent.
 */
#include <gtest/gtest.h>

#include "scenes/BuildScenes.h"
#include "services/FrameClock.h"
#include "services/Log.h"
#include "support/TestEngine.h"

namespace gf::test {
namespace {

TEST(SplashTest, OpensTheMainMenuAfterThreeSecondsOfGameTime) {
    auto engine = MakeEngine(scenes::BuildScenes());
    ASSERT_EQ(engine->scene().name(), "Splash");
    engine->time().SetTimeScale(0.5);  // game time, so 6 s of real time
    // 359 frames of 1/60 s at half speed make about 2.99 s of game time; two more pass 3 s.
    StepFrames(*engine, 359);
    EXPECT_EQ(engine->scene().name(), "Splash");
    StepFrames(*engine, 2);
    EXPECT_EQ(engine->scene().name(), "MainMenu");
}

TEST(SplashTest, WithoutAMainMenuTheSplashStaysAndLogsTheMissingScene) {
    auto engine = MakeEngine({scenes::BuildScenes().front()});
    StepFrames(*engine, 200);
    EXPECT_EQ(engine->scene().name(), "Splash");
    // One entry after 200 frames means the failed load is not retried.
    EXPECT_EQ(engine->log().Count("'MainMenu'"), 1u);
}

}  // namespace
}  // namespace gf::test
