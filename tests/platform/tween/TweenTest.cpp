/*
 * Checks the easing curves directly, then runs tweens on a real engine and compares the object's
 * transform with values worked out from elapsed time. The fixture builds a fresh engine for each
 * of its tests, and StepFrames is what moves the tweens on. Frame counts rest on 60 frames to the
 * second, so a change of the default step shifts the expected values.
 */
#include <gtest/gtest.h>

#include "services/FrameClock.h"
#include "support/TestEngine.h"
#include "tween/Easing.h"
#include "tween/TweenSystem.h"

namespace gf::test {
namespace {

struct TweenTest : ::testing::Test {
    std::unique_ptr<Engine> engine = MakeEngine();
    // The engine must stay declared above these two references, since members initialise in
    // declaration order and both refer into it.
    GameObject& object = engine->scene().CreateObject("o");
    TweenSystem& tweens = engine->tweens();
};

TEST(EasingTest, EndsAreExactAndSineInOutIsSymmetric) {
    for (Ease e : {Ease::Linear, Ease::InOutSine, Ease::Spring, Ease::OutQuad, Ease::InOutQuad}) {
        EXPECT_FLOAT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Evaluate(e, 1.0f), 1.0f);
    }
    // Symmetry means the curve at t and at 1 - t add up to 1, so the midpoint must be 0.5.
    EXPECT_NEAR(Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(Evaluate(Ease::InOutSine, 0.25f) + Evaluate(Ease::InOutSine, 0.75f), 1.0f, 1e-6);
    EXPECT_LT(Evaluate(Ease::InOutSine, 0.1f), 0.1f);  // slow start
    float peak = 0.0f;
    for (int i = 1; i < 100; ++i) peak = std::max(peak, Evaluate(Ease::Spring, i / 100.0f));
    EXPECT_GT(peak, 1.0f);  // a spring overshoots
}

TEST_F(TweenTest, ScaleReachesTargetExactlyAndCallsBack) {
    int done = 0;
    tweens.Scale(object, glm::vec3(0.9f), 0.6).setEase(Ease::InOutSine).setOnComplete([&] {
        ++done;
    });
    StepFrames(*engine, 18);  // 0.3 s: half way
    // Half of the way from 1 to 0.9 is 0.95, as the sine curve gives 0.5 at half time.
    EXPECT_NEAR(object.transform().localScale.x, 0.95f, 1e-4);
    StepFrames(*engine, 18);
    // Compared without tolerance: the last step has to land on the target itself, not on an
    // interpolated value near it.
    EXPECT_EQ(object.transform().localScale, glm::vec3(0.9f));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, IgnoreTimeScaleRunsAtFullSpeedWhilePaused) {
    engine->time().SetTimeScale(0.02);
    tweens.Scale(object, glm::vec3(2.0f), 0.5).setIgnoreTimeScale(true);
    tweens.MoveLocal(object, glm::vec3(10, 0, 0), 0.5);
    // 31 frames are one more than the 0.5 s needs, so rounding cannot leave the unscaled tween
    // short of its end.
    StepFrames(*engine, 31);
    EXPECT_EQ(object.transform().localScale, glm::vec3(2.0f));
    // The scaled move has covered 31/30 of its duration times 0.02, which is about 0.207 of the 10
    // units.
    EXPECT_NEAR(object.transform().localPosition.x, 10 * 0.02 * (31.0 / 30.0), 0.05);
}

TEST_F(TweenTest, EndlessRepeatJumpsBackAndNeverCompletes) {
    int done = 0;
    tweens.Scale(object, glm::vec3(1.3f), 1.0).setRepeat(-1).setOnComplete([&] { ++done; });
    StepFrames(*engine, 30);
    EXPECT_NEAR(object.transform().localScale.x, 1.15f, 1e-3);
    StepFrames(*engine, 30);  // the end of a run: back to the start
    EXPECT_NEAR(object.transform().localScale.x, 1.0f, 1e-3);
    // Half a run plus five whole ones ends half way again, at 1.15.
    StepFrames(*engine, 30 + 60 * 5);
    EXPECT_NEAR(object.transform().localScale.x, 1.15f, 1e-2);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, CancelLeavesTheValueAndObjectEndEndsTheTween) {
    int id = tweens.Move(object, glm::vec3(0, 10, 0), 1.0);
    StepFrames(*engine, 30);
    tweens.Cancel(id);
    const float y = object.transform().position().y;
    StepFrames(*engine, 60);
    EXPECT_FLOAT_EQ(object.transform().position().y, y);
    EXPECT_FALSE(tweens.IsTweening(id));

    tweens.Scale(object, glm::vec3(3.0f), 1.0);
    engine->scene().Destroy(object);
    StepFrames(*engine, 2);  // would write into a freed object if it went on
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, PunchScaleShakesThenSettlesOnTheStartScale) {
    object.transform().localScale = glm::vec3(0.8f);
    int done = 0;
    tweens.PunchScale(object, glm::vec3(1.5f, 1.5f, 0.0f), 1.0).setOnComplete([&] { ++done; });
    float maxX = 0.0f;
    // 59 frames stay just inside the one-second punch. The z amount is 0, so z must hold 0.8
    // throughout.
    for (int i = 0; i < 59; ++i) {
        engine->Step(kFrame);
        maxX = std::max(maxX, object.transform().localScale.x);
        EXPECT_FLOAT_EQ(object.transform().localScale.z, 0.8f);
    }
    EXPECT_GT(maxX, 1.5f);
    StepFrames(*engine, 2);
    EXPECT_EQ(object.transform().localScale, glm::vec3(0.8f));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, APunchOverARunningPunchStartsFromTheScaleBeforeBoth) {
    object.transform().localScale = {0.8f, 0.8f, 1.0f};
    // Reopened every few frames, in the middle of the shake.
    for (int open = 0; open < 5; ++open) {
        tweens.PunchScale(object, {1.5f, 1.5f, 0.0f}, 1.0);
        StepFrames(*engine, 7);
        // Shows that the next punch opens away from 0.8; taking the current scale as its start
        // would make the object drift.
        EXPECT_NE(object.transform().localScale.x, 0.8f);
    }
    EXPECT_EQ(tweens.Count(), 1u);
    // The last punch has run 7 frames, so 62 more carry it past its 60.
    StepFrames(*engine, 62);
    EXPECT_EQ(object.transform().localScale, glm::vec3(0.8f, 0.8f, 1.0f));
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, ChainedHalfCyclesFromCompletionCallbacks) {
    // A breathing pulse: each half-cycle starts from where the last one ended.
    std::function<void()> shrink, grow;
    int halves = 0;
    // Captures by reference let this use grow before grow is assigned; both are set by the time
    // shrink first runs.
    shrink = [&] {
        ++halves;
        tweens.Scale(object, object.transform().localScale * 0.9f, 0.2).setOnComplete(grow);
    };
    grow = [&] {
        ++halves;
        tweens.Scale(object, object.transform().localScale * (1.0f / 0.9f), 0.2)
            .setOnComplete(shrink);
    };
    shrink();
    StepFrames(*engine, 60 * 2 + 3);
    // A half-cycle takes 12 frames, so 123 frames allow 11 counts including the first direct call.
    // Nine leaves room for two frames lost at each hand-over.
    EXPECT_GE(halves, 9);
    EXPECT_NEAR(object.transform().localScale.x, 1.0f, 0.11f);
    EXPECT_GE(object.transform().localScale.x, 0.9f - 1e-4);
}

}  // namespace
}  // namespace gf::test
