/*
 * Steps the engine in small fixed frames and reads back what rocks, damage and passing time do to
 * the vehicle, its health bar, the snowfall and the arrow. The level tests fill in setup first and
 * then call Load, and from there on only stepping the engine or calling TakeDamage moves things
 * along. A spawn distance of 300 keeps the tornado out of the tests that are about something else.
 * The last test needs no level: it hangs four layers on a bare holder and measures their angles.
 */
#include <gtest/gtest.h>

#include "hazards/TornadoHolder.h"
#include "prefs/SavedPrefs.h"
#include "sequences/SequenceScheduler.h"
#include "services/FrameClock.h"
#include "services/Log.h"
#include "support/HazardFixture.h"

namespace gf::test {
namespace {

struct RockAndHealthTest : HazardFixture {};

TEST_F(RockAndHealthTest, PoolOfThreeThrowsAtTwoFourSixNoneAtEightFirstAgainAtTen) {
    setup.rocks = 3;
    // Enough health to outlast the hits, and a danger time far beyond the ten seconds watched, so
    // that neither a crash nor a win cuts the throwing short.
    setup.health = 100000.0f;
    setup.dangerZoneTime = 1000.0f;
    Load();
    const auto& rocks = tornado().rocks();
    ASSERT_EQ(rocks.size(), 3u);
    for (const auto& r : rocks) EXPECT_FALSE(r->activeSelf());
    // Negative means not entered yet. The loop then stores the game time of the first frame with
    // the vehicle inside, and the later times count from there.
    double entered = -1.0;
    for (int frame = 0; entered < 0; ++frame) {
        ASSERT_LT(frame, 3600) << "the tornado did not reach the vehicle in 60 s";
        engine->Step(kFrame);
        if (tornado().playerInside()) entered = engine->time().time();
    }
    // Steps on to t seconds after entry and gives one digit per rock in pool order, '1' for
    // active. Time only runs forward, so the calls must come in rising order of t.
    auto activeAt = [&](double t) {
        while (engine->time().time() < entered + t) engine->Step(kFrame);
        std::string s;
        for (const auto& r : rocks) s += r->activeSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(activeAt(1.95), "000");
    EXPECT_EQ(activeAt(2.1), "100");
    EXPECT_EQ(activeAt(4.1), "110");
    EXPECT_EQ(activeAt(6.1), "111");
    // Throws come every 2 s and a rock lives 7 s: those of 2, 4 and 6 s last until 9, 11 and 13 s,
    // so the throw at 8 s finds all three in use.
    EXPECT_EQ(activeAt(8.1), "111");   // nothing free: the throw did nothing
    EXPECT_EQ(activeAt(9.2), "011");   // the first one's 7 s are over
    EXPECT_EQ(activeAt(10.1), "111");  // and it is thrown again
    EXPECT_NEAR(rocks[0]->transform().position().y, 10.0f,
                2.0f);  // from 10 units above the tornado
}

// One rock costs 20 health, so 10 becomes -10. The health value may go below zero, while the bar
// stops at its minimum.
TEST_F(RockAndHealthTest, ATenHealthVehicleDiesToOneRockAndReadsMinusTen) {
    setup.health = 10.0f;
    setup.spawnDistance = 300.0f;  // outside the zone
    Load();
    GameObject& rock = engine->scene().Instantiate(
        scenes::RockTemplate(), vehicle().transform().position() + glm::vec3(0, 4, 0));
    rock.GetComponent<Rigidbody>()->SetVelocity({0, -8, 0});
    // Twenty frames are a third of a second. At 8 units a second plus gravity the rock falls about
    // 3.2 of the 4 units between the two centres, enough for the colliders to meet.
    StepFrames(*engine, 20);
    EXPECT_GE(engine->log().Count("Got It"), 1u);
    EXPECT_TRUE(health().dead);
    EXPECT_FLOAT_EQ(health().currentHealthValue(), -10.0f);
    EXPECT_FLOAT_EQ(engine->scene().Find("healthSLider")->GetComponent<Slider>()->value(),
                    0.0f);  // the bar's floor
}

TEST_F(RockAndHealthTest, TheHealthBarSpansTheVehiclesStartingHealthAndStartsFull) {
    setup.health = 100.0f;  // on a bar the scene made 0-200
    setup.spawnDistance = 300.0f;
    Load();
    const Slider* bar = engine->scene().Find("healthSLider")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(bar->minValue, 0.0f);
    EXPECT_FLOAT_EQ(bar->maxValue, 100.0f);
    EXPECT_FLOAT_EQ(bar->normalizedValue(), 1.0f);
    // No frame is stepped after this, so the bar has to follow the damage within the call itself.
    health().TakeDamage(100.0f);
    EXPECT_FLOAT_EQ(bar->normalizedValue(), 0.0f);
}

TEST_F(RockAndHealthTest, TheSnowfallTrailsTheVehicleEvenAtLowFrameRates) {
    setup.spawnDistance = 300.0f;
    Load();
    Transform& snow = engine->scene().Find("Snowfall")->transform();
    for (int i = 0; i < 66; ++i) engine->Step(0.3);  // 20 s of 0.3-s frames
    const glm::vec3 gap = snow.position() - vehicle().transform().position();
    // The gap is taken in all three axes, and a failure prints the snow's z.
    EXPECT_LT(glm::length(gap), 1.0f) << snow.position().z;
}

// The tag alone makes the rock log its hit. Health is looked for separately, and the real
// vehicle's 100 must stay as it was.
TEST_F(RockAndHealthTest, ARockOnAPlayerTaggedObjectWithoutHealthOnlyLogs) {
    setup.spawnDistance = 300.0f;
    Load();
    GameObject& post = engine->scene().CreateObject("post");
    post.SetTag("Player");
    post.transform().localPosition = {50, 1, 50};
    // A box 2 high centred at y = 1 has its top at y = 2, so the rock starting at y = 5 meets it
    // well within the 30 frames, half a second.
    post.AddComponent<BoxCollider>().size = {2, 2, 2};
    GameObject& rock = engine->scene().Instantiate(scenes::RockTemplate(), {50, 5, 50});
    rock.GetComponent<Rigidbody>()->SetVelocity({0, -8, 0});
    StepFrames(*engine, 30);
    EXPECT_GE(engine->log().Count("Got It"), 1u);
    EXPECT_FLOAT_EQ(health().currentHealthValue(), 100.0f);
}

TEST_F(RockAndHealthTest, CrashIsRecordedAfterFiveSecondsAndDamageAfterDeathStartsNoSecondCrash) {
    setup.spawnDistance = 300.0f;
    Load();
    health().TakeDamage(100.0f);  // exactly the remaining health
    ASSERT_TRUE(health().dead);
    const std::size_t sequences = engine->sequences().Count();
    health().TakeDamage(20.0f);
    // Damage after death still lowers the number, to -20, but the count of running sequences must
    // not grow, or the crash would be recorded twice.
    EXPECT_EQ(engine->sequences().Count(), sequences);
    EXPECT_FLOAT_EQ(health().currentHealthValue(), -20.0f);
    const double t0 = engine->time().time();
    while (engine->time().time() < t0 + 4.9) engine->Step(kFrame);
    EXPECT_EQ(engine->prefs().GetString("GameOver"), "");
    // The bound of 6 s ends the loop even when nothing is recorded, and the check below then fails
    // instead of the test hanging.
    while (engine->prefs().GetString("GameOver").empty() && engine->time().time() < t0 + 6)
        engine->Step(kFrame);
    EXPECT_NEAR(engine->time().time() - t0, 5.0, kFrame);
    // Real time is noted at the moment of the crash because the game clock runs at a fifth of its
    // speed from here on.
    const double r0 = engine->time().unscaledTime();
    EXPECT_TRUE(gm().IsGame);
    EXPECT_EQ(engine->prefs().GetString("GameOver"), "Crash");
    EXPECT_EQ(engine->prefs().GetInt("TotalEarning"), 0);
    EXPECT_DOUBLE_EQ(engine->time().timeScale(), 0.2);
    EXPECT_FALSE(gm().failCondition);
    // One more second of game time is five of real time at 0.2.
    while (!gm().failCondition && engine->time().unscaledTime() < r0 + 10) engine->Step(kFrame);
    EXPECT_NEAR(engine->time().unscaledTime() - r0, 5.0, 0.05);
}

TEST_F(RockAndHealthTest, TheArrowSitsAboveTheVehicleAndPointsAtTheTornado) {
    setup.spawnDistance = 100.0f;
    Load();
    engine->Step(kFrame);
    const Transform& arrow = gm().Arrow->transform();
    EXPECT_NEAR(arrow.position().y, vehicle().transform().position().y + 1.0f, 1e-3f);
    const glm::vec3 toTornado =
        glm::normalize(tornado().transform().position() - arrow.position() + glm::vec3(0, 1, 0));
    // The arrow is 1 above the vehicle, so it is compared with a point 1 above the tornado. A dot
    // product over 0.99 allows about 8 degrees of error.
    EXPECT_GT(glm::dot(arrow.forward(), toTornado), 0.99f);
}

TEST(TornadoHolderTest, LayersCircleTheHolderInGameTime) {
    auto engine = MakeEngine();
    Scene& s = engine->scene();
    GameObject& holder = s.CreateObject("holder");
    auto& spin = holder.AddComponent<hazards::TornadoHolder>();
    std::vector<GameObject*> layers;
    for (int i = 0; i < 4; ++i) {
        GameObject& layer = s.CreateObject("layer" + std::to_string(i), &holder);
        layer.transform().localPosition = {10, 0, 0};
        spin.rotationObjects.emplace_back(&layer);
        layers.push_back(&layer);
    }
    // Matched to rotationObjects by index, in degrees per second; the sign gives the direction and
    // 0 leaves a layer still.
    spin.speeds = {90.0f, -90.0f, 0.0f, 45.0f};
    engine->time().SetTimeScale(0.02);
    StepFrames(*engine, 61);  // the first frame is the start step
    auto angle = [&](int i) {
        const glm::vec3 p = layers[static_cast<size_t>(i)]->transform().position();
        // Turning (10, 0, 0) about +y by a small angle makes z negative, hence the minus sign in
        // front of it.
        return glm::degrees(std::atan2(-p.z, p.x));  // positive about +y
    };
    EXPECT_NEAR(angle(0), 1.8, 0.05);  // 2% of 90°/s for one second
    EXPECT_NEAR(angle(1), -1.8, 0.05);
    EXPECT_NEAR(angle(2), 0.0, 1e-4);
    EXPECT_NEAR(angle(3), 0.9, 0.05);
}

}  // namespace
}  // namespace gf::test
