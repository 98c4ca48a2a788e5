#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sequences/Sequence.h"
#include "sequences/SequenceScheduler.h"
#include "services/FrameClock.h"
#include "services/Log.h"
#include "support/TestEngine.h"

namespace gf::test {
namespace {

// Notes the game time at which each step of its sequences ran.
class Timed : public Component {
  public:
    std::vector<double> marks;
    int repeats = 0;

    Sequence GameWaits(double seconds, int count) {
        for (int i = 0; i < count; ++i) {
            co_await Wait(seconds);
            marks.push_back(engine().time().time());
        }
    }
    Sequence RealWait(double seconds) {
        co_await WaitRealtime(seconds);
        marks.push_back(engine().time().unscaledTime());
    }
    Sequence Frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await NextFrame();
            marks.push_back(static_cast<double>(engine().time().frameCount()));
        }
    }
};

struct SequenceTest : ::testing::Test {
    std::unique_ptr<Engine> engine = MakeEngine();
    Timed& timed = engine->scene().CreateObject("t").AddComponent<Timed>();
};

// The wait ends at the first frame whose game time reaches it, whatever the time scale.
class ScaledWait : public SequenceTest, public ::testing::WithParamInterface<double> {};

TEST_P(ScaledWait, GameTimeWaitsAndRepetitionsFollowTheScale) {
    const double scale = GetParam();
    engine->time().SetTimeScale(scale);
    timed.StartCoroutine(timed.GameWaits(0.5, 2));
    timed.InvokeRepeating(
        "tick", [&] { ++timed.repeats; }, 0.02, 2.0);
    const double realNeeded = 1.0 / scale;  // 1 s of game time
    StepFrames(*engine, static_cast<int>(realNeeded * 60.0 * 0.5) - 2);
    EXPECT_TRUE(timed.marks.empty());
    StepFrames(*engine, static_cast<int>(realNeeded * 60.0 * 0.5) + 4);
    ASSERT_EQ(timed.marks.size(), 2u);
    EXPECT_NEAR(timed.marks[0], 0.5, kFrame * scale + 1e-9);
    EXPECT_NEAR(timed.marks[1], 1.0, kFrame * scale + 1e-9);
    EXPECT_GE(timed.marks[0], 0.5 - 1e-9);
    EXPECT_EQ(timed.repeats, 1);  // at 0.02, next at 2.02
    StepFrames(*engine, static_cast<int>(realNeeded * 60.0 * 1.1));
    EXPECT_EQ(timed.repeats, 2);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ScaledWait, ::testing::Values(1.0, 0.2, 0.02));

TEST_F(SequenceTest, ExactWaitOnSixtiethFramesDoesNotSlipAFrame) {
    timed.StartCoroutine(timed.GameWaits(2.0, 1));
    StepFrames(*engine, 119);
    EXPECT_TRUE(timed.marks.empty());
    StepFrames(*engine, 1);
    EXPECT_EQ(timed.marks.size(), 1u);
}

TEST_F(SequenceTest, RealtimeWaitIgnoresTimeScaleAndShortWaitLastsAFrame) {
    engine->time().SetTimeScale(0.02);
    timed.StartCoroutine(timed.RealWait(0.5));
    StepFrames(*engine, 31);
    ASSERT_EQ(timed.marks.size(), 1u);
    EXPECT_NEAR(timed.marks[0], 0.5, kFrame);

    timed.marks.clear();
    timed.StartCoroutine(timed.GameWaits(0.0001, 1));
    EXPECT_TRUE(timed.marks.empty());  // not within the starting frame
    StepFrames(*engine, 1);
    EXPECT_EQ(timed.marks.size(), 1u);
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrameAndSeveralRunAtOnce) {
    timed.StartCoroutine(timed.Frames(3));
    timed.StartCoroutine(timed.Frames(1));
    StepFrames(*engine, 5);
    EXPECT_THAT(timed.marks, ::testing::ElementsAre(1, 1, 2, 3));
}

TEST_F(SequenceTest, DeactivationEndsSequencesForGood) {
    timed.StartCoroutine(timed.GameWaits(0.1, 5));
    StepFrames(*engine, 8);
    EXPECT_EQ(timed.marks.size(), 1u);
    timed.gameObject().SetActive(false);
    timed.gameObject().SetActive(true);
    StepFrames(*engine, 60);
    EXPECT_EQ(timed.marks.size(), 1u);
}

TEST_F(SequenceTest, DisablingTheComponentKeepsSequencesAndRepetitions) {
    timed.StartCoroutine(timed.GameWaits(0.1, 2));
    timed.InvokeRepeating(
        "tick", [&] { ++timed.repeats; }, 0.1, 0.1);
    timed.SetEnabled(false);
    StepFrames(*engine, 13);
    EXPECT_EQ(timed.marks.size(), 2u);
    EXPECT_EQ(timed.repeats, 2);
}

TEST_F(SequenceTest, OwnerDestroyedWhileWaitingNeverResumes) {
    std::vector<double>* marks = &timed.marks;
    size_t before = marks->size();
    timed.StartCoroutine(timed.GameWaits(0.1, 1));
    timed.InvokeRepeating(
        "tick", [] { FAIL() << "repetition ran on a destroyed component"; }, 0.1, 0.1);
    engine->scene().Destroy(timed.gameObject());
    StepFrames(*engine, 1);
    EXPECT_EQ(before, 0u);
    StepFrames(*engine, 20);  // would touch freed memory if it resumed (caught by the sanitizer)
    EXPECT_EQ(engine->sequences().Count(), 0u);
}

TEST_F(SequenceTest, CancelInvokeStopsEveryRepetitionOfTheComponent) {
    timed.InvokeRepeating(
        "a", [&] { ++timed.repeats; }, 0.0, 0.1);
    timed.InvokeRepeating(
        "b", [&] { ++timed.repeats; }, 0.0, 0.1);
    timed.Invoke(
        "once", [&] { timed.repeats += 100; }, 0.05);
    StepFrames(*engine, 1);
    EXPECT_EQ(timed.repeats, 2);
    EXPECT_TRUE(timed.IsInvoking("a"));
    timed.CancelInvoke("a");
    EXPECT_FALSE(timed.IsInvoking("a"));
    StepFrames(*engine, 6);  // 0.117 s: b again, once fired
    EXPECT_EQ(timed.repeats, 103);
    timed.CancelInvoke();
    StepFrames(*engine, 30);
    EXPECT_EQ(timed.repeats, 103);
    EXPECT_FALSE(timed.IsInvoking("b"));
}

TEST_F(SequenceTest, AFailingSequenceIsLoggedAndEnded) {
    struct Thrower : Component {
        Sequence Run() {
            co_await NextFrame();
            throw std::runtime_error("boom");
        }
    };
    auto& t = engine->scene().CreateObject("x").AddComponent<Thrower>();
    t.StartCoroutine(t.Run());
    StepFrames(*engine, 2);
    EXPECT_TRUE(engine->log().Contains("boom"));
    EXPECT_EQ(engine->sequences().Count(), 0u);
}

}  // namespace
}  // namespace gf::test
