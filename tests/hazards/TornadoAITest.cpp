/*
 * Follows the tornado through a level: settings applied at load, the danger counter while the
 * vehicle is inside, the win, the reset on leaving, and what happens to a vehicle in the core or
 * already destroyed. The tests set up a level, load it, place the vehicle at a chosen distance and
 * step frames of a sixtieth of a second. The counter gains about 0.2 per second inside, which is
 * where the times and bounds below come from. Only the counter text test runs without a level.
 */
#include <gtest/gtest.h>

#include "prefs/SavedPrefs.h"
#include "services/FrameClock.h"
#include "services/Log.h"
#include "support/HazardFixture.h"

namespace gf::test {
namespace {

using hazards::TornadoAI;

struct TornadoAITest : HazardFixture {};

// The counter is cut down, not rounded, so 2.99 reads 2. The threshold drops needless decimals:
// 12.0 reads 12 but 2.5 stays 2.5.
TEST(CounterTextTest, WholeCounterAndShortestThreshold) {
    const std::tuple<float, float, const char*> cases[] = {
        {3.7f, 12.0f, "3/12 Sec"},
        {2.99f, 3.0f, "2/3 Sec"},
        {0.0f, 2.0f, "0/2 Sec"},
        {1.0f, 2.5f, "1/2.5 Sec"},
    };
    for (const auto& [counter, threshold, text] : cases)
        EXPECT_EQ(TornadoAI::CounterText(counter, threshold), text);
}

TEST_F(TornadoAITest, AppliesTheLevelAndStartsOnTheOnlyWaypoint) {
    setup.radius = 15;
    setup.tornadoSpeed = 9;
    setup.dangerZoneTime = 17.0f;
    setup.waypoints = {{30, 0, 30}};
    setup.spawnDistance = 300.0f;
    Load();
    // The collider's radius is three times the level's: 15 gives 45.
    EXPECT_FLOAT_EQ(tornado().gameObject().GetComponent<SphereCollider>()->radius, 45.0f);
    EXPECT_FLOAT_EQ(tornado().threshold(), 17.0f);
    EXPECT_FLOAT_EQ(tornado().gameObject().GetComponent<NavMeshAgent>()->speed, 9.0f);
    EXPECT_TRUE(engine->log().Contains("1"));  // the number of waypoints
    // Twenty seconds at speed 9 cover up to 180 units, time enough to arrive and to show that the
    // tornado then stays on its single waypoint.
    StepFrames(*engine, 60 * 20);
    const glm::vec3 p = tornado().transform().position();
    EXPECT_NEAR(p.x, 30.0f, 0.01f);
    EXPECT_NEAR(p.z, 30.0f, 0.01f);
    EXPECT_EQ(tornado().currentTarget()->name(), "WayPoint1");
    // The vehicle is 300 units off, so the counter has not moved.
    EXPECT_EQ(counterText(), "0/17 Sec");
}

TEST_F(TornadoAITest, ThresholdTwoWinsOnTheFirstFramePastTwoPointOne) {
    Load();
    double entered = -1.0;
    float before = 0.0f;
    for (int i = 0; i < 60 * 20 && !gm().missionCondition; ++i) {
        // Holds the counter as it was before the last step, so before and the final value lie on
        // either side of 2.1 and pin the win to the first frame past it.
        before = tornado().dangerZoneTimerValue();
        engine->Step(kFrame);
        if (entered < 0 && tornado().playerInside()) entered = engine->time().time();
    }
    ASSERT_TRUE(gm().missionCondition);
    ASSERT_GE(entered, 0.0);
    EXPECT_LE(before, 2.1f);
    EXPECT_GT(tornado().dangerZoneTimerValue(), 2.1f);
    // 2.1 at 0.2 per second takes 10.5 s.
    EXPECT_NEAR(engine->time().time() - entered, 10.5, 2 * kFrame);
    EXPECT_EQ(counterText(), "2/2 Sec");  // not refreshed once won
    engine->Step(kFrame);
    // The result is read one frame after missionCondition was set.
    EXPECT_EQ(engine->prefs().GetString("GameOver"), "LevelCompleted");
}

TEST_F(TornadoAITest, LeavingResetsTheCounterAndParksTheTornadoForGood) {
    setup.waypoints = {{0, 0, 0}, {0, 0, 5}, {5, 0, 0}};
    setup.spawnDistance = 40.0f;
    Load();
    // Wherever it started, keep the vehicle 40 units away until the counter reaches 1.9.
    for (int frame = 0; tornado().dangerZoneTimerValue() < 1.9f; ++frame) {
        ASSERT_LT(frame, 600) << "the counter stayed below 1.9 for 10 s";
        PlaceVehicle(40.0f);
        engine->Step(kFrame);
    }
    // Both repeating calls must be running before the vehicle leaves; otherwise the checks that
    // they stopped would prove nothing.
    EXPECT_TRUE(tornado().IsInvoking("ChangeDestination"));
    EXPECT_TRUE(tornado().IsInvoking("ShootRock"));
    PlaceVehicle(300.0f);
    StepFrames(*engine, 3);
    EXPECT_FALSE(tornado().playerInside());
    EXPECT_FLOAT_EQ(tornado().dangerZoneTimerValue(), 0.0f);
    EXPECT_EQ(counterText(), "0/2 Sec");
    EXPECT_FALSE(engine->scene().Find("dangerImage", true)->activeSelf());
    EXPECT_FALSE(tornado().IsInvoking("ChangeDestination"));
    EXPECT_FALSE(tornado().IsInvoking("ShootRock"));
    PlaceVehicle(40.0f);
    StepFrames(*engine, 3);
    EXPECT_TRUE(tornado().playerInside());
    // The counter begins again from zero: three frames add at most 3/60 x 0.2 = 0.01.
    EXPECT_LT(tornado().dangerZoneTimerValue(), 0.02f);
    EXPECT_TRUE(tornado().IsInvoking("ShootRock"));
    // Coming back restarts the rocks but not the wandering, so the tornado stays where it was
    // left.
    EXPECT_FALSE(tornado().IsInvoking("ChangeDestination"));
}

// The pair is the level and whether the arrow should be active in it; 3 and 4 are the two sides of
// the limit.
struct ArrowByLevel : HazardFixture, ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(ArrowByLevel, KeptUpToLevelThreeHiddenFromFour) {
    setup.level = GetParam().first;
    Load();
    EXPECT_EQ(gm().Arrow->activeSelf(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Levels, ArrowByLevel,
                         ::testing::Values(std::pair{3, true}, std::pair{4, false}));

TEST_F(TornadoAITest, TheCoreDestroysAHundredHealthVehicleInOneFrame) {
    setup.spawnDistance = 300.0f;
    Load();
    PlaceVehicle(10.0f);
    int frames = 0;
    // Stops on the first frame the vehicle counts as inside, so death must come in that same
    // frame. Ten frames are the limit if it never does.
    while (!tornado().playerInside() && frames < 10) {
        engine->Step(kFrame);
        ++frames;
    }
    EXPECT_TRUE(health().dead);  // the frame it was inside
    EXPECT_FLOAT_EQ(health().currentHealthValue(), 0.0f);
}

TEST_F(TornadoAITest, ADestroyedVehicleInsideFloatsSpinsAndIsPulledIn) {
    setup.spawnDistance = 40.0f;
    setup.health = 1.0f;
    Load();
    // Killed by hand, from 1 to -4, before a frame is stepped, so the tornado meets a vehicle that
    // is already dead at 40 units, inside its zone.
    health().TakeDamage(5.0f);
    ASSERT_TRUE(health().dead);
    const float before =
        glm::length(vehicle().transform().position() - tornado().transform().position());
    StepFrames(*engine, 30);
    auto* body = vehicle().GetComponent<Rigidbody>();
    EXPECT_FALSE(body->useGravity());
    EXPECT_NEAR(body->angularVelocity().x, 6.0f, 0.5f);
    const float after =
        glm::length(vehicle().transform().position() - tornado().transform().position());
    // Half a second must bring the vehicle more than one unit closer. A living vehicle would have
    // counted up to about 0.1 in that time, ten times the bound below.
    EXPECT_LT(after, before - 1.0f);
    EXPECT_LT(tornado().dangerZoneTimerValue(), 0.01f);  // counting stopped with the vehicle
}

}  // namespace
}  // namespace gf::test
