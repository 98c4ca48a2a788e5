/*
 * Steps an engine at 60 frames a second and compares an object's scale or rotation with what each
 * effect should have reached by then. The fixture gives each test a fresh engine and one object; a
 * test adds the effect, advances time with Seconds and reads the transform.
 */
#include <gtest/gtest.h>

#include "services/FrameClock.h"
#include "support/TestEngine.h"
#include "tween/TweenSystem.h"
#include "uieffects/BubbleFast.h"
#include "uieffects/ObjectRotation.h"
#include "uieffects/bubbleEffect.h"
#include "uieffects/bubbleEffectBig.h"

namespace gf::test {
namespace {

struct EffectsTest : ::testing::Test {
    // Must stay above `object`: members are initialised in order, and the object is created in
    // this engine's scene.
    std::unique_ptr<Engine> engine = MakeEngine();
    GameObject& object = engine->scene().CreateObject("button");
    float ScaleX() const { return object.transform().localScale.x; }
    // Rounds, so a product that lands just under a whole number doesn't lose a frame.
    void Seconds(double s) { StepFrames(*engine, static_cast<int>(std::lround(s * 60.0))); }
};

TEST_F(EffectsTest, BubbleFastRunsAtFullSpeedWhilePaused) {
    // At this scale 0.2 s is only 0.004 s of game time, in which a scaled pulse would barely move.
    engine->time().SetTimeScale(0.02);
    object.AddComponent<uieffects::BubbleFast>();
    Seconds(0.2);
    EXPECT_NEAR(ScaleX(), 0.92f, 1e-4f);
    Seconds(0.2);
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-3f);
    // 120 frames are five whole 0.4 s cycles; the low point must not drift as the factors multiply
    // up.
    float lo = 1.0f;
    for (int i = 0; i < 120; ++i) {
        engine->Step(kFrame);
        lo = std::min(lo, ScaleX());
    }
    EXPECT_NEAR(lo, 0.92f, 2e-3f);
}

TEST_F(EffectsTest, BubbleFastDisabledMidPulseKeepsItsScaleAndPulsesAroundIt) {
    auto& pulse = object.AddComponent<uieffects::BubbleFast>();
    Seconds(0.1);  // half way down
    pulse.SetEnabled(false);
    const float kept = ScaleX();
    EXPECT_LT(kept, 0.99f);
    EXPECT_GT(kept, 0.93f);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(ScaleX(), kept);
    EXPECT_FALSE(pulse.pulsing());
    pulse.SetEnabled(true);
    Seconds(0.2);
    // The pulse multiplies the scale it finds, so the low is 0.92 of `kept`.
    EXPECT_NEAR(ScaleX(), kept * 0.92f, 1e-3f);
    Seconds(0.2);
    EXPECT_NEAR(ScaleX(), kept, 1e-3f);
}

TEST_F(EffectsTest, BubbleEffectStartsOnFirstUpdateAndBreathesSlowly) {
    object.AddComponent<uieffects::bubbleEffect>();
    Seconds(0.6);
    EXPECT_NEAR(ScaleX(), 0.9f, 0.01f);
    Seconds(0.6);
    EXPECT_NEAR(ScaleX(), 1.0f, 0.01f);
}

TEST_F(EffectsTest, BubbleEffectBigNeverStopsAndEachEnablingAddsAPulse) {
    auto& big = object.AddComponent<uieffects::bubbleEffectBig>();
    Seconds(0.5);
    EXPECT_NEAR(ScaleX(), 1.15f, 0.01f);
    big.SetEnabled(false);
    // Disabling does not cancel this tween; it goes on past the 1.15 of half a second.
    Seconds(0.4);  // still growing
    EXPECT_GT(ScaleX(), 1.25f);
    Seconds(0.15);  // a new run: back at the start, growing again
    EXPECT_LT(ScaleX(), 1.05f);
    EXPECT_EQ(engine->tweens().Count(), 1u);
    big.SetEnabled(true);
    EXPECT_EQ(engine->tweens().Count(), 2u);
}

TEST_F(EffectsTest, ObjectRotationTurnsInScaledTimeFromNoRotation) {
    object.transform().Rotate({0, 1, 0}, 33.0f);
    auto& spin = object.AddComponent<uieffects::ObjectRotation>();
    spin.speed = 90.0f;
    spin.x = true;
    spin.z = true;
    // The 33° turn is gone before any step: enabling resets the rotation at once.
    EXPECT_EQ(object.transform().rotation(), glm::quat(1, 0, 0, 0));
    engine->Step(kFrame);  // start step
    StepFrames(*engine, 60);
    // Each frame turns about the object's own x then z by 1.5°; one second is a quarter turn
    // about each, compounded.
    glm::quat expected(1, 0, 0, 0);
    // 61 turns: the start step and the 60 after it.
    for (int i = 0; i < 61; ++i)
        expected = expected * glm::angleAxis(glm::radians(1.5f), glm::vec3(1, 0, 0)) *
                   glm::angleAxis(glm::radians(1.5f), glm::vec3(0, 0, 1));
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_GT(std::abs(glm::dot(object.transform().rotation(), expected)), 0.9999f);
    engine->time().SetTimeScale(0.0);
    const glm::quat still = object.transform().rotation();
    StepFrames(*engine, 30);
    EXPECT_EQ(object.transform().rotation(), still);
}

}  // namespace
}  // namespace gf::test
